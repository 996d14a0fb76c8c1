#include "members.h"

#include <stdexcept>

namespace content {

std::vector<uint8_t> make_member(const std::string& name, Sources& sources) {
  if (name.size() > 4 && name.substr(name.size() - 4) == ".AWS") return silent_song();
  for (auto* family : {make_render_member, make_page_member, make_type_member}) {
    std::vector<uint8_t> bytes = family(name, sources);
    if (!bytes.empty()) return bytes;
  }
  throw std::runtime_error("no recipe for a member named " + name);
}

}  // namespace content
