// SPDX-License-Identifier: GPL-3.0-or-later
// Any file given to archive build as its manifest: it is read or refused with an error naming the line,
// the manifest written back from what was read reads the same, and an archive of those names either
// builds and reads back or is refused.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/archive/archive_file.h"
#include "formats/archive/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<formats::ManifestEntry> entries;
  try {
    entries = formats::parse_manifest(text, "archive.manifest");
  } catch (const std::runtime_error&) {
    return 0;
  }
  const std::vector<formats::ManifestEntry> again =
      formats::parse_manifest(formats::manifest_text(entries), "archive.manifest");
  if (again.size() != entries.size()) __builtin_trap();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (again[i].name != entries[i].name || again[i].file != entries[i].file) __builtin_trap();

  std::vector<formats::ArchiveMember> members;
  for (const formats::ManifestEntry& e : entries) {
    const std::string file = e.file.string();
    members.push_back({e.name, std::vector<uint8_t>(file.begin(), file.end())});
  }
  try {
    const std::vector<formats::ArchiveMember> read_back = formats::read_archive(formats::build_archive(members));
    if (read_back.size() != members.size()) __builtin_trap();
    for (std::size_t i = 0; i < members.size(); ++i)
      if (read_back[i].name != members[i].name || read_back[i].bytes != members[i].bytes) __builtin_trap();
  } catch (const formats::ArchiveError&) {
  }
  return 0;
}
