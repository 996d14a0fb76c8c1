// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/manifest.h"

#include <sstream>
#include <stdexcept>

#include "formats/archive/member_names.h"
#include "io/text_input.h"

namespace formats {

// Converts between manifest text and a list of entries, keeping their order. Reading trims the end
// of each line, splits it at the first run of blanks and unescapes the name; writing escapes the
// name, so one that holds a space still ends at the right blank.
std::vector<ManifestEntry> parse_manifest(std::string_view text, const std::string& manifest_name) {
  text = io::without_byte_order_mark(text);  // else it would begin the first member's name
  std::vector<ManifestEntry> entries;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      throw std::runtime_error(manifest_name + ", line " + std::to_string(number) + ": " + what);
    };
    const std::size_t gap = line.find_first_of(" \t");
    // Without a blank, npos is carried over and the line is refused. In "A  b c" gap is 1 and file
    // is 3, so the file name is "b c", inner space included.
    const std::size_t file = gap == std::string::npos ? gap : line.find_first_not_of(" \t", gap);
    if (file == std::string::npos) fail("expected a member name and a file name");
    const std::optional<std::string> name = unescape_name(std::string_view(line).substr(0, gap));
    // fail() throws, so name holds a value from here on.
    if (!name) fail("the member name has a malformed \\x escape");
    entries.push_back({*name, line.substr(file)});
  }
  return entries;
}

std::string manifest_text(const std::vector<ManifestEntry>& entries) {
  std::string out = "# hdemo archive manifest: member name, then the file holding it, in directory order\n";
  for (const ManifestEntry& e : entries) {
    std::string name = escape_name(e.name);
    // A line starting with '#' is a comment: such a name starts with its escape instead.
    if (name.starts_with('#')) name.replace(0, 1, "\\x23");
    out += name + " " + e.file.string() + "\n";
  }
  return out;
}

}  // namespace formats
