// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace io {
namespace {

bool output_closed = false;

}  // namespace

bool keep_standard_streams_open() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == STDOUT_FILENO) output_closed = true;
    // The lowest free descriptor is the closed one. Read-only, so that a write to it still fails as it
    // would on the closed descriptor, and no text meant for the stream passes for written.
    if (open("/dev/null", O_RDONLY) != fd) return false;
  }
  return true;
}

bool standard_output_was_closed() { return output_closed; }

std::string standard_output_fault() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout)) return "";
  return errno != 0 ? std::strerror(errno) : "a write failed";
}

}  // namespace io
