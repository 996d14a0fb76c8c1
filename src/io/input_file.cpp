// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace io {
namespace {

[[noreturn]] void cannot_read(const std::filesystem::path& path, const std::string& reason) {
  throw std::runtime_error(path.string() + ": cannot read it: " + reason);
}

std::string kind_of_file(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  return "it is not a regular file";
}

}  // namespace

InputFile::InputFile(std::filesystem::path path, const InputKind& kind) : path_(std::move(path)) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer before the check below could refuse it.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) cannot_read(path_, std::strerror(errno));
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    // close may change errno, so the value is kept first. A constructor that throws gets no
    // destructor call, so each refusal after the open closes fd_ itself.
    const int error = errno;
    ::close(fd_);
    cannot_read(path_, std::strerror(error));
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd_);
    cannot_read(path_, kind_of_file(status.st_mode));
  }
  size_ = static_cast<uint64_t>(status.st_size);
  if (size_ > kind.max_bytes) {
    ::close(fd_);
    cannot_read(path_, std::to_string(size_) + " bytes, larger than " + kind.limit);
  }
}

InputFile::~InputFile() { ::close(fd_); }

void InputFile::read(uint64_t offset, std::span<uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    // pread may return less than was asked: a request for 100 bytes that gets 60 asks next for 40
    // at offset + 60. Zero here means the end of the file, as the loop never asks for zero bytes.
    const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) cannot_read(path_, std::strerror(errno));
    if (got == 0) cannot_read(path_, "the file changed or ended early while read");
    done += static_cast<std::size_t>(got);
  }
}

std::vector<uint8_t> InputFile::read(uint64_t offset, uint64_t count) const {
  std::vector<uint8_t> bytes(static_cast<std::size_t>(count));
  read(offset, bytes);
  return bytes;
}

void InputFile::copy_to(uint64_t offset, uint64_t count, io::AtomicFile& out) const {
  constexpr uint64_t PART_BYTES = 1 << 20;
  // A count of 2.5 MiB goes out as 1, 1 and 0.5 MiB; a count of 0 writes nothing.
  std::vector<uint8_t> part(static_cast<std::size_t>(std::min(count, PART_BYTES)));
  for (uint64_t done = 0; done < count;) {
    const std::span<uint8_t> piece(part.data(), static_cast<std::size_t>(std::min(count - done, PART_BYTES)));
    read(offset + done, piece);
    out.write(piece);
    done += piece.size();
  }
}

std::vector<uint8_t> read_input(const std::filesystem::path& path, const InputKind& kind) {
  const InputFile file(path, kind);
  return file.read(0, file.size());
}

}  // namespace io
