#pragma once
// Writes a file so that it appears whole or not at all: the bytes go to a temporary file beside the
// target, which is flushed and renamed over the target only once everything was written.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace io {

class AtomicFile {
 public:
  // Creates the temporary file; throws std::runtime_error naming the target when it cannot.
  explicit AtomicFile(std::filesystem::path target);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Removes the temporary file unless commit() succeeded.
  ~AtomicFile();

  // Throws std::runtime_error naming the target on a failed write.
  void write(std::span<const uint8_t> bytes);
  void write(const void* data, std::size_t size);
  void write(std::string_view text) { write(text.data(), text.size()); }
  // Rewrites bytes already written, at `offset` from the start (a header whose values came last).
  void write_at(uint64_t offset, std::span<const uint8_t> bytes);
  // Flushes, closes and renames into place; throws std::runtime_error naming the target on failure.
  void commit();
  const std::filesystem::path& target() const { return target_; }
  // The file beside the target that receives the bytes, for a writer in another process.
  const std::filesystem::path& temporary() const { return temporary_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
  int pending_slot_ = -1;  // the temporary file, for a signal that ends the program at once
};

// The whole file in one call.
void write_file_atomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

}  // namespace io
