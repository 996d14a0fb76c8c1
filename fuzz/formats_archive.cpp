// SPDX-License-Identifier: GPL-3.0-or-later
// Any file given to the archive tools: reading it, checking its members against the show's limits (which
// parses NVF containers and decrunches streams) and building it again never reads or writes out of
// bounds, and a rebuilt archive reads back to the same members.
#include <vector>

#include "formats/archive/archive_file.h"
#include "formats/archive/member_limits.h"
#include "formats/pictures/nvf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<formats::ArchiveMember> members;
  try {
    members = formats::read_archive(std::span(data, size));
  } catch (const formats::ArchiveError&) {
    return 0;
  }
  for (const formats::ArchiveMember& m : members) {
    formats::member_problem(m.name, m.bytes);
    try {
      formats::read_nvf(m.bytes);
    } catch (const formats::NvfFormatError&) {
    }
  }
  try {
    const std::vector<uint8_t> rebuilt = formats::build_archive(members);
    const std::vector<formats::ArchiveMember> again = formats::read_archive(rebuilt);
    if (again.size() != members.size()) __builtin_trap();
    for (std::size_t i = 0; i < again.size(); ++i) {
      if (again[i].name != members[i].name || again[i].bytes != members[i].bytes) __builtin_trap();
    }
  } catch (const formats::ArchiveError&) {
  }
  return 0;
}
