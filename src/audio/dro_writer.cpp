#include "audio/dro_writer.h"

#include <algorithm>
#include <utility>

#include "audio/little_endian.h"
#include "audio/opl_clock.h"
#include "audio/opl_registers.h"
#include "io/atomic_file.h"

namespace audio {
namespace {

constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
constexpr uint8_t HARDWARE_OPL2 = 0;
constexpr uint8_t FORMAT_INTERLEAVED = 0;
constexpr uint8_t COMPRESSION_NONE = 0;
// Delay pairs use codes past the end of the code table, stored as markers until the table is complete.
constexpr int SHORT_DELAY = -1;  // value v: v + 1 ms
constexpr int LONG_DELAY = -2;   // value v: (v + 1) * 256 ms
constexpr int64_t SHORT_DELAY_MAX = 256;
constexpr int64_t LONG_DELAY_UNIT = 256;
constexpr pc::VirtualTime BURST_GAP = pc::UNITS_PER_SECOND / 1000;
constexpr int64_t BURST_LAG_LIMIT_MS = 2;

}  // namespace

DroWriter::DroWriter(std::filesystem::path path) : path_(std::move(path)) { register_codes_.fill(-1); }

void DroWriter::delay_until(pc::VirtualTime time) {
  int64_t delay = sample_running_at(time, MILLISECONDS_PER_SECOND) - milliseconds_;
  if (delay <= 0) return;
  milliseconds_ += delay;
  while (delay >= LONG_DELAY_UNIT) {
    const int64_t units = std::min<int64_t>(delay / LONG_DELAY_UNIT, 256);
    pairs_.push_back({LONG_DELAY, static_cast<int>(units - 1)});
    delay -= units * LONG_DELAY_UNIT;
  }
  if (delay > 0) pairs_.push_back({SHORT_DELAY, static_cast<int>(std::min(delay, SHORT_DELAY_MAX) - 1)});
}

void DroWriter::opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  if (!is_opl2_register(reg)) return;
  // A burst of writes stays in one millisecond: common players (adplay among them) time each delay at
  // the rate of the delay before it, so a 1 ms delay inside a burst would throw the long delay after it
  // off. The capture's clock never falls more than BURST_LAG_LIMIT behind.
  const bool in_burst = time - last_write_ < BURST_GAP &&
                        sample_running_at(time, MILLISECONDS_PER_SECOND) - milliseconds_ <= BURST_LAG_LIMIT_MS;
  if (!in_burst) delay_until(time);
  last_write_ = time;
  if (register_codes_[reg] < 0) {
    register_codes_[reg] = static_cast<int>(code_registers_.size());
    code_registers_.push_back(reg);
  }
  pairs_.push_back({register_codes_[reg], value});
}

void DroWriter::finish(pc::VirtualTime end) {
  delay_until(end);
  io::write_file_atomically(path_, file_bytes());
}

std::vector<uint8_t> DroWriter::file_bytes() const {
  // At most the 123 OPL2 registers are in the table, so both delay codes stay below 128 (whose top bit
  // would name the second chip).
  const auto short_code = static_cast<uint8_t>(code_registers_.size());
  const auto long_code = static_cast<uint8_t>(short_code + 1);
  std::vector<uint8_t> out;
  append_text(out, "DBRAWOPL");
  append_u16(out, 2);  // version 2.0
  append_u16(out, 0);
  append_u32(out, static_cast<uint32_t>(pairs_.size()));
  append_u32(out, static_cast<uint32_t>(milliseconds_));
  append_u8(out, HARDWARE_OPL2);
  append_u8(out, FORMAT_INTERLEAVED);
  append_u8(out, COMPRESSION_NONE);
  append_u8(out, short_code);
  append_u8(out, long_code);
  append_u8(out, static_cast<uint8_t>(code_registers_.size()));
  append_bytes(out, code_registers_);
  for (const auto& [code, value] : pairs_) {
    append_u8(out, code == SHORT_DELAY ? short_code : code == LONG_DELAY ? long_code : static_cast<uint8_t>(code));
    append_u8(out, static_cast<uint8_t>(value));
  }
  return out;
}

}  // namespace audio
