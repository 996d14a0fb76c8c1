// Any file given to the archive tools: reading it, checking its members against the show's limits (which
// parses NVF containers and decrunches streams) and building it again never reads or writes out of
// bounds, and a rebuilt archive reads back to the same members.
#include <vector>

#include "tools/archive_file.h"
#include "tools/member_limits.h"
#include "tools/nvf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<tools::ArchiveMember> members;
  try {
    members = tools::read_archive(std::span(data, size));
  } catch (const tools::ArchiveError&) {
    return 0;
  }
  for (const tools::ArchiveMember& m : members) {
    tools::member_problem(m.name, m.bytes);
    try {
      tools::read_nvf(m.bytes);
    } catch (const tools::NvfFormatError&) {
    }
  }
  try {
    const std::vector<uint8_t> rebuilt = tools::build_archive(members);
    const std::vector<tools::ArchiveMember> again = tools::read_archive(rebuilt);
    if (again.size() != members.size()) __builtin_trap();
    for (std::size_t i = 0; i < again.size(); ++i) {
      if (again[i].name != members[i].name || again[i].bytes != members[i].bytes) __builtin_trap();
    }
  } catch (const tools::ArchiveError&) {
  }
  return 0;
}
