// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {
namespace {

// Binary mode keeps the bytes as they are on disk, so carriage returns reach the caller. An empty
// file gives an empty string; one that cannot be opened throws with its path.
std::string read_text_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Strips carriage returns and trailing spaces, so a line of spaces alone counts as blank. Blank
// lines stay in the result: the constructor counts them for its error messages and page() ends
// paragraphs at them.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

Sources::Sources(const std::filesystem::path& render_list, std::filesystem::path texts) : texts_(std::move(texts)) {
  int number = 0;
  for (const std::string& line : lines_of(read_text_file(render_list))) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the file, from 1.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string name, key;
    RenderEntry entry;
    std::string file;
    if (!(in >> name >> file >> entry.width >> entry.height)) {
      throw std::runtime_error(render_list.string() + ":" + std::to_string(number) +
                               ": expected NAME FILE WIDTH HEIGHT [KEY=RRGGBB]");
    }
    entry.file = file;
    if (in >> key) {
      // Ten characters are the four of "KEY=" and six digits.
      if (key.size() != 10 || key.rfind("KEY=", 0) != 0) {
        throw std::runtime_error(render_list.string() + ":" + std::to_string(number) + ": bad key \"" + key +
                                 "\", expected KEY=RRGGBB");
      }
      // KEY=FF8000 gives v = 0xFF8000, which splits into 255, 128 and 0.
      const unsigned long v = std::stoul(key.substr(4), nullptr, 16);
      entry.key = io::Rgb8{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    }
    // A name listed twice keeps its later entry.
    renders_[name] = entry;
  }
}

Picture Sources::render(const std::string& name) {
  auto found = renders_.find(name);
  if (found == renders_.end()) throw std::runtime_error("no render named " + name + " in any render folder");
  const RenderEntry& entry = found->second;
  // Noted before the read, so the file is listed even if reading it or the size check throws.
  // Repeated calls list it again.
  files_read_.push_back(entry.file);
  Picture picture = read_png(entry.file);
  if (picture.width != entry.width || picture.height != entry.height) {
    throw std::runtime_error(entry.file.string() + ": render " + name + " is " + std::to_string(picture.width) + " x " +
                             std::to_string(picture.height) + ", not the " + std::to_string(entry.width) + " x " +
                             std::to_string(entry.height) + " its list gives");
  }
  if (entry.key) key_out(picture, *entry.key, 40);
  return picture;
}

std::string Sources::text(const std::string& file) {
  files_read_.push_back(texts_ / file);
  return read_text_file(texts_ / file);
}

// Joins consecutive plain lines into one paragraph with single spaces; a blank line or a marked
// line ends it. "a", "b", "", "c" give the paragraphs "a b" and "c".
std::vector<TextBlock> Sources::page(const std::string& file) {
  std::vector<TextBlock> blocks;
  bool in_paragraph = false;
  for (const std::string& line : lines_of(text(file))) {
    if (line.empty()) {
      in_paragraph = false;
    } else if (line.rfind("## ", 0) == 0) {
      blocks.push_back({TextBlock::SUB, line.substr(3)});
      in_paragraph = false;
    } else if (line.rfind("# ", 0) == 0) {
      blocks.push_back({TextBlock::HEADING, line.substr(2)});
      in_paragraph = false;
    } else if (line.rfind("- ", 0) == 0) {
      blocks.push_back({TextBlock::ITEM, line.substr(2)});
      in_paragraph = false;
    } else if (in_paragraph) {
      // in_paragraph is true only while the last block is a paragraph, so back() exists and is the
      // one to extend.
      blocks.back().text += " " + line;
    } else {
      blocks.push_back({TextBlock::PARAGRAPH, line});
      in_paragraph = true;
    }
  }
  return blocks;
}

// Rows may differ in length, as nothing here checks the cell count.
std::vector<std::vector<std::string>> Sources::table(const std::string& file) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines_of(text(file))) {
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    for (std::string::size_type bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
      cells.push_back(line.substr(start, bar - start));
    }
    // The rest after the last bar is a cell even when empty: "a|b|" gives "a", "b" and "".
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace content
