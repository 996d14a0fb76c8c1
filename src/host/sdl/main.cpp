// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo: the picture show in a window, or headless into files.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "host/archive_source.h"
#include "host/headless_host.h"
#include "host/options.h"
#include "host/sdl/realtime_host.h"
#include "host/setup_error.h"
#include "io/standard_streams.h"

namespace {

// Help and version are written whole or the run fails with a sentence: a full disk or a closed standard
// output must not pass for a text printed.
int print_to_standard_output(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  const std::string fault = io::standard_output_fault();
  if (fault.empty()) return 0;
  std::cerr << "hdemo: cannot write to standard output: " << fault << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!io::keep_standard_streams_open()) {
    std::cerr << "hdemo: cannot open /dev/null in place of a closed standard stream\n";
    return 1;
  }
  host::Options options;
  try {
    options = host::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const host::UsageError& e) {
    std::cerr << "hdemo: " << e.what() << " (see hdemo --help)\n";
    return 2;
  }
  if (options.help) {
    return print_to_standard_output(host::usage_text() + "Here, without ARCHIVE, it plays " + host::archive_in() +
                                    ".\n");
  }
  if (options.version) return print_to_standard_output(host::version_text());
  try {
    host::ShowArchive archive = host::find_show_archive(options.archive);
    if (!archive.passed_over.empty()) std::cerr << "hdemo: " << archive.passed_over << "\n";
    if (!archive.not_an_archive.empty()) std::cerr << "hdemo: " << archive.not_an_archive << "\n";
    return options.headless ? host::run_headless(options, archive) : host::run_realtime(options, archive);
  } catch (const host::SetupError& e) {
    std::cerr << "hdemo: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "hdemo: " << e.what() << "\n";
    return 1;
  }
}
