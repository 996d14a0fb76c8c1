// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A VGM file, version 1.51, of YM3812 writes, written as the writes come (aside, then renamed into
// place), so that memory stays flat however long the run; finish() fills in the header's lengths.
// Waits count samples at 44,100 Hz, and a write is stored after the waits that bring the file's clock to
// the sample running at its time stamp.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio/opl_stream.h"
#include "io/streamed_file.h"

namespace audio {

class VgmWriter final : public OplFile {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit VgmWriter(std::filesystem::path path);

  // Throws std::runtime_error naming the file when a write fails.
  void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Completes the file and puts it in place; throws std::runtime_error naming it when it cannot.
  void finish(pc::VirtualTime end) override;
  uint64_t bytes_written() const override { return file_.size(); }

 private:
  void wait_until(pc::VirtualTime time);

  io::StreamedFile file_;
  int64_t samples_ = 0;
  std::vector<uint8_t> commands_;  // those of one write, with the waits before it
};

}  // namespace audio
