// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes every frame number of interest from arbitrary bytes taken as an NVF container, both decrunched
// and kept raw, into an exact-size destination with its margin.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/nvf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 140000) return 0;
  const uint32_t room = data[0] & 1 ? 64000 : 4096;
  const int16_t frame = static_cast<int8_t>(data[1]);
  std::vector<uint8_t> container(data + 2, data + size);
  std::vector<uint8_t> block(8 + room);
  int16_t width = 0;
  int16_t height = 0;
  for (uint8_t keep_raw : {0, 1}) {
    NvfRequest request{block.data() + 8,
                       container.data(),
                       frame,
                       keep_raw,
                       &width,
                       &height,
                       static_cast<uint32_t>(container.size()),
                       room};
    decode_nvf_frame(request);
  }
  return 0;
}
