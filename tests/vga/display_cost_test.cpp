// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "vga/blitter.h"
#include "vga/dissolve.h"
#include "vga/drawing.h"
#include "vga/frame_blocks.h"
#include "vga/image_scaler.h"
#include "vga/row_image_heap.h"
#include "vga/screen_strips.h"
#include "vga/wave_reveal.h"
#include "vga_fixture.h"

namespace {

using vga_test::Frame;

// Display memory starts as this byte everywhere but rows 0 to 49; the sources hold 1 to 127 only, so that
// every byte a routine writes (colour 0 included, and every span op) changes and can be counted.
constexpr uint8_t UNTOUCHED = 0x80;
// Cases that read the screen take their pixels from these rows, and those that also write it
// mostly draw lower down, so reading and writing do not overlap.
constexpr int SCREEN_SOURCE_ROWS = 50;

// Bytes 1 to 127, each different from the byte of another seed at the same offset.
Frame low_pattern(int seed) {
  // The remainder is 0 to 126, so adding 1 keeps clear of 0 and of UNTOUCHED. Offset 0 gives 3 for
  // seed 2 and 6 for seed 5; seeds a multiple of 127 apart would give equal frames.
  Frame frame(64000);
  for (int i = 0; i < 64000; ++i) frame[i] = static_cast<uint8_t>(1 + (i * 7 + seed) % 127);
  return frame;
}

// The fill comes first, since it covers the source rows too. Their seed 2 differs from the
// picture's 5, so a picture copied over these rows still changes each byte.
void prepare_display_memory() {
  uint8_t* memory = pc::display_memory();
  std::fill(memory, memory + pc::DISPLAY_MEMORY_BYTES, UNTOUCHED);
  const Frame top = low_pattern(2);
  std::copy(top.begin(), top.begin() + SCREEN_SOURCE_ROWS * 320, memory);
}

// Looks at the whole of display memory, beyond the 64000 visible bytes as well. It misses a byte
// rewritten with its old value and counts a byte written twice once, which is why the patterns
// differ and why a case can state rewrites.
std::size_t bytes_changed(const Frame& before) {
  std::size_t changed = 0;
  for (int i = 0; i < pc::DISPLAY_MEMORY_BYTES; ++i) changed += pc::display_memory()[i] != before[i];
  return changed;
}

// Lays row images over ordinary buffers and over display memory, so that the image routines can be
// measured on both. The images and the cases keep pointers into the frames, which therefore must
// not be resized.
class DisplayCost : public vga_test::VgaTest {
 protected:
  DisplayCost() {
    gfx_set_mode(MODE_VGA_320X200);
    // No timer tick may add its handler's port time to what is measured.
    machine_.disable_interrupts();
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(map_row_image(&picture_image, 60, 40, picture.data()));
    EXPECT_TRUE(map_row_image(&work_image, 60, 40, work.data()));
    EXPECT_TRUE(map_row_image(&over_screen, 320, 200, pc::display_memory()));
    EXPECT_TRUE(map_row_image(&screen_top, 100, SCREEN_SOURCE_ROWS, pc::display_memory()));
    // Begins at row 100, well below the rows of screen_top, so the scaler does not overwrite what
    // it still has to read.
    EXPECT_TRUE(map_row_image(&screen_lower, 150, 60, pc::display_memory() + 100 * 320));
  }
  // Only the row tables are given back; the pixels belong to the frames and to display memory.
  ~DisplayCost() override {
    for (RowImage* image : {&picture_image, &work_image, &over_screen, &screen_top, &screen_lower})
      free_row_table(image);
  }

  // Fills the global parameters that blit, blit_within and grab_rect work from. Both corners are
  // included: 10 to 69 is 60 columns. The cast drops const for the field's type only, so a routine
  // that writes through src needs a writable buffer, as grab_rect is given.
  static void set_blit(uint8_t* dst, int16_t x0, int16_t y0, int16_t x1, int16_t y1, const uint8_t* src) {
    blit_params = BlitParams{dst, x0, y0, x1, y1, const_cast<uint8_t*>(src), 0, 0, 0, 0};
  }

  Frame picture = low_pattern(5);
  Frame work = Frame(64000, 0);
  // Zero occurs neither in the patterns nor in UNTOUCHED, so a column of zeros put on the screen
  // changes all its bytes.
  const Frame zeros = Frame(64000, 0);
  RowImage picture_image, work_image, over_screen, screen_top, screen_lower;
};

// Every routine of the layer that touches display memory costs exactly what its bytes cost: each byte
// written at the write price (the dissolve's at its own), each byte read at the read price. A routine
// that forgot to charge, or charged for the wrong memory, shows here. The wave reveal paces itself by the
// retrace and draws through copy_row.
TEST_F(DisplayCost, EveryRoutinePaysForTheDisplayBytesItWritesAndReads) {
  uint8_t* s = pc::display_memory();
  const uint8_t* p = picture.data();
  uint8_t* w = work.data();
  struct Case {
    std::string name;
    std::function<void()> run;
    std::size_t reads = 0;     // display bytes read
    std::size_t rewrites = 0;  // display bytes written more than once
    // A pointer to the member holding the price, so that a case can choose another one. With the
    // defaults a case claims to read nothing and to write no byte twice.
    pc::VirtualTime pc::WorkCosts::*write_price = &pc::WorkCosts::vram_write_per_byte;
  };
  // Bytes written are counted after the run, while bytes read leave no trace and are stated by
  // hand. The scaler's 100 * 60 is a source row of 100 bytes for each of the 60 target rows.
  const Case cases[] = {
      {"blit BLIT_COPY cut at the left edge",
       [&] {
         // Columns -10 to -1 fall off the screen, which leaves 50 columns by 40 rows, 2000 bytes
         // to pay for.
         set_blit(s, -10, 60, 49, 99, p);
         blit(BLIT_COPY);
       }},
      {"blit BLIT_BEHIND reads what it covers",
       [&] {
         // UNTOUCHED is 128, below the 200 from which this mode keeps the old pixel, so all 2400
         // covered bytes are read and also written.
         set_blit(s, 10, 60, 69, 99, p);
         blit(BLIT_BEHIND);
       },
       60 * 40},
      {"blit BLIT_TRANSPARENT",
       [&] {
         // The picture holds no zero, so no pixel is skipped; the mode tests the source and has no
         // need to read the screen.
         set_blit(s, 10, 60, 69, 99, p);
         blit(BLIT_TRANSPARENT);
       }},
      {"blit BLIT_WINDOW from the screen onto the screen",
       [&] {
         set_blit(s, 0, 100, 99, 139, s);
         blit(BLIT_WINDOW);
       },
       100 * 40},
      {"blit from the screen to a buffer",
       [&] {
         // The target is an ordinary buffer, so only the 4000 bytes read are paid for.
         set_blit(w, 0, 0, 99, 39, s);
         blit(BLIT_WINDOW);
       },
       100 * 40},
      {"blit_within cut at the bottom",
       [&] {
         // Rows 180 to 219 end at 199, so 20 rows of 60 bytes are written.
         set_blit(s, 30, 180, 89, 219, p);
         blit_within(BLIT_COPY, s);
       }},
      {"blit_rect", [&] { blit_rect(s, 5, 70, 44, 89, 0, 0, 39, 19, 40, 20, p, BLIT_COPY); }},
      {"grab_rect from the screen",
       [&] {
         // Here the copy runs from dst to src: 80 * 30 screen bytes are read, and storing them in
         // the buffer is free.
         set_blit(s, 0, 0, 79, 29, w);
         grab_rect();
       },
       80 * 30},
      {"clear_frame of the screen", [&] { clear_frame(s); }},
      {"copy_frame to the screen", [&] { copy_frame(s, p); }},
      {"copy_frame from the screen", [&] { copy_frame(w, s); }, 64000},
      {"copy_frame_column to the screen, partly outside", [&] { copy_frame_column(s, p, 190 * 320 + 3, 20); }},
      {"copy_frame_column from the screen", [&] { copy_frame_column(w, s, 7, 30); }, 30},
      {"fill_frame_rect on the screen", [&] { fill_frame_rect(s, 10, 60, 109, 79, 0); }},
      {"copy_keyed to the screen", [&] { copy_keyed(s + 60 * 320, p, 50, 20, 320, 50, 0); }},
      {"copy_keyed_mirrored to the screen", [&] { copy_keyed_mirrored(s + 60 * 320, p + 49, 50, 20, 320, 50, 0); }},
      {"copy_keyed from the screen", [&] { copy_keyed(w, s, 50, 20, 50, 320, 0); }, 50 * 20},
      {"dissolve_to_screen", [&] { dissolve_to_screen(p); }, 0, 0, &pc::WorkCosts::dissolve_pixel},
      {"fill_screen_bytes across the end of the segment", [&] { fill_screen_bytes(65000, 1000, 0); }},
      {"get_screen_row", [&] { get_screen_row(3 * 320, w); }, 320},
      {"put_screen_row", [&] { put_screen_row(60 * 320, p); }},
      {"fill_screen_strided", [&] { fill_screen_strided(60 * 320, 100, 0, 321); }},
      {"get_screen_column", [&] { get_screen_column(11, w); }, 200},
      {"put_screen_column", [&] { put_screen_column(11, zeros.data()); }},
      {"copy_row to the screen", [&] { copy_row(s + 70 * 320, p); }},
      {"copy_row from the screen", [&] { copy_row(w, s); }, 320},
      {"gfx_put_pixel", [&] { gfx_put_pixel(5, 60, 0); }},
      {"gfx_get_pixel", [&] { gfx_get_pixel(5, 5); }, 1},
      {"gfx_hline cut at the right edge", [&] { gfx_hline(300, 60, 50, 0); }},
      {"gfx_vline cut at the bottom", [&] { gfx_vline(9, 150, 80, 0); }},
      {"gfx_line", [&] { gfx_line(3, 60, 200, 130, 0); }},
      {"gfx_frame_rect draws its corners twice", [&] { gfx_frame_rect(10, 60, 40, 30, 0); }, 0, 4},
      {"gfx_fill_rect", [&] { gfx_fill_rect(10, 60, 40, 30, 0); }},
      {"gfx_clear_clip",
       [&] {
         // Rows 55 to 199 are 145 rows, 46400 bytes. The clip is global, so it is put back or the
         // later cases would be cut to it.
         gfx_set_clip(0, 55, 319, 199);
         gfx_clear_clip();
         gfx_reset_clip();
       }},
      {"gfx_put_image SPAN_COPY", [&] { gfx_put_image(&picture_image, 290, 60, SPAN_COPY); }},
      {"gfx_put_image SPAN_OR", [&] { gfx_put_image(&picture_image, 20, 60, SPAN_OR); }, 60 * 40},
      {"gfx_put_image SPAN_XOR", [&] { gfx_put_image(&picture_image, 20, 60, SPAN_XOR); }, 60 * 40},
      {"gfx_put_image SPAN_AND", [&] { gfx_put_image(&picture_image, 20, 60, SPAN_AND); }, 60 * 40},
      {"gfx_put_image SPAN_SKIP_ZERO", [&] { gfx_put_image(&picture_image, 20, 60, SPAN_SKIP_ZERO); }},
      {"gfx_put_image with an unknown op", [&] { gfx_put_image(&picture_image, 20, 60, 9); }},
      {"gfx_get_image from the screen", [&] { gfx_get_image(&work_image, 290, 0, 60, 40); }, 30 * 40},
      {"gfx_hline on an image laid over the screen",
       [&] {
         // The rows of this image are display memory, so drawing through the image routines has to
         // cost as much as drawing on the screen.
         gfx_set_target_image(&over_screen);
         gfx_hline(0, 60, 320, 0);
         gfx_reset_target();
       }},
      {"gfx_scale_image from the screen onto the screen", [&] { gfx_scale_image(&screen_top, &screen_lower); },
       100 * 60},
  };
  const pc::WorkCosts& costs = machine_.costs();
  for (const Case& c : cases) {
    // Each case starts from fresh memory, since the one before may have left the very bytes this
    // one writes. The clock is read only after that, which keeps the preparation out of the cost.
    prepare_display_memory();
    const Frame before(pc::display_memory(), pc::display_memory() + pc::DISPLAY_MEMORY_BYTES);
    const pc::VirtualTime start = machine_.now();
    c.run();
    const pc::VirtualTime cost = machine_.now() - start;
    // For blit BLIT_BEHIND this is 2400 written, so the cost must be 2400 write prices plus 2400
    // read prices, with no tolerance.
    const std::size_t written = bytes_changed(before) + c.rewrites;
    EXPECT_EQ(cost, static_cast<pc::VirtualTime>(written) * (costs.*c.write_price) +
                        static_cast<pc::VirtualTime>(c.reads) * costs.vram_read_per_byte)
        << c.name << ": " << written << " bytes written";
  }
}

// Work between off-screen buffers costs nothing, whichever routine does it; only the scaler pays for the
// main memory it moves.
TEST_F(DisplayCost, WorkOffTheScreenCostsNoDisplayTime) {
  uint8_t* w = work.data();
  const uint8_t* p = picture.data();
  struct Case {
    std::string name;
    std::function<void()> run;
    // Bytes read and written together: the scaler takes 60 * 40 in and puts 60 * 40 out, 4800 in
    // all.
    std::size_t main_memory_bytes = 0;
  };
  const Case cases[] = {
      {"blit BLIT_BEHIND",
       [&] {
         set_blit(w, 0, 0, 99, 99, p);
         blit(BLIT_BEHIND);
       }},
      {"copy_frame", [&] { copy_frame(w, p); }},
      {"copy_keyed", [&] { copy_keyed(w, p, 50, 20, 320, 50, 0); }},
      {"copy_row", [&] { copy_row(w, p); }},
      {"gfx_fill_rect on an image",
       [&] {
         gfx_set_target_image(&work_image);
         gfx_fill_rect(0, 0, 60, 40, 1);
         gfx_reset_target();
       }},
      {"gfx_scale_image", [&] { gfx_scale_image(&picture_image, &work_image); }, 2 * 60 * 40},
  };
  // With no main memory stated the expected cost is exactly 0, so any charge at all fails.
  for (const Case& c : cases) {
    const pc::VirtualTime start = machine_.now();
    c.run();
    EXPECT_EQ(machine_.now() - start,
              static_cast<pc::VirtualTime>(c.main_memory_bytes) * machine_.costs().memory_per_byte)
        << c.name;
  }
}

}  // namespace
