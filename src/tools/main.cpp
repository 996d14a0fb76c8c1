// hdemo-tool: reads and writes the show's file formats, git-style: hdemo-tool GROUP COMMAND [ARGS].
#include <cstdio>
#include <string>
#include <vector>

#include "io/pending_temporaries.h"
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
    {"song", "describe AWS songs, render them to WAV, export DRO or VGM captures", tools::song_command},
};

void print_help(std::FILE* out) {
  std::fprintf(out, "usage: hdemo-tool GROUP COMMAND [ARGS]\n\nThe show's file formats.\n\ngroups:\n");
  for (const Group& g : GROUPS) std::fprintf(out, "  %-9s %s\n", g.name, g.summary);
  std::fprintf(out,
               "\n'hdemo-tool GROUP --help' lists a group's commands. Exit status: 0 done, 1 bad input, "
               "2 usage error.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // An interrupted command leaves none of the hidden files its outputs are written to.
  io::remove_temporaries_on_signals();
  const std::vector<std::string> args(argv + 1, argv + argc);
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
  std::fprintf(stderr, "hdemo-tool: unknown group \"%s\"\n\n", args[0].c_str());
  print_help(stderr);
  return tools::cli::EXIT_USAGE;
}
