// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture members of an archive as the show puts them on the screen: every frame decoded as the
// show decodes it, with the 256 DAC colours it is shown in (its own palette, the palette of the picture
// it is drawn over, or the colours the scene sets), for review and for the checks of what each scene
// asks of its pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/archive/archive_file.h"

namespace formats {

struct ShownFrame {
  std::string member;
  int frame = 0;  // frame of the container; 0 for raw and packed pictures
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height colour indices as decoded, before any scene adds to them
  std::vector<uint8_t> dac;     // 768 bytes: the DAC's 256 colours when the frame is shown, 0 to 63 each
};

// The frames of the show's picture members present in the archive, in archive order; of a container, the
// frames its scene shows. A member that does
// not decode gives no frames (`archive check` names it).
std::vector<ShownFrame> shown_frames(const std::vector<ArchiveMember>& members);

}  // namespace formats
