#pragma once
// A DOSBox raw OPL capture, version 2.0, hardware type OPL2. Delays are whole milliseconds of virtual
// time: a write is stored after the delays that bring the capture's clock to the millisecond in which
// it happened, except that writes less than 1 ms apart stay together in the millisecond of the first
// (up to 2 ms behind). Register numbers travel through the header's code table, which holds only the registers
// an OPL2 has; writes to any other number change nothing on the chip and are left out.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio/opl_stream.h"

namespace audio {

class DroWriter final : public OplStream {
 public:
  explicit DroWriter(std::filesystem::path path);

  void opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Writes the file whole; throws std::runtime_error naming it when it cannot be written.
  void finish(pc::VirtualTime end) override;

 private:
  std::vector<uint8_t> file_bytes() const;
  void delay_until(pc::VirtualTime time);

  std::filesystem::path path_;
  int64_t milliseconds_ = 0;
  pc::VirtualTime last_write_ = INT64_MIN / 2;
  std::vector<uint8_t> code_registers_;    // register number of each code
  std::array<int, 256> register_codes_;    // code of each register number, -1 while unused
  std::vector<std::array<int, 2>> pairs_;  // code (or a delay marker) and value
};

}  // namespace audio
