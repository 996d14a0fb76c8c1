// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/frame_writer.h"

#include <cstdio>
#include <exception>
#include <system_error>

#include "host/setup_error.h"

namespace host {
namespace {

// About 4 MB of frames waiting at most: beyond it the show waits for the disk.
constexpr std::size_t MAX_WAITING = 64;

}  // namespace

FrameWriter::FrameWriter(std::filesystem::path folder, FrameSelection selection, pc::Machine& machine)
    : folder_(std::move(folder)), selection_(std::move(selection)), machine_(machine), hand_over_(MAX_WAITING) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_))
    throw SetupError("cannot use '" + folder_.string() +
                     "' as the folder for frames: " + (error ? error.message() : "not a folder"));
  // The frames of an earlier run would mix with this run's, and nobody could tell them apart.
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("frame_") && name.ends_with(".png") && it->is_regular_file(error))
      throw SetupError("the folder '" + folder_.string() + "' holds frames already (" + name +
                       "); name an empty folder or a new one for frames");
  }
  thread_ = std::thread([this] { write_frames(); });
}

FrameWriter::~FrameWriter() {
  hand_over_.close();
  thread_.join();
}

std::string FrameWriter::file_name(uint64_t retrace_number) {
  char name[40];
  std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(retrace_number));
  return name;
}

bool FrameWriter::selected(uint64_t retrace_number) {
  if (selection_.every == 0 && selection_.at.empty()) return true;
  // Retrace numbers only grow, so the listed ones are passed one after another.
  const std::vector<uint64_t>& at = selection_.at;
  while (next_listed_ < at.size() && at[next_listed_] < retrace_number) ++next_listed_;
  bool listed = next_listed_ < at.size() && at[next_listed_] == retrace_number;
  return listed || (selection_.every != 0 && retrace_number % selection_.every == 0);
}

void FrameWriter::on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) {
  if (!selected(retrace_number)) return;
  if (selection_.changed) {
    if (last_selected_ && last_selected_->shows_same(vga)) return;
    if (!last_selected_) last_selected_ = std::make_unique<ShownPicture>();
    last_selected_->capture(retrace_number, vga);
  }
  std::unique_ptr<ShownPicture> frame = hand_over_.empty_item();
  frame->capture(retrace_number, vga);
  hand_over_.put(std::move(frame));
}

void FrameWriter::write_frames() {
  while (std::unique_ptr<ShownPicture> frame = hand_over_.next()) {
    try {
      io::write_indexed_png(folder_ / file_name(frame->retrace), indexed_image(*frame));
      frames_written_.fetch_add(1, std::memory_order_relaxed);
      hand_over_.done(std::move(frame));
    } catch (const std::exception& e) {
      {
        std::lock_guard<std::mutex> lock(error_mutex_);
        error_ = e.what();
      }
      // The stop is asked for before the hand-over is stopped, so that whoever waits in finish() finds
      // the run already stopping.
      machine_.request_stop();
      hand_over_.stop();
    }
  }
}

void FrameWriter::finish() { hand_over_.wait_until_written(); }

std::optional<std::string> FrameWriter::error() const {
  std::lock_guard<std::mutex> lock(error_mutex_);
  return error_;
}

}  // namespace host
