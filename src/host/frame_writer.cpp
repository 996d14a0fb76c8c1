#include "host/frame_writer.h"

#include <cstdio>
#include <exception>
#include <system_error>

#include "host/setup_error.h"

namespace host {

FrameWriter::FrameWriter(std::filesystem::path folder, FrameSelection selection, pc::Machine& machine)
    : folder_(std::move(folder)), selection_(std::move(selection)), machine_(machine) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_))
    throw SetupError("cannot use '" + folder_.string() +
                     "' as the folder for frames: " + (error ? error.message() : "not a folder"));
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
  if (error_ || !selected(retrace_number)) return;
  if (selection_.changed && last_written_ && last_written_->shows_same(vga)) return;
  if (!last_written_) last_written_ = std::make_unique<Frame>();
  last_written_->capture(retrace_number, vga);
  try {
    io::write_indexed_png(folder_ / file_name(retrace_number), indexed_image(*last_written_));
    ++frames_written_;
  } catch (const std::exception& e) {
    error_ = e.what();
    machine_.request_stop();
  }
}

}  // namespace host
