#pragma once
// A VGM file, version 1.51, of YM3812 writes: waits count samples at 44,100 Hz, and a write is stored
// after the waits that bring the file's clock to the sample running at its time stamp.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio/opl_stream.h"

namespace audio {

class VgmWriter final : public OplStream {
 public:
  explicit VgmWriter(std::filesystem::path path);

  void opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Writes the file whole; throws std::runtime_error naming it when it cannot be written.
  void finish(pc::VirtualTime end) override;

 private:
  std::vector<uint8_t> file_bytes() const;
  void wait_until(pc::VirtualTime time);

  std::filesystem::path path_;
  int64_t samples_ = 0;
  std::vector<uint8_t> commands_;
};

}  // namespace audio
