// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a file so that it appears whole or not at all: the bytes go to a temporary file beside the
// target, which is flushed and renamed over the target only once everything was written. A symbolic
// link is followed: the file it points to is replaced, never the link. A target that exists and is not
// a regular file (a device such as /dev/null, a pipe) is written directly, as is "-", standard output.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace io {

class AtomicFile {
 public:
  // Creates the temporary file (or opens the device); throws std::runtime_error naming the target when
  // it cannot, or when the target is a folder.
  explicit AtomicFile(std::filesystem::path target);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless commit() succeeded.
  ~AtomicFile();

  // Throws std::runtime_error naming the target on a failed write.
  void write(std::span<const uint8_t> bytes);
  void write(const void* data, std::size_t size);
  void write(std::string_view text) { write(text.data(), text.size()); }
  // Rewrites bytes already written, at `offset` from the start (a header whose values came last). On a
  // target that cannot seek (a pipe), the bytes as first written stay.
  void write_at(uint64_t offset, std::span<const uint8_t> bytes);
  // Flushes, closes and renames into place; throws std::runtime_error naming the target on failure.
  void commit();
  const std::filesystem::path& target() const { return target_; }
  // The file that receives the bytes, for a writer in another process: beside the target, or the
  // target itself when it is written directly (standard output has no such name).
  const std::filesystem::path& temporary() const { return temporary_; }
  bool direct() const { return direct_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::filesystem::path renamed_to_;  // the target, its links followed
  int fd_ = -1;
  bool direct_ = false;
  bool committed_ = false;
  int pending_slot_ = -1;  // the temporary file, for a signal that ends the program at once
};

// The whole file in one call.
void write_file_atomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

}  // namespace io
