// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/opl.h"

#include "pc/opl2_registers.h"
#include "pc/ports.h"
#include "pc/services.h"

namespace {

using pc::PIT_CHANNEL0_PORT;
using pc::PIT_CONTROL_PORT;
constexpr uint16_t INDEX_DELAY_THRESHOLD = 0xFFF0;
constexpr uint16_t DATA_DELAY_THRESHOLD = 0xFFD0;

// As the original: restarts timer channel 0 from 0xFFFF and polls its count until it has fallen to the
// threshold, so the wait is measured in timer clocks whatever the processor's speed; the channel is left
// counting from 0xFFFF in mode 3 until the music handler loads its own count again.
void wait_for_timer_count(uint16_t threshold) {
  pc::outb(PIT_CONTROL_PORT, pc::PIT_CHANNEL0_SQUARE_WAVE);
  pc::outb(PIT_CHANNEL0_PORT, 0xFF);
  pc::outb(PIT_CHANNEL0_PORT, 0xFF);
  uint16_t count;
  do {
    pc::outb(PIT_CONTROL_PORT, pc::PIT_LATCH_CHANNEL0);
    uint8_t low = pc::inb(PIT_CHANNEL0_PORT);
    uint8_t high = pc::inb(PIT_CHANNEL0_PORT);
    count = static_cast<uint16_t>(low | high << 8);
  } while (count > threshold);
}

}  // namespace

void opl_index_delay() { wait_for_timer_count(INDEX_DELAY_THRESHOLD); }

void opl_data_delay() { wait_for_timer_count(DATA_DELAY_THRESHOLD); }

void opl_write(uint8_t reg, uint8_t value) {
  // The main program's writes share the ports and the timer with the handler's: with the interrupt held
  // off, a tick cannot send its own index between this index and this data, nor restart the timer
  // inside these delays. In the handler interrupts are off already and stay off.
  bool interrupts_were_enabled = pc::interrupts_enabled();
  pc::cli();
  pc::outb(pc::OPL_INDEX_PORT, reg);
  opl_index_delay();
  pc::outb(pc::OPL_DATA_PORT, value);
  opl_data_delay();
  if (interrupts_were_enabled) pc::sti();
}

void opl_write_pair(uint8_t reg, uint8_t value) {
  opl_write(reg, value);
  opl_write(static_cast<uint8_t>(reg + 3), value);
}

void opl_init() {
  opl_write(pc::OPL_TEST, 0);
  opl_write(pc::OPL_CSM_KEY_SPLIT, 0);
  opl_write(pc::OPL_RHYTHM, 0);
}
