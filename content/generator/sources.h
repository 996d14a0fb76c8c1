// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a recipe reads: renders by name (from the list the build writes: one line per render,
// "NAME FILE WIDTH HEIGHT [KEY=RRGGBB]") and text files by name. Every file read is remembered, so that
// the build can be told what the member depends on.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"

namespace content {

struct RenderEntry {
  std::filesystem::path file;
  int width = 0;
  int height = 0;
  std::optional<io::Rgb8> key;
};

// A page of text: heading lines ("# "), sub lines ("## "), list entries ("- ") and paragraphs, in order.
struct TextBlock {
  enum Kind { HEADING, SUB, ITEM, PARAGRAPH } kind;
  std::string text;
};

class Sources {
 public:
  Sources(const std::filesystem::path& render_list, std::filesystem::path texts);

  bool has_render(const std::string& name) const { return renders_.count(name) != 0; }
  // The render, keyed out when its entry has a KEY. Throws naming the render when it is missing or not
  // of its listed size.
  Picture render(const std::string& name);
  std::string text(const std::string& file);
  std::vector<TextBlock> page(const std::string& file);
  // Lines of a file split at '|'.
  std::vector<std::vector<std::string>> table(const std::string& file);
  const std::vector<std::filesystem::path>& files_read() const { return files_read_; }

 private:
  std::map<std::string, RenderEntry> renders_;
  std::filesystem::path texts_;
  std::vector<std::filesystem::path> files_read_;
};

}  // namespace content
