// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The archive the show reads as "HDEMO.DAT": the one named on the command line, else HDEMO.DAT of the
// current folder whatever the case of its name (hdemo.dat, as DOS would find it), else the default show
// built into the program.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/setup_error.h"
#include "io/mapped_file.h"

namespace host {

struct ShowArchive {
  std::string origin;  // where the bytes came from, for messages
  bool built_in = false;
  std::vector<uint8_t> file_bytes;
  // When the built-in show plays although the folder holds a file of a similar name (hdemo.dat.bak,
  // hdemo2.dat): a sentence that says so, for the viewer who meant that file.
  std::string passed_over;
  // A file on disk, mapped: the show's reads touch only the members it plays, however large the file.
  std::shared_ptr<const io::MappedFile> mapped;
  // When the file played does not start with a directory of members, as an archive does: a sentence
  // that says so (the show plays it all the same, finding no members).
  std::string not_an_archive;

  std::span<const uint8_t> bytes() const;
};

inline constexpr const char* BUILT_IN_SHOW = "the built-in show";

ShowArchive find_show_archive(const std::optional<std::filesystem::path>& named,
                              const std::filesystem::path& folder = std::filesystem::current_path());

// Which archive a run in this folder plays when none is named: the file's name, or BUILT_IN_SHOW.
std::string archive_in(const std::filesystem::path& folder = std::filesystem::current_path());

// Maps a regular file that a DOS file could hold (below 4 GiB); throws SetupError naming it.
std::shared_ptr<const io::MappedFile> map_archive_file(const std::filesystem::path& path);

// Whether the bytes start with a directory of members: 50 entries, each a name of printable characters
// padded with zeros (or no name) and an offset past the directory and inside the file (or 0, unused),
// with at least one name.
bool starts_with_directory(std::span<const uint8_t> bytes);

}  // namespace host
