// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contact sheet of an archive: every frame of every picture member at its size, in the colours it
// is shown in, each under a label with its member, frame and size, laid out in rows on one truecolour
// picture.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "formats/archive/archive_file.h"

namespace tools {

struct SheetPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel
};

SheetPicture contact_sheet(const std::vector<formats::ArchiveMember>& members);

// Writes a truecolour PNG atomically; throws std::runtime_error naming the file.
void write_sheet_png(const std::filesystem::path& path, const SheetPicture& sheet);

}  // namespace tools
