// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A DOSBox raw OPL capture, version 2.0, hardware type OPL2, written as the writes come (aside, then
// renamed into place), so that memory stays flat however long the capture; finish() fills in the
// header's lengths. Delays are whole milliseconds of virtual time: a write is stored after the delays
// that bring the capture's clock to the millisecond in which it happened, except that writes less than
// 1 ms apart stay together in the millisecond of the first (up to 2 ms behind). Register numbers travel
// through the header's code table, which lists every register an OPL2 has, in ascending order, so that
// it is complete before the first write; writes to any other number change nothing on the chip and are
// left out.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio/opl_stream.h"
#include "io/streamed_file.h"

namespace audio {

class DroWriter final : public OplFile {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit DroWriter(std::filesystem::path path);

  // Throws std::runtime_error naming the file when a write fails.
  void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Completes the file and puts it in place; throws std::runtime_error naming it when it cannot.
  void finish(pc::VirtualTime end) override;
  uint64_t bytes_written() const override { return file_.size(); }

 private:
  void delay_until(pc::VirtualTime time);
  void append_pair(uint8_t code, uint8_t value);

  io::StreamedFile file_;
  int64_t milliseconds_ = 0;
  uint64_t pairs_ = 0;
  pc::VirtualTime last_write_ = INT64_MIN / 2;
};

}  // namespace audio
