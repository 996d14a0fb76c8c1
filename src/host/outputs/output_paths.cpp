// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/output_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/setup_error.h"

namespace host {
namespace {

struct NamedOutput {
  const char* option;
  std::filesystem::path path;
};

// The same file, whatever the paths: the same file on disk where both exist, else the same place once
// made absolute and their links followed.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (a == "-" || b == "-") return a == b;
  if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
    return std::filesystem::equivalent(a, b, error);
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

// Only a file that the output would replace (or create) clashes: a device takes any number of writers.
bool replaced(const std::filesystem::path& path) {
  struct stat existing = {};
  return path == "-" || stat(path.c_str(), &existing) != 0 || S_ISREG(existing.st_mode);
}

}  // namespace

void refuse_clashing_outputs(const Options& options, const ShowArchive& archive) {
  std::vector<NamedOutput> outputs;
  auto add = [&outputs](const char* option, const std::optional<std::filesystem::path>& path) {
    if (path) outputs.push_back({option, *path});
  };
  add("--wav", options.wav_file);
  add("--dro", options.dro_file);
  add("--vgm", options.vgm_file);
  add("--trace", options.trace_file);
  add("--video", options.video_file);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedOutput& output = outputs[i];
    if (!archive.built_in && same_file(output.path, archive.origin))
      throw SetupError(std::string(output.option) + " " + output.path.string() + " is the archive being played (" +
                       archive.origin + "); choose another file");
    if (options.frames_dir && same_file(output.path, *options.frames_dir))
      throw SetupError(std::string(output.option) + " " + output.path.string() +
                       " is the folder for frames; give it a file of its own");
    if (!replaced(output.path)) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (same_file(outputs[j].path, output.path))
        throw SetupError(std::string(outputs[j].option) + " and " + output.option + " both write " +
                         output.path.string() + "; give each output a file of its own");
    }
  }
}

}  // namespace host
