// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written as a long run goes, so that memory stays flat: bytes are appended through a small
// buffer to a temporary file beside the target, fields of a header are rewritten once their values are
// known, and commit() renames the whole into place. Until then the target is untouched, and without a
// commit the temporary file is removed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "io/atomic_file.h"

namespace io {

class StreamedFile {
 public:
  // Throws std::runtime_error naming the target when the temporary file cannot be made.
  explicit StreamedFile(std::filesystem::path target);

  // Each throws std::runtime_error naming the target on a failed write.
  void append(std::span<const uint8_t> bytes);
  // Rewrites bytes appended before, at `offset` from the start of the file.
  void overwrite(uint64_t offset, std::span<const uint8_t> bytes);
  // A 32-bit little-endian field of a header.
  void overwrite_u32(uint64_t offset, uint32_t value);
  void commit();

  uint64_t size() const { return flushed_ + buffer_.size(); }
  const std::filesystem::path& target() const { return file_.target(); }

 private:
  void flush();

  AtomicFile file_;
  std::vector<uint8_t> buffer_;
  uint64_t flushed_ = 0;
};

}  // namespace io
