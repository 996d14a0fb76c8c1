// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files a run writes as the show goes on, whichever host runs it.
#include <memory>
#include <optional>
#include <string>

#include "host/archive_source.h"
#include "host/listener_fanout.h"
#include "host/options.h"
#include "host/outputs/audio_files.h"
#include "host/outputs/frame_writer.h"
#include "host/outputs/trace_file.h"
#include "host/outputs/video_recording.h"
#include "host/run_sound.h"
#include "pc/machine.h"

namespace host {

class RunOutputs {
 public:
  // Throws SetupError when an output cannot be opened.
  RunOutputs(const Options& options, pc::Machine& machine, const ShowArchive& archive);

  // The run's one emulation of the music; a device that plays it adds itself as a sink.
  RunSound& sound() { return sound_; }
  void attach(ListenerFanout& fanout);
  // Writes the frames still waiting and completes the files that are put in place at the end (sound
  // files, video, trace), for a run that ended at `end`. Nothing is put in place when an output failed
  // or `run_failed`: the files already there stay as they were.
  void finish(pc::VirtualTime end, bool run_failed = false);
  // The moment the run ended, as finish() was told.
  pc::VirtualTime ended_at() const { return ended_at_; }
  // What went wrong with an output (which stopped the run then, or made it fail at the end), if anything.
  std::optional<std::string> error() const;
  // What has been written so far, in a few words ("1650 frames, video 1650 frames, sound 4.1 MB").
  std::string written() const;

 private:
  RunSound sound_;
  std::unique_ptr<TraceFile> trace_;
  std::unique_ptr<FrameWriter> frames_;
  AudioFiles audio_files_;
  std::unique_ptr<VideoRecording> video_;
  std::optional<std::string> finish_error_;
  pc::VirtualTime ended_at_ = 0;
};

}  // namespace host
