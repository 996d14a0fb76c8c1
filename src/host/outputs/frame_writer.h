// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the frames of chosen retraces as indexed PNG files named by retrace number, each file whole or
// not at all. The machine thread only picks and copies the frames; a thread of the writer's own encodes
// and writes them, so that a slow disk (a flush can take half a second while other programs write)
// never holds the show up, in a window least of all. A failed write stops the run; the error is kept for
// the host to report.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/options.h"
#include "host/outputs/hand_over.h"
#include "host/shown_picture.h"
#include "pc/machine.h"

namespace host {

class FrameWriter : public pc::MachineListener {
 public:
  // Creates the folder when it is missing; throws SetupError when it cannot, or when the folder holds
  // frame files already.
  FrameWriter(std::filesystem::path folder, FrameSelection selection, pc::Machine& machine);
  // Writes what is still waiting.
  ~FrameWriter() override;
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  // Returns once every frame handed over has been written, or a write has failed.
  void finish();

  static std::string file_name(uint64_t retrace_number);
  uint64_t frames_written() const { return frames_written_.load(std::memory_order_relaxed); }
  std::optional<std::string> error() const;

 private:
  bool selected(uint64_t retrace_number);
  void write_frames();

  std::filesystem::path folder_;
  FrameSelection selection_;
  pc::Machine& machine_;
  std::size_t next_listed_ = 0;                  // machine thread only
  std::unique_ptr<ShownPicture> last_selected_;  // machine thread only
  HandOver<ShownPicture> hand_over_;
  std::atomic<uint64_t> frames_written_{0};
  mutable std::mutex error_mutex_;
  std::optional<std::string> error_;
  std::thread thread_;
};

}  // namespace host
