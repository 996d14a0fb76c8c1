// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/archive_file.h"

#include <algorithm>
#include <set>

#include "assets/archive.h"
#include "formats/archive/member_limits.h"
#include "formats/archive/member_names.h"
#include "pc/little_endian.h"

namespace formats {
namespace {

// Turns a list of members into archive bytes and back. Building lays out the directory from names
// and lengths first, then checks the contents and appends them in the same order, which is what
// makes the offsets true. Reading checks the directory's ranges against the archive's length
// before any member is copied out. A length is not stored: it is the difference between an entry's
// offset and the next one's. Refusals are thrown as ArchiveError.
constexpr uint64_t LARGEST_OFFSET = UINT32_MAX;

// The name field up to its first NUL; a 12-character name fills it without one.
std::string entry_name(const uint8_t* entry) {
  const char* field = reinterpret_cast<const char*>(entry);
  std::string name(field, ARCHIVE_NAME_BYTES);
  // Without a NUL, find() returns npos, the largest size_t, so min() keeps all 12 characters.
  name.resize(std::min(name.find('\0'), name.size()));
  return name;
}

void check_name(const std::string& name, std::set<std::string>& seen) {
  if (name.empty()) throw ArchiveError("a member has an empty name");
  if (name.size() > ARCHIVE_NAME_BYTES) {
    throw ArchiveError(quoted_member(name) + ": its name is " + std::to_string(name.size()) +
                       " characters long, more than the " + std::to_string(ARCHIVE_NAME_BYTES) +
                       " a directory entry holds");
  }
  if (name.find('\0') != std::string::npos) throw ArchiveError(quoted_member(name) + ": its name holds a NUL byte");
  if (!seen.insert(name).second) {
    throw ArchiveError(quoted_member(name) + ": the name appears twice; the show would only ever find the first");
  }
}

}  // namespace

std::vector<uint8_t> build_directory(const std::vector<ArchiveEntry>& entries) {
  if (entries.size() > ARCHIVE_MAX_MEMBERS) {
    throw ArchiveError(std::to_string(entries.size()) + " members are more than an archive holds (" +
                       std::to_string(ARCHIVE_MAX_MEMBERS) + ")");
  }
  std::set<std::string> seen;
  std::vector<uint8_t> out(ARCHIVE_DIRECTORY_BYTES, 0);
  auto put_entry = [&](std::size_t index, const std::string& name, uint64_t offset) {
    const std::size_t entry = index * ARCHIVE_ENTRY_BYTES;
    // The buffer starts as zeros, so a shorter name is padded with NULs. check_name must run
    // first, as a longer name would spill into the offset field.
    std::copy(name.begin(), name.end(), out.begin() + static_cast<std::ptrdiff_t>(entry));
    pc::put_u32(out, entry + ARCHIVE_NAME_BYTES, static_cast<uint32_t>(offset));
  };
  // The first member starts right after the directory: at 800, so a length of 100 puts the second
  // at 900.
  uint64_t offset = ARCHIVE_DIRECTORY_BYTES;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    check_name(entries[i].name, seen);
    put_entry(i, entries[i].name, offset);
    offset += entries[i].length;
    // Checked after each addition, so the 64-bit sum cannot wrap and the next offset put in the
    // directory fits its 32 bits.
    if (offset > LARGEST_OFFSET)
      throw ArchiveError(quoted_member(entries[i].name) + " ends past the 4 GB that offsets reach");
  }
  // The end offset gives the last member its length on reading. With 49 members this is entry 49,
  // the last of the 50.
  put_entry(entries.size(), "", offset);
  return out;
}

std::vector<uint8_t> build_archive(const std::vector<ArchiveMember>& members) {
  std::vector<ArchiveEntry> entries;
  uint64_t end = ARCHIVE_DIRECTORY_BYTES;
  for (const ArchiveMember& m : members) {
    // Must come before the cast to 32 bits below, which would wrap a huge length to a small one
    // that build_directory accepts.
    if (m.bytes.size() > LARGEST_OFFSET)
      throw ArchiveError(quoted_member(m.name) + " ends past the 4 GB that offsets reach");
    entries.push_back({m.name, 0, static_cast<uint32_t>(m.bytes.size())});
    end += m.bytes.size();
  }
  std::vector<uint8_t> out = build_directory(entries);
  for (const ArchiveMember& m : members) {
    if (auto problem = member_problem(m.name, m.bytes)) throw ArchiveError(quoted_member(m.name) + " " + *problem);
  }
  // Reserves the final size, directory included, so that appending the members does not
  // reallocate.
  out.reserve(end);
  for (const ArchiveMember& m : members) out.insert(out.end(), m.bytes.begin(), m.bytes.end());
  return out;
}

std::vector<ArchiveEntry> read_directory(std::span<const uint8_t> directory, uint64_t archive_bytes) {
  if (archive_bytes < ARCHIVE_DIRECTORY_BYTES || directory.size() < ARCHIVE_DIRECTORY_BYTES) {
    throw ArchiveError("it is " + std::to_string(archive_bytes) + " bytes long, shorter than the " +
                       std::to_string(ARCHIVE_DIRECTORY_BYTES) + "-byte directory");
  }
  auto entry = [&](int i) { return directory.data() + i * ARCHIVE_ENTRY_BYTES; };
  std::vector<ArchiveEntry> entries;
  for (int i = 0; i < ARCHIVE_MAX_MEMBERS && entry(i)[0] != 0; ++i) {
    std::string name = entry_name(entry(i));
    const uint32_t start = pc::read_u32(entry(i) + ARCHIVE_NAME_BYTES);
    // i is at most 48 here, so entry i + 1 still lies within the directory.
    const uint32_t stop = pc::read_u32(entry(i + 1) + ARCHIVE_NAME_BYTES);
    if (stop < start) {
      throw ArchiveError(quoted_member(name) + " ends (at " + std::to_string(stop) + ") before it starts (at " +
                         std::to_string(start) + ")");
    }
    if (stop > archive_bytes) {
      throw ArchiveError(quoted_member(name) + " runs to byte " + std::to_string(stop) +
                         ", past the end of the file (" + std::to_string(archive_bytes) + " bytes)");
    }
    // stop is known to be no less than start, so the unsigned difference cannot wrap; equal
    // offsets give an empty member.
    entries.push_back({std::move(name), start, stop - start});
  }
  // Members end at the first unnamed entry, but the show searches every entry: one named after that gap
  // would still be loaded, so it is refused rather than passed over.
  for (int i = static_cast<int>(entries.size()) + 1; i < ARCHIVE_MAX_MEMBERS; ++i) {
    if (entry(i)[0] == 0) continue;
    throw ArchiveError(quoted_member(entry_name(entry(i))) + " in entry " + std::to_string(i) +
                       " follows an entry without a name, " + "where these tools end the list of members");
  }
  return entries;
}

std::vector<ArchiveMember> read_archive(std::span<const uint8_t> archive) {
  std::vector<ArchiveMember> members;
  // first() may not be asked for more than the span holds, hence the min(); a short archive is
  // then refused by read_directory.
  for (ArchiveEntry& e :
       read_directory(archive.first(std::min<std::size_t>(archive.size(), ARCHIVE_DIRECTORY_BYTES)), archive.size())) {
    // read_directory has shown that offset + length is within the archive, so both iterators are
    // valid.
    const auto start = archive.begin() + e.offset;
    members.push_back({std::move(e.name), std::vector<uint8_t>(start, start + e.length), e.offset});
  }
  return members;
}

}  // namespace formats
