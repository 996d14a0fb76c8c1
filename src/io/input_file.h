// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input files read within bounds: each must be a regular file (a device or a pipe could block or never
// end) no longer than the most its kind can be, checked before a byte is read, so that no input can make
// a program fill memory. A file is read whole, or in parts at given places.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "io/atomic_file.h"

namespace io {

// The most read of one kind of input, and that limit in words for the message.
struct InputKind {
  uint64_t max_bytes;
  const char* limit;  // completes "larger than ...": "an archive can be (4 GiB)"
};

class InputFile {
 public:
  // Opens and checks the file; throws std::runtime_error "PATH: cannot read it: REASON".
  InputFile(std::filesystem::path path, const InputKind& kind);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  uint64_t size() const { return size_; }
  const std::filesystem::path& path() const { return path_; }
  // Fills `out` from `offset`; throws naming the file when it cannot, or the file ends sooner.
  void read(uint64_t offset, std::span<uint8_t> out) const;
  std::vector<uint8_t> read(uint64_t offset, uint64_t count) const;
  // Copies `count` bytes from `offset` to `out` through a small buffer, so that memory stays flat.
  void copy_to(uint64_t offset, uint64_t count, io::AtomicFile& out) const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

// The whole file.
std::vector<uint8_t> read_input(const std::filesystem::path& path, const InputKind& kind);

}  // namespace io
