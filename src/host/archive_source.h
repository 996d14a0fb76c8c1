#pragma once
// The archive the show reads as "HDEMO.DAT": the one named on the command line, else HDEMO.DAT of the
// current folder whatever the case of its name (hdemo.dat, as DOS would find it), else the default show
// built into the program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/setup_error.h"

namespace host {

struct ShowArchive {
  std::string origin;  // where the bytes came from, for messages
  bool built_in = false;
  std::vector<uint8_t> file_bytes;
  // When the built-in show plays although the folder holds a file of a similar name (hdemo.dat.bak,
  // hdemo2.dat): a sentence that says so, for the viewer who meant that file.
  std::string passed_over;

  std::span<const uint8_t> bytes() const;
};

inline constexpr const char* BUILT_IN_SHOW = "the built-in show";

ShowArchive find_show_archive(const std::optional<std::filesystem::path>& named,
                              const std::filesystem::path& folder = std::filesystem::current_path());

// Which archive a run in this folder plays when none is named: the file's name, or BUILT_IN_SHOW.
std::string archive_in(const std::filesystem::path& folder = std::filesystem::current_path());

// Reads a whole regular file that a DOS file could hold (below 4 GiB); throws SetupError naming it.
std::vector<uint8_t> read_archive_file(const std::filesystem::path& path);

}  // namespace host
