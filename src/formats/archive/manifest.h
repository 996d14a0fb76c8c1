// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The manifest an archive is built from: one member a line, in directory order, its name (escaped as
// escape_name does, and a leading '#' as \x23) and then the file that holds its bytes, relative to the
// manifest's folder. Blank lines and lines starting with '#' are skipped, and so is a UTF-8 byte-order
// mark at the start, so that every name an archive can hold reads back the same.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

inline constexpr const char* MANIFEST_FILE_NAME = "archive.manifest";

struct ManifestEntry {
  std::string name;
  std::filesystem::path file;
};

// Throws std::runtime_error naming the manifest and the line for a line that cannot be read.
std::vector<ManifestEntry> parse_manifest(std::string_view text, const std::string& manifest_name);
std::string manifest_text(const std::vector<ManifestEntry>& entries);

}  // namespace formats
