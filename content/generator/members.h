// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recipes: how each of the show's members is made from the renders and texts.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/members.h"
#include "quantize.h"
#include "sources.h"

namespace content {

// The member's bytes; throws std::runtime_error for an unknown name or a member that cannot be made.
std::vector<uint8_t> make_member(const std::string& name, Sources& sources);

// The recipe families, one file each; each gives no bytes for a member it does not make.
std::vector<uint8_t> make_render_member(ShowMemberId member, Sources& sources);  // pictures from renders
std::vector<uint8_t> make_page_member(ShowMemberId member, Sources& sources);    // text pages
std::vector<uint8_t> make_type_member(ShowMemberId member, Sources& sources);    // title line, cards, slogans
std::vector<uint8_t> silent_song();

// The title line's 32 colours, in which the second "available soon" page is drawn as well.
Palette title_line_palette(Sources& sources);

}  // namespace content
