// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A regular file's bytes, read whole when it is small, mapped read-only into memory when it is large:
// then its bytes are read from the disk as they are touched, so that a large file costs only the pages a
// reader looks at. (A mapped file cut short while mapped ends the program at the next touch of the lost
// part, hence small files, which every real archive is, are read.)
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace io {

class MappedFile {
 public:
  // Throws std::runtime_error with the reason (no file, not a regular file, larger than `most_bytes`).
  MappedFile(const std::filesystem::path& path, uint64_t most_bytes);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> bytes() const { return {data_, size_}; }

  static constexpr uint64_t READ_WHOLE_BYTES = 64 << 20;

 private:
  std::vector<uint8_t> read_;
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace io
