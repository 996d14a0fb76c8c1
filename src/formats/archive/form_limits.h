// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the scenes ask of the members they show, beyond what the loaders hold, as the member table states
// it: the frames a scene shows and the room each is drawn in, the palette bytes a scene reads from the
// end of a container, and the unpacked size of a packed picture with its palette.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "assets/members.h"

namespace formats {

// Why a scene could not show the member as it is (a sentence fragment naming the limit, for example
// "has frame 0 of 320 x 60, more than the 320 x 48 the scene draws it in"), or none. Members the
// loaders could not hold are member_problem's; this looks only at members they can.
std::optional<std::string> form_problem(const ShowMember& member, std::span<const uint8_t> bytes);

}  // namespace formats
