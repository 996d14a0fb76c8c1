// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/streamed_file.h"

#include <algorithm>
#include <stdexcept>

namespace io {
namespace {

constexpr std::size_t BUFFER_BYTES = 64 * 1024;

}  // namespace

StreamedFile::StreamedFile(std::filesystem::path target) : file_(std::move(target)) { buffer_.reserve(BUFFER_BYTES); }

void StreamedFile::append(std::span<const uint8_t> bytes) {
  // With 65,000 bytes waiting, 600 more would pass 65,536, so the buffer goes out first; a piece
  // of 64 KiB or more can then bypass it without overtaking older bytes.
  if (buffer_.size() + bytes.size() > BUFFER_BYTES) flush();
  if (bytes.size() >= BUFFER_BYTES) {
    file_.write(bytes);
    flushed_ += bytes.size();
    return;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void StreamedFile::overwrite(uint64_t offset, std::span<const uint8_t> bytes) {
  if (offset + bytes.size() > size()) throw std::logic_error("StreamedFile::overwrite past the end");
  // The range may still lie in the buffer, while write_at changes only bytes already written.
  flush();
  file_.write_at(offset, bytes);
}

void StreamedFile::overwrite_u32(uint64_t offset, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  overwrite(offset, bytes);
}

void StreamedFile::commit() {
  flush();
  file_.commit();
}

void StreamedFile::flush() {
  if (buffer_.empty()) return;
  file_.write(buffer_);
  flushed_ += buffer_.size();
  buffer_.clear();
}

}  // namespace io
