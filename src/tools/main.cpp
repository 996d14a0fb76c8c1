// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo-tool: reads and writes the show's file formats, git-style: hdemo-tool GROUP COMMAND [ARGS].
#include <cstdio>
#include <string>
#include <vector>

#include "io/pending_temporaries.h"
#include "io/standard_streams.h"
#include "tools/commands.h"

namespace {

struct Group {
  const char* name;
  const char* summary;
  int (*run)(tools::cli::Args args);
};

// One line per command group; each group lives in its own <name>_command.cpp.
constexpr Group GROUPS[] = {
    {"archive", "list, extract, build and check the demo archive (HDEMO.DAT)", tools::archive_command},
    {"pp20", "crunch, decrunch and describe PP20 streams", tools::pp20_command},
    {"nvf", "describe, extract and build NVF picture containers", tools::nvf_command},
    {"picture", "describe, extract and build raw and packed full pictures", tools::picture_command},
    {"song", "describe, compile and decompile AWS songs, render them to WAV, export DRO or VGM captures",
     tools::song_command},
};

void print_help(std::FILE* out) {
  std::fprintf(out, "usage: hdemo-tool GROUP COMMAND [ARGS]\n\nThe show's file formats.\n\ngroups:\n");
  for (const Group& g : GROUPS) std::fprintf(out, "  %-9s %s\n", g.name, g.summary);
  std::fprintf(out,
               "\n'hdemo-tool GROUP --help' lists a group's commands. Exit status: 0 done, 1 bad input, "
               "2 usage error.\n");
}

int run(const std::vector<std::string>& args) {
  if (args.empty()) {
    print_help(stderr);
    return tools::cli::EXIT_USAGE;
  }
  if (args[0] == "--help" || args[0] == "-h") {
    print_help(stdout);
    return 0;
  }
  for (const Group& g : GROUPS) {
    if (args[0] == g.name) return g.run(tools::cli::Args(args).subspan(1));
  }
  std::fprintf(stderr, "hdemo-tool: unknown group \"%s\"\n\n", tools::cli::printable(args[0]).c_str());
  print_help(stderr);
  return tools::cli::EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
  if (!io::keep_standard_streams_open()) {
    std::fputs("hdemo-tool: cannot open /dev/null in place of a closed standard stream\n", stderr);
    return tools::cli::EXIT_BAD_INPUT;
  }
  // An interrupted command leaves none of the hidden files its outputs are written to.
  io::remove_temporaries_on_signals();
  const int status = run(std::vector<std::string>(argv + 1, argv + argc));
  // Output cut short (a full disk, a closed pipe) must not pass for a listing or text written whole.
  if (const std::string fault = io::standard_output_fault(); !fault.empty()) {
    std::fprintf(stderr, "hdemo-tool: cannot write to standard output: %s\n", fault.c_str());
    return tools::cli::EXIT_BAD_INPUT;
  }
  return status;
}
