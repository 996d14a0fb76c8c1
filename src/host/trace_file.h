#pragma once
// --trace FILE: one tab-separated line per pass start, scene start and end and song start, written to
// the file as it happens, so that a run that crashes or is interrupted keeps every line up to then.
// The columns (README.md describes them): retrace, seconds, pass, step, event, subject, value.
#include <filesystem>
#include <string>

#include "host/show_position.h"
#include "pc/machine.h"

namespace host {

class TraceFile : public pc::MachineListener {
 public:
  // Creates the file and writes the heading and the archive's line; throws SetupError when it cannot.
  TraceFile(const std::filesystem::path& path, pc::Machine& machine, const std::string& archive);
  ~TraceFile() override;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void on_show_event(const pc::ShowEvent& event) override;
  // The first failed write, as a sentence naming the file; it stopped the run.
  const std::string& error() const { return error_; }

  static constexpr const char* HEADING = "retrace\tseconds\tpass\tstep\tevent\tsubject\tvalue";

 private:
  void write_line(const char* event, const std::string& subject, const std::string& value);

  std::filesystem::path path_;
  pc::Machine& machine_;
  int fd_ = -1;
  ShowPosition position_;
  std::string error_;
};

}  // namespace host
