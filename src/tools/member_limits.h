#pragma once
// What the show does with each member it reads, and whether a member's bytes fit what its loader holds:
// slot 2 takes 39992 bytes, slot 1 and packed streams 64000, a decrunched member 69992, a decoded frame
// 64000, a song 16000; packed streams and frames must decrunch in place with the 8-byte margin.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class MemberUse {
  PACKED_PICTURE,   // load_packed_asset
  RAW_PICTURE,      // load_raw_picture
  SLOT1_CONTAINER,  // load_into_slot1, then NVF frames
  SLOT2_CONTAINER,  // load_into_slot2, then NVF frames
  SONG,             // the song loader
  NOT_READ,         // a name the show never asks for
};

MemberUse member_use(std::string_view name);
// The names of the 36 members the show loads.
std::vector<std::string_view> show_member_names();
const char* member_use_text(MemberUse use);

// Why the show could not load the member as it uses it ("is 40000 bytes, more than the 39992 ..."), or
// none when it can.
std::optional<std::string> member_problem(std::string_view name, std::span<const uint8_t> bytes);

}  // namespace tools
