// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the hdemo-tool commands share: their errors and exit statuses, option parsing, --help, and reading
// and writing files.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/pp20/pp20_presets.h"
#include "tools/input_kinds.h"

namespace tools::cli {

inline constexpr int EXIT_BAD_INPUT = 1;
inline constexpr int EXIT_USAGE = 2;

// The command line is wrong: exit status 2, with the command's usage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Args = std::span<const std::string>;

struct Parsed {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  // options with a value, "--name VALUE" or "--name=VALUE"
  std::set<std::string> flags;                // options without one
  bool has(const std::string& name) const { return values.count(name) || flags.count(name); }
  std::string value_or(const std::string& name, const std::string& fallback) const;
  // The option as a whole number in [low, high], or `fallback` when absent; UsageError otherwise.
  long number_or(const std::string& name, long fallback, long low, long high) const;
};

// Splits args by the options the command knows; throws UsageError for an unknown option, a missing
// value, or a positional count outside [min_positional, max_positional].
Parsed parse(Args args, const std::set<std::string>& value_options, const std::set<std::string>& flag_options,
             std::size_t min_positional, std::size_t max_positional);

struct Subcommand {
  const char* name;
  const char* usage;  // the arguments, e.g. "ARCHIVE FOLDER"
  const char* help;   // what it does, with its options
  int (*run)(Args args);
  bool takes_preset = false;  // the help then ends with that of --preset
};

// Runs the subcommand args[0] names, or prints the group's help. Every UsageError inside becomes exit
// status 2 with the subcommand's usage; every other error exit status 1 with its message (a filesystem
// error as its file and reason).
int dispatch(const char* group, const char* summary, std::span<const Subcommand> subcommands, Args args);

// True when the args ask for help (-h or --help anywhere).
bool wants_help(Args args);

// Text for a message: control bytes (C0, DEL and the C1 controls of UTF-8) shown as \xNN, so that no
// file name or text quoted from a file can move the cursor, clear the screen or end the message early.
std::string printable(std::string_view text);
// Creates the folder and those above it when missing; throws std::runtime_error naming it when it cannot.
void make_folder(const std::filesystem::path& folder);
// Writes a whole file aside and renames it into place.
void write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// Refuses (UsageError) an empty output name, and writing `output` over one of `inputs`; called before the
// work, so that a wrong command line costs nothing.
void check_output(const std::filesystem::path& output, std::span<const std::filesystem::path> inputs);

// --preset NAME: one of the five presets, or "auto" (the default: none, so every preset is tried).
std::optional<formats::Pp20Preset> preset_option(const Parsed& parsed);
inline constexpr const char* PRESET_HELP =
    "  --preset NAME   fast, mediocre, good, very-good, best, or auto (the default), which tries them all\n"
    "                  and keeps the smallest";

}  // namespace tools::cli
