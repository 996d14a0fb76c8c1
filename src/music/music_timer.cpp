// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/music_timer.h"

#include "music/instruments.h"
#include "music/sequencer.h"
#include "pc/ports.h"
#include "pc/services.h"

pc::InterruptHandler saved_timer_vector = nullptr;
int16_t chain_countdown = 0;

namespace {

constexpr uint8_t TIMER_VECTOR = 8;

void load_timer_count(uint8_t control, uint16_t count) {
  pc::outb(pc::PIT_CONTROL_PORT, control);
  pc::outb(pc::PIT_CHANNEL0_PORT, static_cast<uint8_t>(count & 0xFF));
  pc::outb(pc::PIT_CHANNEL0_PORT, static_cast<uint8_t>(count >> 8));
}

}  // namespace

// The timer is not programmed here: the first tick comes at the rate channel 0 runs at, and that
// tick's handler sets the music rate.
void install_music_timer() {
  saved_timer_vector = pc::dos_get_vector(TIMER_VECTOR);
  pc::dos_set_vector(TIMER_VECTOR, &music_timer_handler);
}

void restore_timer() {
  // Without an installation there is nothing to give back, and no vector worth setting.
  if (saved_timer_vector) pc::dos_set_vector(TIMER_VECTOR, saved_timer_vector);
  load_timer_count(pc::PIT_CHANNEL0_SQUARE_WAVE, 0);  // count 65536: the standard 18.2 Hz
}

void music_timer_handler() {
  run_instruments();
  sequencer_tick();
  // The period is counted from here, so a tick lasts the handler's own time plus the music count.
  load_timer_count(pc::PIT_CHANNEL0_RATE_GENERATOR, MUSIC_TIMER_COUNT);
  if (--chain_countdown >= 0) {
    pc::outb(pc::PIC_COMMAND_PORT, pc::PIC_END_OF_INTERRUPT);
    return;
  }
  // Every third tick goes on to the system's handler, which acknowledges the interrupt itself.
  chain_countdown = CHAIN_EVERY - 1;
  saved_timer_vector();
}
