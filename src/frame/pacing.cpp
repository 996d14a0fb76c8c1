// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/pacing.h"

#include "pc/keyboard.h"
#include "pc/ports.h"
#include "pc/services.h"

int16_t abort_requested = 0;

void wait_retrace() {
  // As the original: bit 5 of Vertical Retrace End is cleared, keeping the other bits. A set bit 5
  // disables the vertical retrace interrupt, so this enables it; no handler for it is installed, and the
  // model only stores the value. The wait itself polls the input status (see pc/services.h).
  pc::outb(pc::CRTC_INDEX_PORT, pc::CRTC_VERTICAL_RETRACE_END);
  auto value = static_cast<uint8_t>(pc::inb(pc::CRTC_DATA_PORT) & ~pc::CRTC_VERTICAL_INTERRUPT_DISABLE);
  pc::outb(pc::CRTC_INDEX_PORT, pc::CRTC_VERTICAL_RETRACE_END);
  pc::outb(pc::CRTC_DATA_PORT, value);
  // First the end of a retrace (and blanking) in progress, then the start of the next retrace.
  pc::wait_for_display_active();
  pc::wait_for_retrace_start();
}

void wait_holds(int16_t n) {
  pc::record("wait_holds", {n});
  // As the original: the count of retraces is a 16-bit product, so a count over 655 units wraps.
  auto total = static_cast<int16_t>(n * RETRACES_PER_HOLD_UNIT);
  for (int16_t i = 0; i < total;) {
    wait_retrace();
    if (!pc::dos_character_available()) {
      ++i;
      continue;
    }
    uint8_t key = pc::dos_read_character();
    if (key == pc::KEY_ESC.ascii) {
      abort_requested = 1;
    } else if (key == pc::KEY_ENTER.ascii) {
      pc::dos_read_character();  // the pause: the next key resumes and is not examined
    }
    return;
  }
}

void poll_abort() {
  if (!pc::dos_character_available()) return;
  if (pc::dos_read_character() == pc::KEY_ESC.ascii) abort_requested = 1;
}
