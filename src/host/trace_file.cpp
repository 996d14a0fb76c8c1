/*
 * Turns the machine's show events into lines of a tab-separated file. The constructor opens the
 * file and writes the heading and the archive's line; after that each event first moves the
 * tracked position and then becomes one line, stamped with the machine's retrace and time. Setup
 * failures of the file throw, while a later failed write is kept as a sentence and asks the
 * machine to stop.
 */
#include "host/trace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frame/scene_sequence.h"
#include "host/setup_error.h"

namespace host {
namespace {

// Tabs and line ends would break the columns; a file name can hold them.
std::string one_field(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

TraceFile::TraceFile(const std::filesystem::path& path, pc::Machine& machine, const std::string& archive)
    : path_(path), machine_(machine) {
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw SetupError("cannot write the trace " + path.string() + ": " + std::strerror(errno));
  std::string heading = std::string(HEADING) + "\n";
  if (::write(fd_, heading.data(), heading.size()) != static_cast<ssize_t>(heading.size()))
    throw SetupError("cannot write the trace " + path.string() + ": " + std::strerror(errno));
  write_line("archive", one_field(archive), "");
}

TraceFile::~TraceFile() {
  if (fd_ >= 0) close(fd_);
}

void TraceFile::on_show_event(const pc::ShowEvent& event) {
  // Followed before the line is written, so the pass and step columns already take this event into
  // account.
  position_.follow(event);
  switch (event.kind) {
    case pc::ShowEventKind::PASS_START:
      write_line("pass", "", "");
      break;
    case pc::ShowEventKind::SCENE_START:
      write_line("start", scene_call_name(event.number), "");
      break;
    case pc::ShowEventKind::SCENE_END:
      write_line("end", scene_call_name(event.number), std::to_string(event.value));
      break;
    case pc::ShowEventKind::SONG_START:
      write_line("song", std::to_string(event.number), std::to_string(event.value));
      break;
  }
}

// One write per line, straight to the file: nothing waits in a buffer when the run ends abruptly.
void TraceFile::write_line(const char* event, const std::string& subject, const std::string& value) {
  // After a failure nothing more is written, which keeps the first reason and leaves no gap in the
  // middle of the trace.
  if (!error_.empty()) return;
  // A short write returns a smaller count without setting errno. Cleared here, errno is still 0 in
  // that case, and the message below then names the full disk.
  errno = 0;
  char start[96];
  std::snprintf(start, sizeof start, "%llu\t%.6f\t%d\t%d\t", static_cast<unsigned long long>(machine_.retraces()),
                pc::seconds_from_units(machine_.now()), position_.pass, position_.step);
  std::string line = start + std::string(event) + "\t" + subject + "\t" + value + "\n";
  if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    error_ = "cannot write the trace " + path_.string() + ": " + (errno ? std::strerror(errno) : "the disk is full");
    machine_.request_stop();
  }
}

}  // namespace host
