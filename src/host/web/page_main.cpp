// The page's entry points. The page's script starts the show with hdemo_play, which returns (through
// Asyncify, whose Promise the script awaits) once the show has ended; meanwhile keys, the sound button
// and the AudioContext's callback come in through the others.
#include <emscripten.h>

#include <memory>
#include <span>

#include "frame/program.h"
#include "host/archive_source.h"
#include "host/key_names.h"
#include "host/web/page_show.h"
#include "pc/machine.h"

namespace {

pc::Machine* playing_machine = nullptr;
host::web::PageShow* playing_show = nullptr;
bool sound_on = false;

}  // namespace

extern "C" {

// Plays the built-in show until ESC ends it: 0 then, 1 when the show could not start.
EMSCRIPTEN_KEEPALIVE int hdemo_play(int device_rate, int device_frames) {
  host::ShowArchive archive{host::BUILT_IN_SHOW, true, {}, {}};
  pc::Machine machine;
  machine.files().serve("HDEMO.DAT", archive.bytes());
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
EMSCRIPTEN_KEEPALIVE int hdemo_sound_queued() { return playing_show ? static_cast<int>(playing_show->ring().fill()) : 0; }

}  // extern "C"
