// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/run_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "audio/opl_chip.h"
#include "pc/virtual_time.h"

namespace host {

// Measures a run at each retrace: counts title songs from the recorder's calls, then compares the
// wall clock with virtual time. The first retrace at or past one virtual second sets the reference
// offset and underrun count; later ones update the gap figures, which summary puts into one line.
RunStatistics::RunStatistics(SoundReadings sound) : sound_(std::move(sound)) {}

void RunStatistics::on_retrace(uint64_t retrace_number, const pc::VgaHardware&) {
  note_retrace(retrace_number, Clock::now());
}

void RunStatistics::note_retrace(uint64_t retrace_number, Clock::time_point wall) {
  // Every pass starts with the title song.
  for (const pc::RecordedCall& call : recorder_.calls())
    if (call.name == "change_song" && call.args == std::vector<int64_t>{0, 0}) ++passes_started_;
  // Without this the same calls would be counted again at the next retrace.
  recorder_.clear();

  const double virtual_seconds =
      pc::seconds_from_units(static_cast<pc::VirtualTime>(retrace_number) * pc::UNITS_PER_RETRACE);
  const auto virtual_time = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(virtual_seconds));
  if (!settled_) {
    if (virtual_seconds < 1.0) return;
    settled_ = true;
    // Later gaps are measured from here: wall 105.0 s at virtual 1.0 s gives an offset of 104.0 s,
    // so wall 107.5 s at virtual 3.0 s is a gap of +0.5 s, virtual time being behind.
    offset_ = wall.time_since_epoch() - virtual_time;
    underruns_at_settling_ = sound_.underruns ? sound_.underruns() : 0;
    return;
  }
  const double gap = std::chrono::duration<double>(wall.time_since_epoch() - virtual_time - offset_).count();
  last_gap_ = gap;
  // A gap either way counts here and for the largest; last_gap_ keeps its sign.
  if (std::fabs(gap) >= pc::seconds_from_units(pc::UNITS_PER_RETRACE)) ++retraces_off_;
  if (std::fabs(gap) > largest_gap_) {
    largest_gap_ = std::fabs(gap);
    largest_gap_at_ = virtual_seconds;
  }
}

std::string RunStatistics::summary(uint64_t frames_presented) const {
  char line[512];
  const uint64_t underruns = sound_.underruns ? sound_.underruns() - underruns_at_settling_ : 0;
  char device[80] = "";
  // Without this reading the phrase stays empty; a reading of 0.001 prints as +0.1000 %.
  if (sound_.retuning)
    std::snprintf(device, sizeof device, ", the sound device's clock followed at %+.4f %%", 100 * sound_.retuning());
  std::snprintf(
      line, sizeof line,
      "hdemo statistics: %llu passes completed, %llu frames presented, %llu audio underruns after "
      "the first second%s, largest gap between virtual time and the wall clock %.4f s (at %.1f s of "
      "virtual time), %llu retraces a retrace or more off, gap at the end %.4f s, %llu emulators of the chip made",
      static_cast<unsigned long long>(passes_completed()), static_cast<unsigned long long>(frames_presented),
      static_cast<unsigned long long>(underruns), device, largest_gap_, largest_gap_at_,
      static_cast<unsigned long long>(retraces_off_), last_gap_,
      static_cast<unsigned long long>(audio::emulators_made()));
  return line;
}

}  // namespace host
