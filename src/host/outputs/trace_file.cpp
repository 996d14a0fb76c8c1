// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/trace_file.h"

#include <cstdio>
#include <stdexcept>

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

// Runs in the constructor's initializer list, before its body could catch anything, so the change
// from a file error to a SetupError has to happen here.
io::AtomicFile trace_beside(const std::filesystem::path& path) {
  try {
    return io::AtomicFile(path);
  } catch (const std::runtime_error& e) {
    throw SetupError(std::string("cannot write the trace: ") + e.what());
  }
}

}  // namespace

TraceFile::TraceFile(const std::filesystem::path& path, pc::Machine& machine, const std::string& archive)
    : machine_(machine), file_(trace_beside(path)) {
  try {
    // The heading goes straight to the file, ahead of write_line, so that it is the first line and
    // its failure is thrown.
    file_.write(std::string(HEADING) + "\n");
  } catch (const std::runtime_error& e) {
    throw SetupError(std::string("cannot write the trace: ") + e.what());
  }
  write_line("archive", one_field(archive), "");
}

void TraceFile::on_show_event(const pc::ShowEvent& event) {
  // The position takes in the event first, because write_line reads pass and step from it for this
  // event's own line.
  position_.follow(event);
  switch (event.kind) {
    case pc::ShowEventKind::PASS_START:
      // Empty subject and value still get their tabs, so the line keeps its seven columns.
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
  // After one failed write nothing more is tried, so error_ keeps the first failure and the file
  // gets no lines beyond the gap.
  if (!error_.empty()) return;
  char start[96];
  std::snprintf(start, sizeof start, "%llu\t%.6f\t%d\t%d\t", static_cast<unsigned long long>(machine_.retraces()),
                pc::seconds_from_units(machine_.now()), position_.pass, position_.step);
  std::string line = start + std::string(event) + "\t" + subject + "\t" + value + "\n";
  try {
    file_.write(line);
  } catch (const std::runtime_error& e) {
    error_ = std::string("cannot write the trace: ") + e.what();
    // The failure is not thrown into the machine's event call: it is kept for error() to report,
    // and the machine is asked to stop.
    machine_.request_stop();
  }
}

}  // namespace host
