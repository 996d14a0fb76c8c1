#include "host/audio_files.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "audio/dro_writer.h"
#include "audio/vgm_writer.h"
#include "audio/wav_recording.h"
#include "host/setup_error.h"

namespace host {
namespace {

// A folder that is not there is named as such rather than by the temporary file beside the target.
const std::filesystem::path& checked(const std::filesystem::path& file) {
  // A bare name such as out.wav has an empty parent path, which stands for the current folder.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw SetupError("cannot write " + file.string() + ": the folder " + folder.string() + " does not exist");
  }
  return file;
}

}  // namespace

AudioFiles::AudioFiles(const Options& options, pc::Machine& machine) : machine_(machine) {
  try {
    if (options.wav_file)
      files_.push_back(std::make_unique<audio::WavRecording>(checked(*options.wav_file), options.audio));
    if (options.dro_file) files_.push_back(std::make_unique<audio::DroWriter>(checked(*options.dro_file)));
    if (options.vgm_file) files_.push_back(std::make_unique<audio::VgmWriter>(checked(*options.vgm_file)));
  } catch (const std::runtime_error& e) {
    if (dynamic_cast<const SetupError*>(&e)) throw;
    throw SetupError(e.what());
  }
}

// A file whose write failed is dropped, and its temporary file with it; the others are completed.
void AudioFiles::on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  for (auto file = files_.begin(); file != files_.end();) {
    try {
      (*file)->opl_write(time, reg, value);
      ++file;
    } catch (const std::exception& e) {
      if (!error_) error_ = e.what();
      file = files_.erase(file);
      machine_.request_stop();
    }
  }
}

std::optional<std::string> AudioFiles::finish(pc::VirtualTime end) {
  for (const auto& file : files_) {
    try {
      file->finish(end);
    } catch (const std::exception& e) {
      if (!error_) error_ = e.what();
    }
  }
  return error_;
}

uint64_t AudioFiles::bytes_written() const {
  uint64_t bytes = 0;
  for (const auto& file : files_) bytes += file->bytes_written();
  return bytes;
}

}  // namespace host
