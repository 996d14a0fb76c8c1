// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/archive_reader.h"

#include <algorithm>

#include "formats/archive/member_limits.h"

namespace tools {

// Reads the directory bytes once, turns them into the entry table in the constructor, and serves
// later requests from the open file through an entry's offset and length. An index past the table
// throws std::out_of_range from at().
ArchiveReader::ArchiveReader(const std::filesystem::path& path)
    : file_(path, ARCHIVE_INPUT), directory_(file_.read(0, std::min<uint64_t>(file_.size(), ARCHIVE_DIRECTORY_BYTES))) {
  try {
    entries_ = formats::read_directory(directory_, file_.size());
  } catch (const formats::ArchiveError& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

std::vector<formats::ArchiveMember> ArchiveReader::examined_members() const {
  std::vector<formats::ArchiveMember> members;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const formats::ArchiveEntry& e = entries_[i];
    members.push_back({e.name, member_bytes(i, formats::member_bytes_examined(e.name, e.length)), e.offset});
  }
  return members;
}

std::vector<uint8_t> ArchiveReader::member_bytes(std::size_t index, uint64_t count) const {
  const formats::ArchiveEntry& e = entries_.at(index);
  // A count above the member's length is cut to it: asking for 500 bytes of a 200-byte member
  // reads 200, not the bytes that follow it.
  return file_.read(e.offset, std::min<uint64_t>(count, e.length));
}

void ArchiveReader::copy_member(std::size_t index, io::AtomicFile& out) const {
  const formats::ArchiveEntry& e = entries_.at(index);
  file_.copy_to(e.offset, e.length, out);
}

}  // namespace tools
