// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo archive as the tools see it: a list of named members, laid out as the show reads them (a
// directory of 50 entries of 16 bytes, the members back to back in directory order from byte 800, and the
// entry after the last member holding the end offset).
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/archive.h"

namespace formats {

inline constexpr int ARCHIVE_MAX_MEMBERS = 49;  // the last entry can only end the member before it

struct ArchiveMember {
  std::string name;  // the bytes of the name field up to its first NUL, at most 12
  std::vector<uint8_t> bytes;
  uint32_t offset = 0;  // where read_archive found it; build_archive lays members out itself
};

// A member as the directory gives it, before its bytes are read.
struct ArchiveEntry {
  std::string name;  // as ArchiveMember::name
  uint32_t offset = 0;
  uint32_t length = 0;
};

// Names a member and says what is wrong with it, or with the archive as a whole.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Refuses names that are empty, longer than 12 characters, hold a NUL or appear twice, more than 49
// members, members the show could not load as it uses them (see member_problem), and archives past 4 GB.
std::vector<uint8_t> build_archive(const std::vector<ArchiveMember>& members);

// The directory build_archive writes for members of these names and lengths (offsets are laid out anew),
// refusing what it refuses of names, counts and the 4 GB; the limits of the show's members are not seen.
std::vector<uint8_t> build_directory(const std::vector<ArchiveEntry>& entries);

// The members of an archive: the entries from the first on up to the first with an empty name (or up to
// entry 48), each running to the next entry's offset. Throws ArchiveError for a directory that is cut
// short, a member that ends before it starts or past the end of the file, or a named entry after the
// first unnamed one (the show would still find it).
std::vector<ArchiveMember> read_archive(std::span<const uint8_t> archive);

// The members as read_archive finds them, from the archive's first 800 bytes (the directory; fewer when
// the archive is shorter) and its length alone, so that a caller can read the members one at a time; the
// same refusals.
std::vector<ArchiveEntry> read_directory(std::span<const uint8_t> directory, uint64_t archive_bytes);

}  // namespace formats
