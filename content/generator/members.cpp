// SPDX-License-Identifier: GPL-3.0-or-later
#include "members.h"

#include <stdexcept>

namespace content {

// Looks a name up among the show's members and answers with its bytes: songs get the silent song,
// the others go through the recipe families in turn.
std::vector<uint8_t> make_member(const std::string& name, Sources& sources) {
  const ShowMember* member = find_show_member(name);
  if (member == nullptr) throw std::runtime_error("the show reads no member named " + name);
  if (member->loader == MemberLoader::SONG) return silent_song();
  // An empty result means "not mine", so the first family that returns bytes wins.
  for (auto* family : {make_render_member, make_page_member, make_type_member}) {
    std::vector<uint8_t> bytes = family(member->id, sources);
    if (!bytes.empty()) return bytes;
  }
  throw std::runtime_error("no recipe for the member " + name);
}

}  // namespace content
