#pragma once
// An ffmpeg process that reads raw video from its file descriptor 3 and raw sound from 4, both pipes
// fed by this process, and whose messages are kept for when it fails. Nothing of it is left running or
// open once the object is gone.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// The ffmpeg program on PATH, if it is installed.
std::optional<std::filesystem::path> find_ffmpeg();

class FfmpegProcess {
 public:
  // Starts `program` with these arguments (its inputs are pipe:3 and pipe:4); throws std::runtime_error
  // with the reason when it cannot.
  FfmpegProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  ~FfmpegProcess();
  FfmpegProcess(const FfmpegProcess&) = delete;
  FfmpegProcess& operator=(const FfmpegProcess&) = delete;

  // Each waits while ffmpeg is busy; false once ffmpeg has stopped reading (it ended or failed).
  bool write_video(std::span<const uint8_t> bytes) { return write_all(video_fd_, bytes); }
  bool write_audio(std::span<const uint8_t> bytes) { return write_all(audio_fd_, bytes); }
  // Ends both inputs and waits for ffmpeg to exit; true when it finished its work.
  bool finish();
  // ffmpeg's last message, or a sentence saying how it ended without one.
  std::string last_message() const;

 private:
  static bool write_all(int fd, std::span<const uint8_t> bytes);
  void close_inputs();

  pid_t pid_ = -1;
  int video_fd_ = -1;
  int audio_fd_ = -1;
  int messages_fd_ = -1;
  int status_ = 0;
};

}  // namespace host
