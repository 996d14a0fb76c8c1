// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmarks' fixture archive (every member the show reads, small and quick to build) to the
// file named on the command line, for runs of hdemo by hand such as bench/realtime_pass.sh.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "show/show_archive.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_fixture_archive FILE\n";
    return 2;
  }
  const std::vector<uint8_t> bytes = scene_test::archive_of(show_test::show_members());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::cerr << "write_fixture_archive: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
