// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/atomic_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "io/pending_temporaries.h"
#include "io/standard_streams.h"

namespace io {
namespace {

// The reason comes from errno, so callers whose failure did not set it, or whose later calls may
// change it, store it first.
[[noreturn]] void fail(const std::filesystem::path& target, const char* what) {
  throw std::runtime_error(target.string() + ": cannot " + what + ": " + std::strerror(errno));
}

constexpr int MOST_LINKS = 40;  // as the system follows them

// The file a path names once its symbolic links are followed.
std::filesystem::path followed(const std::filesystem::path& target) {
  std::filesystem::path path = target;
  std::error_code error;
  for (int links = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)); ++links) {
    // Links that point at each other would loop forever; after 40 have been followed, one more
    // fails.
    if (links == MOST_LINKS) {
      errno = ELOOP;
      fail(target, "follow its symbolic links");
    }
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) {
      errno = error.value();
      fail(target, "follow its symbolic link");
    }
    // A relative link counts from the folder that holds it: /a/b pointing to c leads to /a/c.
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {
  if (target_ == "-") {
    if (standard_output_was_closed())
      throw std::runtime_error("-: cannot write to standard output: it was closed when the program started");
    direct_ = true;
    // A duplicate, so that closing it in commit() or the destructor leaves the program's own
    // standard output open.
    fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) fail(target_, "write to standard output");
    return;
  }
  const std::filesystem::path file = followed(target_);
  struct stat existing = {};
  // When stat fails, as for a target that does not exist yet, the code goes on to the temporary
  // file.
  if (stat(file.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      errno = EISDIR;
      fail(target_, "write");
    }
    if (!S_ISREG(existing.st_mode)) {
      direct_ = true;
      // Here the name is the device or pipe itself, which is why the destructor checks direct_
      // before it unlinks.
      temporary_ = file;
      fd_ = open(file.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd_ < 0) fail(target_, "open");
      return;
    }
  }
  // The temporary file shares the target's folder because rename cannot cross file systems. For
  // out.png the pattern is ./.out.png.XXXXXX.
  std::filesystem::path dir = file.parent_path();
  std::string hidden_name = ".";
  hidden_name += file.filename().string();
  hidden_name += ".XXXXXX";
  std::string pattern = (dir.empty() ? std::filesystem::path(".") : dir) / hidden_name;
  // mkostemp writes the name it chose over the X's, so it needs a writable buffer ending in a null
  // byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // A signal that ends the program finds the file registered as soon as it exists.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal_number);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  fd_ = mkostemp(name.data(), O_CLOEXEC);  // not inherited by a child process such as ffmpeg
  // Saved because registering and restoring the signal mask may change errno before fail() reads
  // it.
  const int create_error = errno;
  if (fd_ >= 0) pending_slot_ = register_temporary(name.data());
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = create_error;
  if (fd_ < 0) fail(target_, "create a temporary file beside it");
  temporary_ = name.data();
  renamed_to_ = file;
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) close(fd_);
  // Unlinked before its slot is given up, so a signal in between still finds the file registered.
  if (!committed_ && !direct_ && !temporary_.empty()) unlink(temporary_.c_str());
  forget_pending(pending_slot_);
}

void AtomicFile::write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The system may take fewer bytes than asked, so the loop goes on with the rest; an interrupted
  // call is repeated.
  while (size > 0) {
    ssize_t n = ::write(fd_, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(target_, "write");
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

void AtomicFile::write(std::span<const uint8_t> bytes) { write(bytes.data(), bytes.size()); }

void AtomicFile::write_at(uint64_t offset, std::span<const uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // pwrite leaves the file position alone, so a later write() still continues where the last one
    // ended.
    ssize_t n = pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == ESPIPE && direct_) return;
      fail(target_, "write");
    }
    done += static_cast<std::size_t>(n);
  }
}

void AtomicFile::commit() {
  if (direct_) {
    // fd_ is given up before close, so the destructor does not close the same number again if this
    // throws.
    const int fd = std::exchange(fd_, -1);
    if (close(fd) != 0) fail(target_, "close");
    committed_ = true;
    return;
  }
  // New files get the usual permissions (mkstemp creates them private).
  mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
  // permissions 0644.
  umask(mask);
  if (fchmod(fd_, 0666 & ~mask) != 0) fail(target_, "set the permissions of");
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (fsync(fd_) != 0) fail(target_, "flush");
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) fail(target_, "close");
  // Rename replaces an existing target in one step. If it fails, committed_ stays false and the
  // destructor removes the temporary file.
  if (rename(temporary_.c_str(), renamed_to_.c_str()) != 0) fail(target_, "rename into place");
  committed_ = true;
  // The temporary name no longer exists, so its slot is released, and the exchange keeps the
  // destructor from releasing it twice.
  forget_pending(std::exchange(pending_slot_, -1));
}

// If a write or the commit throws, the destructor cleans up, and a regular target keeps its old
// contents unless the rename was done.
void write_file_atomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  AtomicFile file(target);
  file.write(bytes);
  file.commit();
}

}  // namespace io
