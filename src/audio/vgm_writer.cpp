// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/vgm_writer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "audio/header_fields.h"
#include "audio/opl_clock.h"

namespace audio {
namespace {

constexpr int64_t VGM_SAMPLE_RATE = 44'100;
constexpr uint32_t VERSION_1_51 = 0x151;
constexpr uint32_t YM3812_CLOCK_HZ = 3'579'545;
constexpr size_t HEADER_SIZE = 0x80;
constexpr size_t EOF_OFFSET_FIELD = 0x04;
constexpr size_t VERSION_FIELD = 0x08;
constexpr size_t TOTAL_SAMPLES_FIELD = 0x18;
constexpr size_t DATA_OFFSET_FIELD = 0x34;  // counted from the field itself
constexpr size_t YM3812_CLOCK_FIELD = 0x50;
constexpr uint8_t CMD_YM3812_WRITE = 0x5A;
constexpr uint8_t CMD_WAIT = 0x61;        // 16-bit sample count follows
constexpr uint8_t CMD_WAIT_SHORT = 0x70;  // 0x70 + n waits n + 1 samples
constexpr uint8_t CMD_END = 0x66;
constexpr int64_t WAIT_MAX = 0xFFFF;
constexpr int64_t WAIT_SHORT_MAX = 16;

// The end-of-file offset and the sample total stay zero here until finish() knows them.
std::vector<uint8_t> header() {
  std::vector<uint8_t> out(HEADER_SIZE, 0);
  out[0] = 'V', out[1] = 'g', out[2] = 'm', out[3] = ' ';
  put_u32(out, VERSION_FIELD, VERSION_1_51);
  // 0x80 - 0x34 = 0x4C, which leads from the field to the first command.
  put_u32(out, DATA_OFFSET_FIELD, static_cast<uint32_t>(HEADER_SIZE - DATA_OFFSET_FIELD));
  put_u32(out, YM3812_CLOCK_FIELD, YM3812_CLOCK_HZ);
  return out;
}

}  // namespace

VgmWriter::VgmWriter(std::filesystem::path path) : file_(std::move(path)) { file_.append(header()); }

void VgmWriter::wait_until(pc::VirtualTime time) {
  // The wait is the distance from the total already written, not from the last time stamp, so
  // rounding to samples never adds up.
  int64_t wait = sample_running_at(time, VGM_SAMPLE_RATE) - samples_;
  // Writes that fall on the same sample follow each other without a wait between them.
  if (wait <= 0) return;
  samples_ += wait;
  // Long waits go first and the short form takes a rest of 1 to 16: 65,540 samples become a wait
  // of 65,535 and then 0x74 for the last 5.
  while (wait > WAIT_SHORT_MAX) {
    const int64_t step = std::min(wait, WAIT_MAX);
    commands_.push_back(CMD_WAIT);
    append_u16(commands_, static_cast<uint16_t>(step));
    wait -= step;
  }
  if (wait > 0) commands_.push_back(static_cast<uint8_t>(CMD_WAIT_SHORT + wait - 1));
}

void VgmWriter::write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  // wait_until() appends to this buffer, so it has to be emptied before the call.
  commands_.clear();
  wait_until(time);
  commands_.insert(commands_.end(), {CMD_YM3812_WRITE, reg, value});
  file_.append(commands_);
}

void VgmWriter::finish(pc::VirtualTime end) {
  commands_.clear();
  wait_until(end);
  commands_.push_back(CMD_END);
  file_.append(commands_);
  // Both lengths go into 32-bit fields, so they are checked before the casts could cut them; a
  // throw here comes before commit().
  if (file_.size() - EOF_OFFSET_FIELD > UINT32_MAX || samples_ > int64_t{UINT32_MAX})
    throw std::runtime_error(file_.target().string() + ": the run is too long for a VGM file (27 hours at most).");
  file_.overwrite_u32(EOF_OFFSET_FIELD, static_cast<uint32_t>(file_.size() - EOF_OFFSET_FIELD));
  file_.overwrite_u32(TOTAL_SAMPLES_FIELD, static_cast<uint32_t>(samples_));
  // Comes last, once the header holds its final lengths.
  file_.commit();
}

}  // namespace audio
