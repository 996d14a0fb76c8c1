// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures of a long realtime run, for soak tests (scripts/soak.sh), which hdemo prints at its end when
// the environment variable HDEMO_STATISTICS is set: passes completed, frames presented, audio
// underruns, how far the sound device's clock is followed, the largest gap between virtual time and the
// wall clock, at how many retraces it came to one retrace or more, what it was at the end, and how many
// emulators of the chip were made (one: the device and every file hear the same). Underruns and gaps
// count from the end of the first second: the start-up, window and audio device included, may take
// longer than that.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "pc/machine.h"
#include "pc/recorder.h"

namespace host {

class RunStatistics : public pc::MachineListener {
 public:
  using Clock = std::chrono::steady_clock;

  // What the sound output tells, when there is one: its underruns so far, and how much faster than its
  // nominal rate the device is followed (0.001: 0.1 %).
  struct SoundReadings {
    std::function<uint64_t()> underruns;
    std::function<double()> retuning;
  };

  explicit RunStatistics(SoundReadings sound = {});

  // The machine's recorder, through which the passes are counted. It is emptied at every retrace, so
  // that a run of hours holds no more than one retrace's calls.
  pc::Recorder& recorder() { return recorder_; }

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  // Seen at wall time `wall`: the retrace's own moment, for tests.
  void note_retrace(uint64_t retrace_number, Clock::time_point wall);

  uint64_t passes_completed() const { return passes_started_ > 0 ? passes_started_ - 1 : 0; }
  double largest_gap_seconds() const { return largest_gap_; }
  // One line; call once the machine thread has ended.
  std::string summary(uint64_t frames_presented) const;

 private:
  SoundReadings sound_;
  pc::Recorder recorder_;
  uint64_t passes_started_ = 0;
  bool settled_ = false;      // the first second of virtual time is over
  Clock::duration offset_{};  // wall clock minus virtual time at the end of the first second
  uint64_t underruns_at_settling_ = 0;
  double largest_gap_ = 0;
  double largest_gap_at_ = 0;  // seconds of virtual time
  uint64_t retraces_off_ = 0;  // seen a retrace or more from where the wall clock says
  double last_gap_ = 0;        // at the last retrace: what a drift of the clocks would build up
};

}  // namespace host
