// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/audio_files.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "audio/dro_writer.h"
#include "audio/opl_clock.h"
#include "audio/vgm_writer.h"
#include "host/setup_error.h"

namespace host {
namespace {

// A folder that is not there is named as such rather than by the temporary file beside the target.
const std::filesystem::path& checked(const std::filesystem::path& file) {
  // A bare name such as "tune.wav" has an empty parent path, so the current folder "." is checked
  // for it.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // With an error code, a folder that cannot be queried counts as missing and gets the SetupError
  // below, where the other overload would throw a filesystem_error.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw SetupError("cannot write " + file.string() + ": the folder " + folder.string() + " does not exist");
  }
  return file;
}

// Known before the run: a WAV file cannot hold more than 4 GiB of samples.
void check_wav_length(const std::filesystem::path& file, const std::optional<pc::VirtualTime>& duration) {
  // Without a duration the length is not known yet, so there is nothing to compare.
  if (!duration) return;
  const auto samples = static_cast<uint64_t>(audio::first_sample_at_or_after(*duration, audio::OPL_SAMPLE_RATE));
  if (samples > audio::WavWriter::MAX_SAMPLES)
    throw SetupError("cannot write " + file.string() + ": a WAV file holds at most " +
                     std::to_string(audio::WavWriter::MAX_SAMPLES / audio::OPL_SAMPLE_RATE) +
                     " s of this sound (4 GiB), and --duration asks for more");
}

}  // namespace

AudioFiles::AudioFiles(const Options& options, pc::Machine& machine, RunSound& sound) : machine_(machine) {
  try {
    if (options.wav_file) {
      check_wav_length(*options.wav_file, options.duration);
      wav_ =
          std::make_unique<audio::WavWriter>(checked(*options.wav_file), static_cast<uint32_t>(audio::OPL_SAMPLE_RATE));
      // Registered only once wav_ exists, so a run without --wav takes no samples from the sound.
      sound.add(*this);
    }
    if (options.dro_file) files_.push_back(std::make_unique<audio::DroWriter>(checked(*options.dro_file)));
    if (options.vgm_file) files_.push_back(std::make_unique<audio::VgmWriter>(checked(*options.vgm_file)));
  } catch (const std::runtime_error& e) {
    // A SetupError already has its full sentence and passes unchanged; other runtime errors, such
    // as those of the writers, become one with the same text.
    if (dynamic_cast<const SetupError*>(&e)) throw;
    throw SetupError(e.what());
  }
}

// Keeps the first failure, since later ones often follow from it, but asks for the stop each time.
void AudioFiles::failed(const std::exception& e) {
  if (!error_) error_ = e.what();
  machine_.request_stop();
}

// A file whose write failed is dropped, and its temporary file with it; the others are completed.
void AudioFiles::on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  for (auto file = files_.begin(); file != files_.end();) {
    try {
      (*file)->write_register(time, reg, value);
      // Advances only after a successful write; on failure erase() already returns the next file.
      ++file;
    } catch (const std::exception& e) {
      failed(e);
      file = files_.erase(file);
    }
  }
}

void AudioFiles::add_samples(std::span<const float> samples) {
  // After a failed write wav_ is null while the sound may still deliver samples here; they are
  // ignored.
  if (!wav_) return;
  try {
    wav_->add_samples(samples);
  } catch (const std::exception& e) {
    failed(e);
    wav_.reset();
  }
}

std::optional<std::string> AudioFiles::finish(pc::VirtualTime end) {
  if (error_) return error_;
  try {
    if (wav_) wav_->finish();
    for (const auto& file : files_) file->finish(end);
  } catch (const std::exception& e) {
    // The order is WAV, DRO, VGM: if the DRO file throws, the WAV is already finished and the VGM
    // is not attempted.
    error_ = e.what();
  }
  return error_;
}

// Counts only files still held, so the total drops when a failed one is removed.
uint64_t AudioFiles::bytes_written() const {
  uint64_t bytes = wav_ ? wav_->bytes_written() : 0;
  for (const auto& file : files_) bytes += file->bytes_written();
  return bytes;
}

}  // namespace host
