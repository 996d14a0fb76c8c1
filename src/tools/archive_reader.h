// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An archive file as the archive commands read it: the directory first, then members one at a time, so
// that memory never holds more than one member, or than the bytes the checks look at of each.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "formats/archive/archive_file.h"
#include "io/atomic_file.h"
#include "tools/input_kinds.h"

namespace tools {

class ArchiveReader {
 public:
  // Reads and checks the directory; throws std::runtime_error naming the file.
  explicit ArchiveReader(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return file_.path(); }
  uint64_t size() const { return file_.size(); }
  const std::vector<formats::ArchiveEntry>& entries() const { return entries_; }
  // The first 800 bytes.
  std::span<const uint8_t> directory() const { return directory_; }

  // Every member, holding the first formats::member_bytes_examined bytes of it: whole for what the show
  // loads, nothing for what it does not read.
  std::vector<formats::ArchiveMember> examined_members() const;
  std::vector<uint8_t> member_bytes(std::size_t index, uint64_t count) const;
  void copy_member(std::size_t index, io::AtomicFile& out) const;

 private:
  InputFile file_;
  std::vector<uint8_t> directory_;
  std::vector<formats::ArchiveEntry> entries_;
};

}  // namespace tools
