#pragma once
// Whether a member fits where the scenes put it: every frame a scene shows present and no larger than
// its place on the screen, the palette a scene reads at the member's end present, and a hero portrait
// unpacking to a whole portrait that ends below load slot 2.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "assets/members.h"

namespace formats {

// Why the member does not fit its scene ("has frame 3 of 100 x 80, larger than ..."), or none when it
// does or when no scene places it. Expects a member that its loader can already hold (member_problem).
std::optional<std::string> placement_problem(ShowMemberId member, std::span<const uint8_t> bytes);

}  // namespace formats
