// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/members.h"

// Scans SHOW_MEMBERS in order for an exact, case-sensitive match; rows have static lifetime.
const ShowMember* find_show_member(std::string_view name) {
  for (const ShowMember& member : SHOW_MEMBERS) {
    if (name == member.name) return &member;
  }
  return nullptr;
}
