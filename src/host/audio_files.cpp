#include "host/audio_files.h"

#include <exception>
#include <filesystem>

#include "host/setup_error.h"

#include "audio/dro_writer.h"
#include "audio/vgm_writer.h"
#include "audio/wav_recording.h"

namespace host {
namespace {

// The files are written at the end of the run; a folder that is not there is better known at its start.
const std::filesystem::path& checked(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw SetupError("cannot write " + file.string() + ": the folder " + folder.string() + " does not exist");
  }
  return file;
}

}  // namespace

AudioFiles::AudioFiles(const Options& options) {
  if (options.wav_file)
    files_.push_back(std::make_unique<audio::WavRecording>(checked(*options.wav_file), options.audio));
  if (options.dro_file) files_.push_back(std::make_unique<audio::DroWriter>(checked(*options.dro_file)));
  if (options.vgm_file) files_.push_back(std::make_unique<audio::VgmWriter>(checked(*options.vgm_file)));
}

std::optional<std::string> AudioFiles::finish(pc::VirtualTime end) {
  std::optional<std::string> first_error;
  for (const auto& file : files_) {
    try {
      file->finish(end);
    } catch (const std::exception& e) {
      if (!first_error) first_error = e.what();
    }
  }
  return first_error;
}

}  // namespace host
