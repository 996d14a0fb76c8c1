// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the scenes ask of the colours of their pictures, which the member table's checks of sizes and
// places do not see: pixels within the palette entries the scene sets (a page of 32 colours, a portrait
// of 32, the logo above the title line's 0 to 31, slogans in 254 on 0), colour 0 black where the next
// picture's background shows in it, and title cards wide enough to come out of their shear.
#include <string>
#include <vector>

#include "formats/archive/archive_file.h"

namespace formats {

struct PictureProblem {
  std::string member;
  std::string problem;  // a sentence to follow the member's name: "has 2 frames; the scene shows 3"
};

// The problems of the show's members in the archive; members the show does not read are passed over, as
// are members that do not decode (member_problem names those).
std::vector<PictureProblem> picture_problems(const std::vector<ArchiveMember>& members);

// The show's members that the archive lacks.
std::vector<std::string> missing_members(const std::vector<ArchiveMember>& members);

}  // namespace formats
