// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps that the scenes share: centring a frame, a centred or a full-screen picture brought in by a
// dissolve and held, a container's frames shown in turn, palette fades over the first 32 colours, the
// capture of the screen and the display reset that ends most scenes; and the palettes the fades work on.
#include <cstdint>

#include "assets/loaders.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "vga/dissolve.h"
#include "vga/palette.h"

inline constexpr int FADE_PALETTE_ENTRIES = 256;
inline constexpr int FADE_TARGET_ENTRIES = 32;
inline constexpr int FADE_RETRACES = 32;

// The palette that fades move and upload (a fade moves its first 32 entries), and the palette a fade
// moves toward in scenes that copy their target out of the load buffer.
extern RgbTriple fade_palette[FADE_PALETTE_ENTRIES];
extern RgbTriple fade_target[FADE_TARGET_ENTRIES];

// Where a w x h frame is put to be centred on the 320 x 200 screen: each half of the room left over,
// truncated toward zero (negative for a frame larger than the screen).
struct Centring {
  int16_t x;
  int16_t y;
};
Centring centring(int16_t width, int16_t height);
// The same as one byte offset into a frame: y * 320 + x.
int32_t centre_offset(int16_t width, int16_t height);

// Blits the frame last decoded (picture_buffer, frame_width x frame_height) centred into the 320 x 200
// frame in BLIT_COPY. A frame that fits gives the pixels of a blit at frame + centre_offset; a larger one
// shows its centre, cut to the frame.
void blit_centred_frame(uint8_t* frame);
// Blits the frame last decoded in BLIT_COPY with its top left corner at (x, y) of the 320 x 200 frame,
// cut to that frame.
void blit_decoded_frame_at(uint8_t* frame, int16_t x, int16_t y);

// Loads the file into the slot, decodes the frame numbered `frame` from it, clears work_buffer and blits
// the frame centred into it, sets DAC entries 0 to colours - 1 from the last 3 x colours bytes of the
// file, dissolves work_buffer onto the screen and holds it for `hold` hold units. A frame that cannot be
// decoded is not drawn; the rest runs.
void show_centred_picture(const char* file, LoadSlot slot, int16_t frame, uint16_t colours, int16_t hold);
// Loads the raw picture, sets all 256 DAC entries from its palette at load_buffer + 2, dissolves
// picture_buffer onto the screen and holds it for `hold` hold units.
void show_full_screen_picture(const char* file, int16_t hold);

// Frames 0 to count - 1 of the container in slot 2, in turn: for frame n, set_up(n) readies work_buffer,
// the frame is decoded and, when it decodes, blitted into work_buffer with its top left corner at
// place(n), which is asked after the decode so that it may read the frame's size; then work_buffer is
// dissolved onto the screen and held for `hold` hold units. Stops after the frame during which ESC was
// read.
template <typename Place, typename SetUp = void (*)(int16_t)>
void show_frames_in_turn(
    int count, int16_t hold, Place place, SetUp set_up = [](int16_t) {}) {
  for (int16_t n = 0; n < count; ++n) {
    set_up(n);
    if (decode_slot2_frame(n)) {
      const auto at = place(n);
      blit_decoded_frame_at(work_buffer, at.x, at.y);
    }
    dissolve_to_screen(work_buffer);
    wait_holds(hold);
    if (abort_requested) break;
  }
}

// 32 retraces, each two palette steps of fade_palette toward the 96 target bytes, an upload of entries 0
// to 31 and a retrace wait: any start reaches any target of 6-bit components. A scene whose picture
// changes with the fade passes before_step, which runs at the head of each iteration with its number,
// 0 to 31.
using FadeStepHook = void (*)(int16_t step);
void fade_palette_in(const uint8_t* target, FadeStepHook before_step = nullptr);
void fade_palette_in(const RgbTriple* target, FadeStepHook before_step = nullptr);
// Sets the 96 target bytes to 0 where they are (in the load buffer too), then fades toward them.
void fade_palette_out(uint8_t* target);
void fade_palette_out(RgbTriple* target);

// Copies the 64000 bytes of the screen into work_buffer.
void capture_screen();
// Selects mode 13h again: the screen turns to colour 0 and the DAC holds the BIOS default palette.
void end_scene();
