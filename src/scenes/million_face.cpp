// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/million_face.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "assets/loaders.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "music/song_selection.h"
#include "scenes/scene_blocks.h"
#include "vga/dissolve.h"
#include "vga/frame_blocks.h"
#include "vga/palette.h"

namespace {

constexpr int16_t PAGE_HOLD = 10;
constexpr MemberForm FACE = SHOW_MEMBERS[MEMBER_FACE].form;

// The million page stores the targets of only its first 16 colours, in the last 48 bytes of the file;
// the fade runs over 32. The 48 bytes after the file are cleared, so that colours 16 to 31 fade toward
// black instead of toward whatever an earlier load left there.
constexpr uint16_t MILLION_STORED_BYTES = palette_bytes(SHOW_MEMBERS[MEMBER_MILLION].form);
constexpr uint16_t FADE_BYTES = FADE_TARGET_ENTRIES * 3;
static_assert(MILLION_STORED_BYTES <= FADE_BYTES);

}  // namespace

int16_t scene_million() {
  const uint16_t length = load_into_slot1(member_name(MEMBER_MILLION));
  const bool decoded = decode_slot1_frame(0);
  std::memset(load_buffer + length, 0, FADE_BYTES - MILLION_STORED_BYTES);
  uint8_t* target = member_bytes_from_end(LoadSlot::ONE, MILLION_STORED_BYTES, FADE_BYTES);
  clear_frame(work_buffer);
  if (decoded) blit_centred_frame(work_buffer);
  std::fill(std::begin(fade_palette), std::end(fade_palette), RgbTriple{});
  set_dac_block(fade_palette, 0, FADE_TARGET_ENTRIES);
  // The page replaces what the screen shows in one copy, while its colours are black.
  copy_frame(screen, work_buffer);
  fade_palette_in(target);
  wait_holds(PAGE_HOLD);
  fade_palette_out(target);
  end_scene();
  return abort_requested;
}

// The song changes first, while the screen is still blank from the scene before. The picture sits in the
// top left corner and is dissolved away at the end, leaving a blank screen and its 64 colours.
int16_t scene_face() {
  change_song(FACE_SONG.file_index, FACE_SONG.song_number);
  load_into_slot1(member_name(MEMBER_FACE));
  const bool decoded = decode_slot1_frame(0);
  clear_frame(work_buffer);
  if (decoded) blit_decoded_frame_at(work_buffer, 0, 0);
  set_dac_block(member_tail(LoadSlot::ONE, palette_bytes(FACE)), 0, FACE.colours);
  dissolve_to_screen(work_buffer);
  wait_holds(PAGE_HOLD);
  clear_frame(work_buffer);
  dissolve_to_screen(work_buffer);
  return abort_requested;
}
