#pragma once
// A regular file mapped read-only into memory: its bytes are read from the disk as they are touched, so
// that a large file costs only the pages a reader looks at.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace io {

class MappedFile {
 public:
  // Throws std::runtime_error with the reason (no file, not a regular file, larger than `most_bytes`).
  MappedFile(const std::filesystem::path& path, uint64_t most_bytes);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace io
