/*
 * Frames of the selected retraces are copied on the machine thread in on_retrace and queued in
 * waiting_; a thread started by the constructor takes them in order and writes the PNG files
 * without holding mutex_. Frames already written return through spare_ for reuse. The first failed
 * write sets error_, drops the queue and asks the machine to stop. finish() waits for the queue to
 * empty or for an error, and the destructor joins the thread.
 */
#include "host/frame_writer.h"

#include <cstdio>
#include <exception>
#include <system_error>

#include "host/setup_error.h"

namespace host {
namespace {

// About 4 MB of frames waiting at most: beyond it the show waits for the disk, and memory stays flat.
constexpr std::size_t MAX_WAITING = 64;

}  // namespace

FrameWriter::FrameWriter(std::filesystem::path folder, FrameSelection selection, pc::Machine& machine)
    : folder_(std::move(folder)), selection_(std::move(selection)), machine_(machine) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_))
    throw SetupError("cannot use '" + folder_.string() +
                     "' as the folder for frames: " + (error ? error.message() : "not a folder"));
  // Started last: a throw from this constructor while thread_ is joinable would call
  // std::terminate.
  thread_ = std::thread([this] { write_frames(); });
}

FrameWriter::~FrameWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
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
  // With at = {5, 250} and every = 100, retraces 5, 100, 200, 250 and 300 are selected.
  return listed || (selection_.every != 0 && retrace_number % selection_.every == 0);
}

void FrameWriter::on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) {
  if (!selected(retrace_number)) return;
  if (selection_.changed) {
    // The comparison is with the last selected frame that differed, not with the retrace just
    // before.
    if (last_selected_ && last_selected_->shows_same(vga)) return;
    if (!last_selected_) last_selected_ = std::make_unique<Frame>();
    last_selected_->capture(retrace_number, vga);
  }
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.size() < MAX_WAITING || error_; });
  // An error also ends the wait, so a full queue cannot block the machine thread after the writer
  // has failed.
  if (error_) return;
  std::unique_ptr<Frame> frame;
  if (spare_.empty()) {
    frame = std::make_unique<Frame>();
  } else {
    frame = std::move(spare_.back());
    spare_.pop_back();
  }
  frame->capture(retrace_number, vga);
  waiting_.push_back(std::move(frame));
  changed_.notify_all();
}

void FrameWriter::write_frames() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
    // closing_ alone does not end the loop; frames still waiting are written first.
    if (waiting_.empty()) return;
    std::unique_ptr<Frame> frame = std::move(waiting_.front());
    waiting_.pop_front();
    writing_ = true;
    // Unlocked during the slow write, so that on_retrace can go on queueing.
    lock.unlock();
    std::optional<std::string> failure;
    try {
      io::write_indexed_png(folder_ / file_name(frame->retrace), indexed_image(*frame));
    } catch (const std::exception& e) {
      failure = e.what();
    }
    lock.lock();
    writing_ = false;
    spare_.push_back(std::move(frame));
    if (failure && !error_) {
      error_ = failure;
      waiting_.clear();
      machine_.request_stop();
    } else if (!failure && !error_) {
      ++frames_written_;
    }
    changed_.notify_all();
  }
}

void FrameWriter::finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  // writing_ counts too, because the queue is already empty while the last frame is being written.
  changed_.wait(lock, [this] { return (waiting_.empty() && !writing_) || error_; });
}

uint64_t FrameWriter::frames_written() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_written_;
}

std::optional<std::string> FrameWriter::error() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

}  // namespace host
