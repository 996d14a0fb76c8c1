// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/song_render.h"

#include <stdexcept>

#include "frame/show_state.h"
#include "music/song_file_player.h"
#include "pc/machine.h"

namespace formats {
namespace {

class StreamListener final : public pc::MachineListener {
 public:
  StreamListener(audio::OplStream& stream, pc::VirtualTime end) : stream_(stream), end_(end) {}
  // A handler that starts before the end may write past it; those writes are not part of the render.
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    if (time < end_) stream_.write_register(time, reg, value);
  }

 private:
  audio::OplStream& stream_;
  pc::VirtualTime end_;
};

}  // namespace

void play_song(std::span<const uint8_t> song_file, uint8_t song_number, pc::VirtualTime duration,
               audio::OplStream& stream) {
  pc::Machine machine;
  pc::MachineScope scope(machine);
  StreamListener listener(stream, duration);
  machine.set_listener(&listener);
  // The show's state outlives a machine. This one is new, with nothing in INT 8 yet, so the show
  // starts as at program start even after an earlier render in the same process.
  reset_show_state();
  if (!load_song_bytes(song_file)) throw std::runtime_error("The player's song buffer could not be created.");
  play_loaded_song(song_number);
  // The timer handler's own running time comes on top of any advance, so the run is ended by the
  // machine's time limit instead; starting the song may already have passed a short duration.
  machine.set_time_limit(duration);
  try {
    while (machine.now() < duration) machine.advance_to(duration);
  } catch (const pc::RunStopped&) {
  }
  machine.set_listener(nullptr);
  stream.finish(duration);
}

}  // namespace formats
