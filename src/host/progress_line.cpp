// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/progress_line.h"

#include <unistd.h>

#include <utility>

#include "frame/scene_sequence.h"

namespace host {
namespace {

constexpr auto SHOW_EVERY = std::chrono::milliseconds(250);
// At about 70.086 retraces a second, 8 of them last some 114 ms. In a run at real-time speed the
// third look, at about 342 ms, is thus the first past the 250 ms limit.
constexpr uint64_t RETRACES_BETWEEN_LOOKS = 8;  // the clock is read a few hundred times a second at most

}  // namespace

std::string progress_text(const ShowPosition& position, double seconds, double speed, const std::string& written) {
  char text[160];
  // Without a step above 0 there is no scene to name, and the text is just "pass 1, 12.5 s at 3.0x
  // real time".
  if (position.step > 0) {
    std::snprintf(text, sizeof text, "pass %d, step %d of %d (%s), ", position.pass, position.step, SCENE_STEPS,
                  scene_description(position.step));
  } else {
    std::snprintf(text, sizeof text, "pass %d, ", position.pass);
  }
  char times[80];
  std::snprintf(times, sizeof times, "%.1f s at %.1fx real time", seconds, speed);
  std::string line = std::string(text) + times;
  if (!written.empty()) line += "; written: " + written;
  return line;
}

ProgressLine::ProgressLine(const pc::Machine& machine, std::function<std::string()> written, std::FILE* terminal)
    : machine_(machine), written_(std::move(written)), terminal_(terminal) {}

bool ProgressLine::wanted() { return isatty(STDERR_FILENO) == 1; }

void ProgressLine::on_retrace(uint64_t retrace_number, const pc::VgaHardware&) {
  if (retrace_number % RETRACES_BETWEEN_LOOKS != 0) return;
  const Clock::time_point now = Clock::now();
  // Until the first line is out shown_ holds no real time, so shown_once_ lets that line through
  // without a wait.
  if (shown_once_ && now - shown_ < SHOW_EVERY) return;
  show(now);
}

void ProgressLine::show(Clock::time_point now) {
  const double seconds = pc::seconds_from_units(machine_.now());
  const double wall = std::chrono::duration<double>(now - started_).count();
  // Virtual seconds over wall seconds: 30 s of show in 10 s gives 3.0x. No elapsed time gives 0
  // instead of a division by zero.
  const double speed = wall > 0 ? seconds / wall : 0;
  // Back to the line's start, the new text, and the rest of the old one cleared.
  std::fprintf(terminal_, "\r%s\033[K", progress_text(position_, seconds, speed, written_()).c_str());
  // The text has no line end, so a line-buffered stream would hold it back without the flush.
  std::fflush(terminal_);
  shown_ = now;
  shown_once_ = true;
}

void ProgressLine::finish() {
  // Skips the 250 ms limit, so the last figures appear however recent the previous line is.
  show(Clock::now());
  std::fputc('\n', terminal_);
  std::fflush(terminal_);
}

}  // namespace host
