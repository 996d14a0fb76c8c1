// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/archive_sheet.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "formats/archive/shown_pictures.h"
#include "io/atomic_file.h"
#include "io/png_image.h"
#include "tools/sheet_font.h"

namespace tools {
namespace {

// Places the frames in rows first, which settles the sheet's height, then allocates the pixels
// once, fills them with the background and draws each label and frame at its stored place. Palette
// indexes turn into RGB through the frame's own colour table while drawing. The sheet is encoded
// by libpng into memory and written to disk only when that has succeeded, so an encoding error
// leaves the output path untouched.
constexpr int SHEET_WIDTH = 1312;  // four full-screen pictures side by side with their gaps
constexpr int GAP = 8;
constexpr int LABEL_HEIGHT = SHEET_GLYPH_HEIGHT + 4;
constexpr uint8_t BACKGROUND[3] = {72, 72, 80};  // a neutral grey that sets off black and colour alike
constexpr uint8_t LABEL_INK[3] = {255, 255, 255};

// Points into the frames vector of contact_sheet, which must stay alive and unchanged while this
// is in use.
struct Placed {
  const formats::ShownFrame* frame;
  int x, y;
};

void put_pixel(SheetPicture& sheet, int x, int y, const uint8_t* rgb) {
  // Clipping matters for a frame or label wider than the sheet: its right-hand part is dropped
  // instead of running on into the next pixel row.
  if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return;
  std::copy_n(rgb, 3, sheet.rgb.begin() + 3 * (static_cast<size_t>(y) * sheet.width + x));
}

void put_text(SheetPicture& sheet, int x, int y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = sheet_glyph(text[i]);
    for (int r = 0; r < SHEET_GLYPH_HEIGHT; ++r) {
      for (int c = 0; c < SHEET_GLYPH_WIDTH; ++c) {
        // Column c tests bit 4 - c, so column 0 is 0x10 and column 2 is 0x04.
        if (rows[r] & (0x10 >> c))
          put_pixel(sheet, x + static_cast<int>(i) * SHEET_GLYPH_ADVANCE + c, y + r, LABEL_INK);
      }
    }
  }
}

std::string label_of(const formats::ShownFrame& f) {
  char size[32];
  std::snprintf(size, sizeof size, " %dX%d", f.width, f.height);
  return f.member + " " + std::to_string(f.frame) + size;
}

}  // namespace

SheetPicture contact_sheet(const std::vector<formats::ArchiveMember>& members) {
  const std::vector<formats::ShownFrame> frames = formats::shown_frames(members);
  // Rows are filled left to right; a frame that does not fit the rest of a row starts the next one.
  std::vector<Placed> placed;
  int x = GAP, y = GAP, row_height = 0;
  for (const formats::ShownFrame& f : frames) {
    // A cell is as wide as the wider of picture and label, so a long label over a narrow frame
    // cannot run into its neighbour.
    const int w = std::max(f.width, sheet_text_width(label_of(f))), h = f.height + LABEL_HEIGHT;
    // Without x > GAP, an oversized frame already first in its row would leave an empty row above
    // it. With w = 400, frames start at 8, 416 and 824; the next would need 1232 + 400 + 8 = 1640,
    // so it wraps.
    if (x + w + GAP > SHEET_WIDTH && x > GAP) {
      x = GAP;
      y += row_height + GAP;
      row_height = 0;
    }
    placed.push_back({&f, x, y});
    x += w + GAP;
    row_height = std::max(row_height, h);
  }
  SheetPicture sheet;
  sheet.width = SHEET_WIDTH;
  // y is still the top of the last row here. With no frames the height is 8 + 0 + 8 = 16.
  sheet.height = y + row_height + GAP;
  sheet.rgb.resize(static_cast<size_t>(sheet.width) * sheet.height * 3);
  for (size_t i = 0; i < sheet.rgb.size(); ++i) sheet.rgb[i] = BACKGROUND[i % 3];
  for (const Placed& p : placed) {
    const formats::ShownFrame& f = *p.frame;
    put_text(sheet, p.x, p.y, label_of(f));
    for (int j = 0; j < f.height; ++j) {
      for (int i = 0; i < f.width; ++i) {
        // Each pixel selects a 3-byte colour entry: index 5 starts at byte 15 of the table.
        const uint8_t* dac = f.dac.data() + 3 * f.pixels[static_cast<size_t>(j) * f.width + i];
        const uint8_t rgb[3] = {io::widen_dac_component(dac[0]), io::widen_dac_component(dac[1]),
                                io::widen_dac_component(dac[2])};
        put_pixel(sheet, p.x + i, p.y + LABEL_HEIGHT + j, rgb);
      }
    }
  }
  return sheet;
}

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// libpng requires that an error handler does not return; this jumps back to the setjmp in
// write_sheet_png.
void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

void write_sheet_png(const std::filesystem::path& path, const SheetPicture& sheet) {
  std::vector<uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers both failed allocations, and a jump from on_png_error makes setjmp return
  // 1. Neither pointer is assigned after setjmp, so both are still valid for the cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error(path.string() + ": cannot encode the contact sheet as PNG");
  }
  png_set_write_fn(png, &bytes, append_bytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(sheet.width), static_cast<png_uint_32>(sheet.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < sheet.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(sheet.rgb.data() + static_cast<size_t>(y) * sheet.width * 3));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  io::write_file_atomically(path, bytes);
}

}  // namespace tools
