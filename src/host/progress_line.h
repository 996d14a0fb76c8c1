// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line on a terminal's standard error, rewritten in place a few times a second during a headless
// run: where the show is, how far virtual time has come and how fast, and what has been written.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "host/show_position.h"
#include "pc/machine.h"

namespace host {

// What the line says, for a run at `seconds` of virtual time going `speed` times as fast as real time.
std::string progress_text(const ShowPosition& position, double seconds, double speed, const std::string& written);

class ProgressLine : public pc::MachineListener {
 public:
  using Clock = std::chrono::steady_clock;

  // `written` says what the outputs hold so far; it is asked on the machine thread.
  ProgressLine(const pc::Machine& machine, std::function<std::string()> written, std::FILE* terminal = stderr);
  // Whether standard error is a terminal: scripts and logs get no progress line.
  static bool wanted();

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  void on_show_event(const pc::ShowEvent& event) override { position_.follow(event); }
  // Writes the line once more as the run ended, and ends it.
  void finish();

 private:
  void show(Clock::time_point now);

  const pc::Machine& machine_;
  std::function<std::string()> written_;
  std::FILE* terminal_;
  ShowPosition position_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point shown_{};
  bool shown_once_ = false;
};

}  // namespace host
