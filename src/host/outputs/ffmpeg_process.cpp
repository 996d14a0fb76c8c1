// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/ffmpeg_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "host/option_text.h"
#include "io/pending_temporaries.h"

extern char** environ;

namespace host {
namespace {

constexpr int VIDEO_INPUT_FD = 3;
constexpr int AUDIO_INPUT_FD = 4;
// Above the descriptors the child is given, so that no dup2 there overwrites another source.
constexpr int FIRST_PRIVATE_FD = 10;
// A frame is 65,024 bytes; a larger pipe lets ffmpeg and the show run side by side with fewer switches.
constexpr int PIPE_BYTES = 1 << 20;
constexpr std::size_t MESSAGE_TAIL_BYTES = 4096;
// How often a wait looks at the process, and how long one that has stopped moving is given.
constexpr int WATCH_INTERVAL_MS = 20;
constexpr std::chrono::milliseconds GIVE_UP_AFTER{1000};
constexpr std::chrono::milliseconds STOPPED_FINISH_LIMIT{5000};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

// A pipe whose ends are both private (closed on exec) and above FIRST_PRIVATE_FD.
void make_pipe(int& read_end, int& write_end) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) fail("cannot make a pipe to ffmpeg");
  read_end = fcntl(ends[0], F_DUPFD_CLOEXEC, FIRST_PRIVATE_FD);
  write_end = fcntl(ends[1], F_DUPFD_CLOEXEC, FIRST_PRIVATE_FD);
  close(ends[0]);
  close(ends[1]);
  if (read_end < 0 || write_end < 0) fail("cannot make a pipe to ffmpeg");
  fcntl(write_end, F_SETPIPE_SZ, PIPE_BYTES);  // a smaller pipe only costs speed
  // Writes never block: a full pipe is waited on with poll, which lets the process be watched.
  fcntl(write_end, F_SETFL, fcntl(write_end, F_GETFL) | O_NONBLOCK);
}

}  // namespace

std::optional<std::filesystem::path> find_ffmpeg() {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  for (std::string_view folder : split_at(path, ':')) {
    std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / "ffmpeg";
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

FfmpegProcess::FfmpegProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             std::function<bool()> stopping)
    : stopping_(std::move(stopping)) {
  // A write to a pipe whose reader has gone must fail with EPIPE rather than end this process.
  signal(SIGPIPE, SIG_IGN);
  int video_read = -1, audio_read = -1;
  make_pipe(video_read, video_fd_);
  make_pipe(audio_read, audio_fd_);
  messages_fd_ = memfd_create("ffmpeg messages", MFD_CLOEXEC);
  if (messages_fd_ < 0) fail("cannot keep ffmpeg's messages");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, messages_fd_, 2);
  posix_spawn_file_actions_adddup2(&actions, video_read, VIDEO_INPUT_FD);
  posix_spawn_file_actions_adddup2(&actions, audio_read, AUDIO_INPUT_FD);
  std::vector<char*> argv;
  std::string program_name = program.string();
  argv.push_back(program_name.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A group of its own: Ctrl+C in the terminal stops the show, which then ends ffmpeg's inputs cleanly,
  // instead of reaching ffmpeg too and cutting the file short.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const int error = posix_spawn(&pid_, program_name.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(video_read);
  close(audio_read);
  if (error != 0) {
    pid_ = -1;
    close_inputs();
    close(messages_fd_);
    errno = error;
    fail("cannot start " + program_name);
  }
  pending_slot_ = io::register_child(pid_);
}

FfmpegProcess::~FfmpegProcess() {
  end_process();
  close_inputs();
  if (messages_fd_ >= 0) close(messages_fd_);
}

bool FfmpegProcess::said_something() const {
  struct stat messages = {};
  return fstat(messages_fd_, &messages) == 0 && messages.st_size > 0;
}

bool FfmpegProcess::given_up(std::chrono::steady_clock::time_point since) const {
  // One that reported an error does not get long; after a stop was asked for, one that takes longer
  // than a stop should is ended. A stop alone gives the longer limit: on a loaded machine a healthy
  // ffmpeg can need over a second to take the last frames and close the file, and ending it then would
  // lose the whole video.
  const auto waited = std::chrono::steady_clock::now() - since;
  return (waited > GIVE_UP_AFTER && said_something()) || (waited > STOPPED_FINISH_LIMIT && stopping_());
}

bool FfmpegProcess::running() {
  if (pid_ <= 0) return false;
  const pid_t reaped = waitpid(pid_, &status_, WNOHANG);
  if (reaped == 0 || (reaped < 0 && errno == EINTR)) return true;
  io::forget_pending(std::exchange(pending_slot_, -1));
  pid_ = -1;
  return false;
}

void FfmpegProcess::end_process() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  io::forget_pending(std::exchange(pending_slot_, -1));
  pid_ = -1;
}

bool FfmpegProcess::write_all(int fd, std::span<const uint8_t> bytes) {
  auto last_progress = std::chrono::steady_clock::now();
  while (!bytes.empty() && !given_up_) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(n));
      last_progress = std::chrono::steady_clock::now();
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return false;  // EPIPE: ffmpeg closed its input
    pollfd writable = {fd, POLLOUT, 0};
    poll(&writable, 1, WATCH_INTERVAL_MS);
    if (!running() || given_up(last_progress)) given_up_ = true;
  }
  return bytes.empty();
}

void FfmpegProcess::close_inputs() {
  if (video_fd_ >= 0) close(video_fd_);
  if (audio_fd_ >= 0) close(audio_fd_);
  video_fd_ = audio_fd_ = -1;
}

bool FfmpegProcess::finish() {
  close_inputs();
  const auto closed = std::chrono::steady_clock::now();
  // ffmpeg may take a while to encode what it still holds.
  while (running()) {
    if (given_up_ || given_up(closed)) {
      given_up_ = true;
      end_process();
      return false;
    }
    poll(nullptr, 0, WATCH_INTERVAL_MS);
  }
  return !given_up_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

std::string FfmpegProcess::last_message() const {
  const off_t size = lseek(messages_fd_, 0, SEEK_END);
  const off_t start = size > static_cast<off_t>(MESSAGE_TAIL_BYTES) ? size - static_cast<off_t>(MESSAGE_TAIL_BYTES) : 0;
  std::string text(static_cast<std::size_t>(size - start), '\0');
  const ssize_t got = size > 0 ? pread(messages_fd_, text.data(), text.size(), start) : 0;
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  const std::size_t line_start = text.find_last_of("\r\n");
  std::string last = line_start == std::string::npos ? text : text.substr(line_start + 1);
  if (!last.empty()) return last;
  if (given_up_) return "it stopped reading or exiting, and was ended";
  if (WIFSIGNALED(status_)) return std::string("it was ended by signal ") + std::to_string(WTERMSIG(status_));
  if (WIFEXITED(status_)) return "it exited with status " + std::to_string(WEXITSTATUS(status_)) + " and said nothing";
  return "it stopped reading without a word";
}

}  // namespace host
