// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/dro_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "audio/header_fields.h"
#include "audio/opl_clock.h"
#include "audio/opl_registers.h"

namespace audio {
namespace {

constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
constexpr uint8_t HARDWARE_OPL2 = 0;
constexpr uint8_t FORMAT_INTERLEAVED = 0;
constexpr uint8_t COMPRESSION_NONE = 0;
constexpr size_t PAIR_COUNT_FIELD = 12;
constexpr size_t LENGTH_MS_FIELD = 16;
constexpr int64_t SHORT_DELAY_MAX = 256;  // the short delay's value v waits v + 1 ms
constexpr int64_t LONG_DELAY_UNIT = 256;  // the long delay's value v waits (v + 1) * 256 ms
constexpr pc::VirtualTime BURST_GAP = pc::UNITS_PER_SECOND / 1000;
constexpr int64_t BURST_LAG_LIMIT_MS = 2;

// Every OPL2 register in ascending order, and the code of each register number (-1: none).
struct CodeTable {
  std::vector<uint8_t> registers;
  std::array<int, 256> codes;
};

const CodeTable& code_table() {
  static const CodeTable table = [] {
    CodeTable t;
    t.codes.fill(-1);
    for (int reg = 0; reg < 256; ++reg) {
      if (!is_opl2_register(static_cast<uint8_t>(reg))) continue;
      t.codes[reg] = static_cast<int>(t.registers.size());
      t.registers.push_back(static_cast<uint8_t>(reg));
    }
    return t;
  }();
  return table;
}

// The delay codes follow the table. It holds the OPL2's 123 registers, so both stay below 128, whose
// top bit would name the second chip.
uint8_t short_delay_code() { return static_cast<uint8_t>(code_table().registers.size()); }
uint8_t long_delay_code() { return static_cast<uint8_t>(short_delay_code() + 1); }

std::vector<uint8_t> header() {
  std::vector<uint8_t> out;
  append_text(out, "DBRAWOPL");
  append_u16(out, 2);  // version 2.0
  append_u16(out, 0);
  append_u32(out, 0);  // length in pairs, filled in at the end
  append_u32(out, 0);  // length in milliseconds, filled in at the end
  append_u8(out, HARDWARE_OPL2);
  append_u8(out, FORMAT_INTERLEAVED);
  append_u8(out, COMPRESSION_NONE);
  append_u8(out, short_delay_code());
  append_u8(out, long_delay_code());
  append_u8(out, static_cast<uint8_t>(code_table().registers.size()));
  append_bytes(out, code_table().registers);
  return out;
}

}  // namespace

DroWriter::DroWriter(std::filesystem::path path) : file_(std::move(path)) { file_.append(header()); }

void DroWriter::append_pair(uint8_t code, uint8_t value) {
  const uint8_t pair[2] = {code, value};
  file_.append(pair);
  ++pairs_;
}

void DroWriter::delay_until(pc::VirtualTime time) {
  int64_t delay = sample_running_at(time, MILLISECONDS_PER_SECOND) - milliseconds_;
  if (delay <= 0) return;
  milliseconds_ += delay;
  while (delay >= LONG_DELAY_UNIT) {
    const int64_t units = std::min<int64_t>(delay / LONG_DELAY_UNIT, 256);
    append_pair(long_delay_code(), static_cast<uint8_t>(units - 1));
    delay -= units * LONG_DELAY_UNIT;
  }
  if (delay > 0) append_pair(short_delay_code(), static_cast<uint8_t>(std::min(delay, SHORT_DELAY_MAX) - 1));
}

void DroWriter::write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  const int code = code_table().codes[reg];
  if (code < 0) return;
  // A burst of writes stays in one millisecond: common players (adplay among them) time each delay at
  // the rate of the delay before it, so a 1 ms delay inside a burst would throw the long delay after it
  // off. The capture's clock never falls more than BURST_LAG_LIMIT behind.
  const bool in_burst = time - last_write_ < BURST_GAP &&
                        sample_running_at(time, MILLISECONDS_PER_SECOND) - milliseconds_ <= BURST_LAG_LIMIT_MS;
  if (!in_burst) delay_until(time);
  last_write_ = time;
  append_pair(static_cast<uint8_t>(code), value);
}

void DroWriter::finish(pc::VirtualTime end) {
  delay_until(end);
  if (pairs_ > UINT32_MAX || milliseconds_ > int64_t{UINT32_MAX})
    throw std::runtime_error(file_.target().string() + ": the capture is too long for a DRO file.");
  file_.overwrite_u32(PAIR_COUNT_FIELD, static_cast<uint32_t>(pairs_));
  file_.overwrite_u32(LENGTH_MS_FIELD, static_cast<uint32_t>(milliseconds_));
  file_.commit();
}

}  // namespace audio
