// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The BIOS keyboard buffer with the DOS console's view of it: a key is an ASCII code and a scan code;
// keys whose ASCII code is 0 (the extended keys) reach the console as two characters, 0 then the scan code.
#include <cstdint>
#include <deque>
#include <optional>

namespace pc {

struct KeyStroke {
  uint8_t ascii = 0;
  uint8_t scan = 0;
};

inline constexpr KeyStroke KEY_ESC{27, 0x01};
inline constexpr KeyStroke KEY_ENTER{13, 0x1C};

class Keyboard {
 public:
  static constexpr std::size_t BIOS_BUFFER_KEYS = 15;

  // A key typed while the buffer holds 15 keys is dropped, as the BIOS drops it. Returns whether it was kept.
  bool press(KeyStroke key);
  bool character_available() const { return pending_scan_.has_value() || !buffer_.empty(); }
  // The next console character; only valid when one is available.
  uint8_t take_character();
  std::size_t buffered_keys() const { return buffer_.size(); }

 private:
  std::deque<KeyStroke> buffer_;
  std::optional<uint8_t> pending_scan_;
};

}  // namespace pc
