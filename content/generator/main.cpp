// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo-content: makes one member of the default show from the renders and texts.
//
//   hdemo-content MEMBER OUTPUT --renders LIST --texts FOLDER [--depfile FILE]
//
// LIST names the renders (one line each: NAME FILE WIDTH HEIGHT [KEY=RRGGBB]). The depfile lists every
// file the member was made from, for the build to remake it when one of them changes.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "io/atomic_file.h"
#include "members.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: hdemo-content MEMBER OUTPUT --renders LIST --texts FOLDER [--depfile FILE]\n");
  return 2;
}

std::string escaped_for_depfile(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '$') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string member = argv[1];
  const std::string output = argv[2];
  std::string renders, texts, depfile;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return usage();
    if (option == "--renders") {
      renders = argv[++i];
    } else if (option == "--texts") {
      texts = argv[++i];
    } else if (option == "--depfile") {
      depfile = argv[++i];
    } else {
      return usage();
    }
  }
  if (renders.empty() || texts.empty()) return usage();
  try {
    content::Sources sources(renders, texts);
    const std::vector<uint8_t> bytes = content::make_member(member, sources);
    io::write_file_atomically(output, bytes);
    if (!depfile.empty()) {
      std::ofstream out(depfile);
      out << escaped_for_depfile(output) << ":";
      for (const auto& file : sources.files_read()) out << " \\\n  " << escaped_for_depfile(file.string());
      out << "\n";
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hdemo-content %s: %s\n", member.c_str(), e.what());
    return 1;
  }
  return 0;
}
