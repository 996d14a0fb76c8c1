#pragma once
// What the scenes ask of their pictures beyond fitting their buffers: frame counts and sizes that stay
// on the screen where the scene draws them, colours within the palette entries the scene sets, hero
// portraits that stay below load slot 2, and the like.
#include <string>
#include <vector>

#include "formats/archive_file.h"

namespace formats {

struct SceneProblem {
  std::string member;
  std::string problem;  // a sentence to follow the member's name: "has 2 frames; the scene shows 3"
};

// The problems of the show's members in the archive; members the show does not read are passed over, as
// are members that do not decode (member_problem names those).
std::vector<SceneProblem> scene_problems(const std::vector<ArchiveMember>& members);

// The show's members that the archive lacks.
std::vector<std::string> missing_members(const std::vector<ArchiveMember>& members);

}  // namespace formats
