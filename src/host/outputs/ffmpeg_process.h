// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An ffmpeg process that reads raw video from its file descriptor 3 and raw sound from 4, both pipes
// fed by this process, and whose messages are kept for when it fails. No wait on it lasts for ever: the
// writes and the wait for its exit watch the process, and give up on one that has stopped reading or
// exiting for a second after it reported an error or a stop was asked for. Nothing of it is left running
// or open once the object is gone, nor when a signal ends the program.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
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
  // with the reason when it cannot. `stopping` tells whether the run was asked to stop.
  FfmpegProcess(
      const std::filesystem::path& program, const std::vector<std::string>& arguments,
      std::function<bool()> stopping = [] { return false; });
  ~FfmpegProcess();
  FfmpegProcess(const FfmpegProcess&) = delete;
  FfmpegProcess& operator=(const FfmpegProcess&) = delete;

  // Each waits while ffmpeg is busy; false once ffmpeg has stopped reading (it ended, failed, or was
  // given up on). For one thread at a time.
  bool write_video(std::span<const uint8_t> bytes) { return write_all(video_fd_, bytes); }
  bool write_audio(std::span<const uint8_t> bytes) { return write_all(audio_fd_, bytes); }
  // Ends both inputs and waits for ffmpeg to exit, ending it when it is given up on; true when it
  // finished its work.
  bool finish();
  // ffmpeg's last message, or a sentence saying how it ended without one.
  std::string last_message() const;

 private:
  bool write_all(int fd, std::span<const uint8_t> bytes);
  void close_inputs();
  // Reaps ffmpeg if it has exited; true while it runs.
  bool running();
  // Whether ffmpeg, stuck since `since`, is given up on: soon once it has reported an error, later
  // once a stop was asked for.
  bool given_up(std::chrono::steady_clock::time_point since) const;
  bool said_something() const;
  void end_process();

  pid_t pid_ = -1;
  int video_fd_ = -1;
  int audio_fd_ = -1;
  int messages_fd_ = -1;
  int status_ = 0;
  int pending_slot_ = -1;
  bool given_up_ = false;
  std::function<bool()> stopping_;
};

}  // namespace host
