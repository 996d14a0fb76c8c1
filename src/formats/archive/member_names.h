// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Member names outside the archive: in messages and manifests (escaped so that every byte shows), and as
// file names when members are extracted (mapped so that no name can reach outside the target folder).
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace formats {

// Printable ASCII stays as it is except backslash; every other byte becomes \xNN.
std::string escape_name(std::string_view name);
// The inverse; none for a malformed escape.
std::optional<std::string> unescape_name(std::string_view text);
// How a message names a member: `member "NAME"`, escaped.
std::string quoted_member(std::string_view name);

// A file name for a member: letters, digits, '.', '_' and '-' are kept, every other byte becomes '_', a
// leading '.' gets a '_' in front (so "." and ".." never occur), and a name already in `taken` gets "~2",
// "~3", ... appended. The result is added to `taken`.
std::string file_name_for_member(std::string_view name, std::set<std::string>& taken);

}  // namespace formats
