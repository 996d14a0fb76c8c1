#include "frame/pacing.h"

#include "pc/services.h"

int16_t abort_requested = 0;

namespace {

constexpr uint8_t KEY_ESC = 27;
constexpr uint8_t KEY_ENTER = 13;
constexpr uint8_t CRTC_VERTICAL_RETRACE_END = 0x11;

}  // namespace

void wait_retrace() {
  // Clear bit 5 of Vertical Retrace End (the retrace interrupt enable), keeping the other bits.
  pc::outb(0x3D4, CRTC_VERTICAL_RETRACE_END);
  uint8_t value = static_cast<uint8_t>(pc::inb(0x3D5) & 0xDF);
  pc::outb(0x3D4, CRTC_VERTICAL_RETRACE_END);
  pc::outb(0x3D5, value);
  // First the end of a retrace (and blanking) in progress, then the start of the next retrace.
  pc::wait_for_display_active();
  pc::wait_for_retrace_start();
}

void wait_ticks(int16_t n) {
  pc::record("wait_ticks", {n});
  auto total = static_cast<int16_t>(n * RETRACES_PER_HOLD_UNIT);  // 16-bit, as the show computes it
  for (int16_t i = 0; i < total;) {
    wait_retrace();
    if (!pc::dos_character_available()) {
      ++i;
      continue;
    }
    uint8_t key = pc::dos_read_character();
    if (key == KEY_ESC) {
      abort_requested = 1;
    } else if (key == KEY_ENTER) {
      pc::dos_read_character();  // the pause: the next key resumes and is not examined
    }
    return;
  }
}

void poll_abort() {
  if (!pc::dos_character_available()) return;
  if (pc::dos_read_character() == KEY_ESC) abort_requested = 1;
}
