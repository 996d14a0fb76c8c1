// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --trace FILE: one tab-separated line per pass start, scene start and end and song start, written as
// it happens to a file beside FILE (so that a run that crashes keeps every line up to then, in that
// hidden file), which is put in place when the run ends well.
// The columns (README.md describes them): retrace, seconds, pass, step, event, subject, value.
#include <filesystem>
#include <string>

#include "host/show_position.h"
#include "io/atomic_file.h"
#include "pc/machine.h"

namespace host {

class TraceFile : public pc::MachineListener {
 public:
  // Creates the file aside and writes the heading and the archive's line; throws SetupError when it
  // cannot.
  TraceFile(const std::filesystem::path& path, pc::Machine& machine, const std::string& archive);

  void on_show_event(const pc::ShowEvent& event) override;
  // Puts the file in place; throws std::runtime_error naming it on failure.
  void commit() { file_.commit(); }
  // The first failed write, as a sentence naming the file; it stopped the run.
  const std::string& error() const { return error_; }

  static constexpr const char* HEADING = "retrace\tseconds\tpass\tstep\tevent\tsubject\tvalue";

 private:
  void write_line(const char* event, const std::string& subject, const std::string& value);

  pc::Machine& machine_;
  io::AtomicFile file_;
  ShowPosition position_;
  std::string error_;
};

}  // namespace host
