#pragma once
// What the scenes ask of the members they show, beyond what the loaders hold: the frames a scene shows,
// the room each is drawn in (the screen for a centred page, rows 152 to 199 for the title line), and the
// palette bytes a scene reads from the end of the member.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tools {

// Why a scene could not show the member as it is (a sentence fragment naming the limit, for example
// "has frame 0 of 320 x 60, more than the 320 x 48 the title line has room for"), or none. Members the
// loaders could not hold are member_problem's; this looks only at members they can.
std::optional<std::string> scene_problem(std::string_view name, std::span<const uint8_t> bytes);

}  // namespace tools
