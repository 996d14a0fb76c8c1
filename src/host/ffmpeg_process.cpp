#include "host/ffmpeg_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "host/option_text.h"

extern char** environ;

namespace host {
namespace {

constexpr int VIDEO_INPUT_FD = 3;
constexpr int AUDIO_INPUT_FD = 4;
// Above the descriptors the child is given, so that no dup2 there overwrites another source.
constexpr int FIRST_PRIVATE_FD = 10;
// A frame is 256,000 bytes; a larger pipe lets ffmpeg and the show run side by side with fewer switches.
constexpr int PIPE_BYTES = 1 << 20;
constexpr std::size_t MESSAGE_TAIL_BYTES = 4096;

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

FfmpegProcess::FfmpegProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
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
}

FfmpegProcess::~FfmpegProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    finish();
  }
  close_inputs();
  if (messages_fd_ >= 0) close(messages_fd_);
}

bool FfmpegProcess::write_all(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

void FfmpegProcess::close_inputs() {
  if (video_fd_ >= 0) close(video_fd_);
  if (audio_fd_ >= 0) close(audio_fd_);
  video_fd_ = audio_fd_ = -1;
}

bool FfmpegProcess::finish() {
  close_inputs();
  if (pid_ <= 0) return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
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
  if (WIFSIGNALED(status_)) return std::string("it was ended by signal ") + std::to_string(WTERMSIG(status_));
  if (WIFEXITED(status_)) return "it exited with status " + std::to_string(WEXITSTATUS(status_)) + " and said nothing";
  return "it stopped reading without a word";
}

}  // namespace host
