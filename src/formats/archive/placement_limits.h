// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The limits that depend on where a scene puts each frame, beyond the frame counts, rooms and palettes
// of the member table: a slogan within the column beside its portrait, an overlay or dialogue picture
// within the screen from its place, a figure of exactly the 58 x 58 pixels it is read as, and a hero
// portrait that unpacks below load slot 2.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "assets/members.h"

namespace formats {

// Why the member does not fit where its scene puts it ("has frame 3 of 100 x 80, larger than ..."), or
// none when it does or when no scene places it. Expects a member that passes loader_problem and
// form_problem.
std::optional<std::string> placement_problem(ShowMemberId member, std::span<const uint8_t> bytes);

}  // namespace formats
