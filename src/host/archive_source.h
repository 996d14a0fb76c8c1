#pragma once
// The archive the show reads as "HDEMO.DAT": the one named on the command line, else HDEMO.DAT of the
// current folder, else the default show built into the program.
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

  std::span<const uint8_t> bytes() const;
};

ShowArchive find_show_archive(const std::optional<std::filesystem::path>& named,
                              const std::filesystem::path& folder = std::filesystem::current_path());

// Reads a whole regular file that a DOS file could hold (below 4 GiB); throws SetupError naming it.
std::vector<uint8_t> read_archive_file(const std::filesystem::path& path);

}  // namespace host
