// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace io {

MappedFile::MappedFile(const std::filesystem::path& path, uint64_t most_bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a fifo must not block the open
  if (fd < 0) throw std::runtime_error(std::strerror(errno));
  struct stat status = {};
  std::string problem;
  if (fstat(fd, &status) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    problem = "it is a folder";
  } else if (!S_ISREG(status.st_mode)) {
    problem = "not a regular file";  // a device or a pipe could block or never end
  } else if (static_cast<uint64_t>(status.st_size) > most_bytes) {
    problem = "larger than " + std::to_string(most_bytes) + " bytes";
  } else if (static_cast<uint64_t>(status.st_size) <= READ_WHOLE_BYTES) {
    read_.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < read_.size()) {
      const ssize_t n = pread(fd, read_.data() + done, read_.size() - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done < read_.size()) problem = "the file ended early or could not be read";
    data_ = read_.data();
    size_ = done;
  } else {
    // The mapping stays valid after its descriptor is closed, so the close below does not end it.
    void* data = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
      problem = std::strerror(errno);
    } else {
      data_ = static_cast<const uint8_t*>(data);
      size_ = static_cast<std::size_t>(status.st_size);
    }
  }
  close(fd);
  if (!problem.empty()) throw std::runtime_error(problem);
}

MappedFile::~MappedFile() {
  // read_ is empty for a mapping and also for a file of no bytes; the size test keeps the latter,
  // which was never mapped, from munmap.
  if (data_ && read_.empty() && size_ > 0) munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace io
