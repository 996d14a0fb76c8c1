// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound files a run writes as it goes, whichever host runs it: --wav records the run's music at the
// chip's own 49,716 Hz, --dro and --vgm keep its register writes. Each is written aside as the run goes
// and put in place when it ends.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/opl_stream.h"
#include "audio/wav_writer.h"
#include "host/options.h"
#include "host/run_sound.h"
#include "pc/machine.h"

namespace host {

class AudioFiles final : public pc::MachineListener, private audio::SampleSink {
 public:
  // Throws SetupError when a file cannot be made (its folder is not there, or not writable), or when
  // --duration asks for more sound than a WAV file holds. The WAV file takes its samples from `sound`.
  AudioFiles(const Options& options, pc::Machine& machine, RunSound& sound);
  bool empty() const { return files_.empty() && !wav_; }

  // A failed write stops the run; finish() reports it.
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Completes every file for a run that ended at `end` (the sound must be rendered up to there) and
  // puts them in place, none after a failure; the first failure, as a sentence, if any.
  std::optional<std::string> finish(pc::VirtualTime end);
  // The write that failed during the run, if one did.
  const std::optional<std::string>& error() const { return error_; }
  uint64_t bytes_written() const;

 private:
  void add_samples(std::span<const float> samples) override;
  void failed(const std::exception& e);

  pc::Machine& machine_;
  std::unique_ptr<audio::WavWriter> wav_;
  std::vector<std::unique_ptr<audio::OplFile>> files_;
  std::optional<std::string> error_;
};

}  // namespace host
