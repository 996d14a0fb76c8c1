#include "formats/archive/archive_file.h"

#include <algorithm>
#include <set>

#include "assets/archive.h"
#include "formats/archive/member_limits.h"
#include "formats/archive/member_names.h"
#include "pc/little_endian.h"

namespace formats {
namespace {

constexpr uint64_t LARGEST_OFFSET = UINT32_MAX;

// The name field up to its first NUL; a 12-character name fills it without one.
std::string entry_name(const uint8_t* entry) {
  const char* field = reinterpret_cast<const char*>(entry);
  std::string name(field, ARCHIVE_NAME_BYTES);
  name.resize(std::min(name.find('\0'), name.size()));
  return name;
}

std::string quoted(const std::string& name) { return "member \"" + escape_name(name) + "\""; }

void check_name(const std::string& name, std::set<std::string>& seen) {
  if (name.empty()) throw ArchiveError("a member has an empty name");
  if (name.size() > ARCHIVE_NAME_BYTES) {
    throw ArchiveError(quoted(name) + ": its name is " + std::to_string(name.size()) +
                       " characters long, more than the " + std::to_string(ARCHIVE_NAME_BYTES) +
                       " a directory entry holds");
  }
  if (name.find('\0') != std::string::npos) throw ArchiveError(quoted(name) + ": its name holds a NUL byte");
  if (!seen.insert(name).second) {
    throw ArchiveError(quoted(name) + ": the name appears twice; the show would only ever find the first");
  }
}

}  // namespace

std::vector<uint8_t> build_archive(const std::vector<ArchiveMember>& members) {
  if (members.size() > ARCHIVE_MAX_MEMBERS) {
    throw ArchiveError(std::to_string(members.size()) + " members are more than an archive holds (" +
                       std::to_string(ARCHIVE_MAX_MEMBERS) + ")");
  }
  std::set<std::string> seen;
  uint64_t end = ARCHIVE_DIRECTORY_BYTES;
  for (const ArchiveMember& m : members) {
    check_name(m.name, seen);
    if (auto problem = member_problem(m.name, m.bytes)) throw ArchiveError(quoted(m.name) + " " + *problem);
    end += m.bytes.size();
    if (end > LARGEST_OFFSET) throw ArchiveError(quoted(m.name) + " ends past the 4 GB that offsets reach");
  }

  std::vector<uint8_t> out(ARCHIVE_DIRECTORY_BYTES, 0);
  out.reserve(end);
  auto put_entry = [&](std::size_t index, const std::string& name, uint64_t offset) {
    const std::size_t entry = index * ARCHIVE_ENTRY_BYTES;
    std::copy(name.begin(), name.end(), out.begin() + static_cast<std::ptrdiff_t>(entry));
    pc::put_u32(out, entry + ARCHIVE_NAME_BYTES, static_cast<uint32_t>(offset));
  };
  uint64_t offset = ARCHIVE_DIRECTORY_BYTES;
  for (std::size_t i = 0; i < members.size(); ++i) {
    put_entry(i, members[i].name, offset);
    offset += members[i].bytes.size();
  }
  put_entry(members.size(), "", offset);
  for (const ArchiveMember& m : members) out.insert(out.end(), m.bytes.begin(), m.bytes.end());
  return out;
}

std::vector<ArchiveMember> read_archive(std::span<const uint8_t> archive) {
  if (archive.size() < ARCHIVE_DIRECTORY_BYTES) {
    throw ArchiveError("it is " + std::to_string(archive.size()) + " bytes long, shorter than the " +
                       std::to_string(ARCHIVE_DIRECTORY_BYTES) + "-byte directory");
  }
  auto entry = [&](int i) { return archive.data() + i * ARCHIVE_ENTRY_BYTES; };
  std::vector<ArchiveMember> members;
  for (int i = 0; i < ARCHIVE_MAX_MEMBERS && entry(i)[0] != 0; ++i) {
    std::string name = entry_name(entry(i));
    const uint32_t start = pc::read_u32(entry(i) + ARCHIVE_NAME_BYTES);
    const uint32_t stop = pc::read_u32(entry(i + 1) + ARCHIVE_NAME_BYTES);
    if (stop < start) {
      throw ArchiveError(quoted(name) + " ends (at " + std::to_string(stop) + ") before it starts (at " +
                         std::to_string(start) + ")");
    }
    if (stop > archive.size()) {
      throw ArchiveError(quoted(name) + " runs to byte " + std::to_string(stop) + ", past the end of the file (" +
                         std::to_string(archive.size()) + " bytes)");
    }
    members.push_back({std::move(name), std::vector<uint8_t>(archive.begin() + start, archive.begin() + stop), start});
  }
  // Members end at the first unnamed entry, but the show searches every entry: one named after that gap
  // would still be loaded, so it is refused rather than passed over.
  for (int i = static_cast<int>(members.size()) + 1; i < ARCHIVE_MAX_MEMBERS; ++i) {
    if (entry(i)[0] == 0) continue;
    throw ArchiveError(quoted(entry_name(entry(i))) + " in entry " + std::to_string(i) +
                       " follows an entry without a name, " + "where these tools end the list of members");
  }
  return members;
}

}  // namespace formats
