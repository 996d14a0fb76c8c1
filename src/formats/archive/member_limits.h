// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the show does with each member it reads, and whether a member's bytes fit what its loader holds:
// slot 2 takes 39992 bytes, slot 1 and packed streams 64000, a decrunched member 69992, a decoded frame
// 64000, a song 16000; packed streams and frames must decrunch in place with the 8-byte margin.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace formats {

// What the show reads the member as ("packed picture", "NVF container, slot 1", …, or "not read by the
// show"), from the member table of assets/members.h.
const char* member_use_text(std::string_view name);

// Why the show could not load the member as it uses it ("is 40000 bytes, more than the 39992 ...") or
// its scene could not show it (see form_problem), or none when it can.
std::optional<std::string> member_problem(std::string_view name, std::span<const uint8_t> bytes);

// The part of member_problem that a member's length alone shows: too long (or, for a raw picture, too
// short) for what loads it.
std::optional<std::string> member_length_problem(std::string_view name, uint64_t length);

// How many of a member's first bytes member_problem, picture_problems and shown_frames look at: all of a
// member the show loads, the picture of a raw picture, none of a member that is too long for its loader
// (member_length_problem names it) or that the show does not read. Bounded by the largest loader, so that
// a tool can hold what it checks of every member at once.
uint64_t member_bytes_examined(std::string_view name, uint64_t length);

}  // namespace formats
