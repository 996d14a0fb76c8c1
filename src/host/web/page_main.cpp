// SPDX-License-Identifier: GPL-3.0-or-later
// The page's entry points. The page's script starts the show with hdemo_play, which returns (through
// Asyncify, whose Promise the script awaits) once the show has ended; meanwhile keys, the sound button
// and the AudioContext's callback come in through the others. Before it, hdemo_use_show may give the
// page a show of its own (?show=URL) in place of the built-in one.
#include <emscripten.h>

#include <memory>
#include <span>
#include <vector>

#include "frame/program.h"
#include "host/archive_source.h"
#include "host/embedded_show.h"
#include "host/key_names.h"
#include "host/web/page_show.h"
#include "pc/machine.h"

namespace {

pc::Machine* playing_machine = nullptr;
host::web::PageShow* playing_show = nullptr;
bool sound_on = false;
// The show given to the page, kept whole in its memory; empty for the built-in show.
std::vector<uint8_t> given_show;
constexpr int LARGEST_GIVEN_SHOW = 64 << 20;

}  // namespace

extern "C" {

// Plays the show given by hdemo_use_show, else the built-in one, until ESC ends it: 0 then, 1 when the
// show could not start.
EMSCRIPTEN_KEEPALIVE int hdemo_play(int device_rate, int device_frames) {
  pc::Machine machine;
  machine.files().serve("HDEMO.DAT", given_show.empty() ? host::embedded_show() : std::span<const uint8_t>(given_show));
  host::web::PageShow show(device_rate, static_cast<size_t>(device_frames));
  show.set_sound_on(sound_on);
  machine.set_listener(&show);
  playing_machine = &machine;
  playing_show = &show;
  ShowEnd end;
  {
    pc::MachineScope scope(machine);
    end = show_main();
  }
  playing_machine = nullptr;
  playing_show = nullptr;
  return end == ShowEnd::NO_WORKING_BUFFERS ? 1 : 0;
}

// The most bytes a show given to the page may have.
EMSCRIPTEN_KEEPALIVE int hdemo_largest_show() { return LARGEST_GIVEN_SHOW; }

// Takes `length` bytes as the show to play in place of the built-in one: 0 then, 1 when they do not
// start with a directory of members as a show archive does, 2 when they are more than the largest show
// (and then the show stays as it was). The show's reader holds itself to the members' bounds, however
// they are broken.
EMSCRIPTEN_KEEPALIVE int hdemo_use_show(const uint8_t* bytes, int length) {
  if (length < 0 || length > LARGEST_GIVEN_SHOW) return 2;
  const std::span<const uint8_t> show(bytes, static_cast<size_t>(length));
  if (!host::starts_with_directory(show)) return 1;
  given_show.assign(show.begin(), show.end());
  return 0;
}

// A key by its name as host/key_names.h knows them; it reaches the show at the next retrace.
EMSCRIPTEN_KEEPALIVE void hdemo_key(const char* name) {
  if (!playing_machine) return;
  if (std::optional<pc::KeyStroke> key = host::key_from_name(name)) playing_machine->post_key(*key);
}

EMSCRIPTEN_KEEPALIVE void hdemo_sound_on(int on) {
  sound_on = on != 0;
  if (playing_show) playing_show->set_sound_on(sound_on);
}

// The AudioContext's callback: fills `frames` samples, silence past what the ring held; returns how many
// were music.
EMSCRIPTEN_KEEPALIVE int hdemo_sound_pull(float* out, int frames) {
  std::span<float> samples(out, static_cast<size_t>(frames));
  if (!playing_show) {
    std::fill(samples.begin(), samples.end(), 0.0f);
    return 0;
  }
  return static_cast<int>(playing_show->ring().pop(samples));
}

// The music waiting in the ring, in samples: what is heard before the music the show writes now.
EMSCRIPTEN_KEEPALIVE int hdemo_sound_queued() {
  return playing_show ? static_cast<int>(playing_show->ring().fill()) : 0;
}

}  // extern "C"
