// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The members of the archive the show reads, one row each: the name it asks for, the loader that reads
// it and the form it expects the member's pixels to have. The scenes, the song selection, `archive check`
// and the content generator all take member names from here, so that each is written once. A new
// requirement on a member is a new field of ShowMember (with a default, so that rows stay short).
#include <cstdint>
#include <string_view>

enum class MemberLoader : uint8_t {
  PACKED_ASSET,  // load_packed_asset: a PP20 stream, decrunched into load_buffer
  RAW_PICTURE,   // load_raw_picture: 64000 pixels, 2 bytes no one reads, a 768-byte palette
  SLOT1,         // load_into_slot1, then decode_slot1_frame: an NVF container
  SLOT2,         // load_into_slot2, then decode_slot2_frame: an NVF container
  SONG,          // load_song_file: an AWS song, of which 16000 bytes are read
};

// What the show makes of the member's picture: its size in pixels and the colours of the palette stored
// with it. 0 where the member itself says (the frames of an NVF container) or the show fixes nothing.
struct MemberForm {
  int16_t width = 0;
  int16_t height = 0;
  int16_t colours = 0;
};

// A raw or a packed picture holds its pixels, then 2 bytes that no one reads, then its palette.
inline constexpr uint16_t PALETTE_GAP_BYTES = 2;
// Where such a picture of this form keeps its palette, from its first pixel.
constexpr uint32_t picture_palette_offset(MemberForm form) {
  return uint32_t{static_cast<uint16_t>(form.width)} * static_cast<uint16_t>(form.height) + PALETTE_GAP_BYTES;
}
// The bytes of the palette the member brings: 3 for each of its colours.
constexpr uint16_t palette_bytes(MemberForm form) { return static_cast<uint16_t>(3 * form.colours); }

enum ShowMemberId : uint8_t {
  MEMBER_QOR_LOGO,
  // The twelve hero portraits, by hero number: MEMBER_DHEXE + n is hero n.
  MEMBER_DHEXE,
  MEMBER_DDRUIDE,
  MEMBER_DJAEGER,
  MEMBER_DGAUKLER,
  MEMBER_DSTREUNE,
  MEMBER_DKRIEGER,
  MEMBER_DZWERG,
  MEMBER_DTHORWAL,
  MEMBER_DFELF,
  MEMBER_DWELF,
  MEMBER_DAELF,
  MEMBER_DMAGIER,
  MEMBER_OKUART,
  MEMBER_MAP1,
  MEMBER_STADT,
  MEMBER_DUNG1,
  MEMBER_FIGHT1,
  MEMBER_UMSETZ,
  MEMBER_TITEL,
  MEMBER_MEHR,
  MEMBER_FACE,
  MEMBER_MILLION,
  MEMBER_SLOGANS,
  MEMBER_LIEFER2,
  MEMBER_LDUNG,
  MEMBER_MAP2,
  MEMBER_STADT2,
  MEMBER_DUNGPICS,
  MEMBER_DIALOG,
  MEMBER_FIGHT2,
  MEMBER_ORDER2,
  MEMBER_KALBORN,
  MEMBER_SONGTIT,
  MEMBER_SONGLOC1,
  MEMBER_SONGLOC2,
  SHOW_MEMBER_COUNT,
};

// The frames of an NVF container that scenes show, and the room each is drawn in: frames 0 to count - 1,
// each at most room_width x room_height (the screen for a centred page, rows 152 to 199 for the title
// line). A count of 0 sets no limit. The room bounds each frame, where MemberForm's size is a picture's own.
struct MemberFrames {
  int16_t count = 0;
  int16_t room_width = 0;
  int16_t room_height = 0;
};

struct ShowMember {
  ShowMemberId id;
  const char* name;
  MemberLoader loader;
  MemberForm form = {};
  MemberFrames frames = {};
};

inline constexpr MemberForm PORTRAIT{128, 184, 32};
inline constexpr MemberForm FULL_SCREEN{320, 200, 256};
// A container's palette at the end of the member: the scene reads that many colours from there.
constexpr MemberForm palette_of(int16_t colours) { return {0, 0, colours}; }
inline constexpr MemberFrames ONE_PAGE{1, 320, 200};

inline constexpr ShowMember SHOW_MEMBERS[SHOW_MEMBER_COUNT] = {
    {MEMBER_QOR_LOGO, "QOR_LOGO.PP", MemberLoader::PACKED_ASSET, {320, 140, 256}},
    {MEMBER_DHEXE, "DHEXE.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DDRUIDE, "DDRUIDE.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DJAEGER, "DJAEGER.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DGAUKLER, "DGAUKLER.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DSTREUNE, "DSTREUNE.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DKRIEGER, "DKRIEGER.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DZWERG, "DZWERG.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DTHORWAL, "DTHORWAL.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DFELF, "DFELF.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DWELF, "DWELF.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DAELF, "DAELF.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_DMAGIER, "DMAGIER.DAT", MemberLoader::PACKED_ASSET, PORTRAIT},
    {MEMBER_OKUART, "OKUART.NVF", MemberLoader::RAW_PICTURE, FULL_SCREEN},
    {MEMBER_MAP1, "MAP1.NVF", MemberLoader::RAW_PICTURE, FULL_SCREEN},
    {MEMBER_STADT, "STADT.NVF", MemberLoader::RAW_PICTURE, FULL_SCREEN},
    {MEMBER_DUNG1, "DUNG1.NVF", MemberLoader::RAW_PICTURE, FULL_SCREEN},
    {MEMBER_FIGHT1, "FIGHT1.NVF", MemberLoader::RAW_PICTURE, FULL_SCREEN},
    {MEMBER_UMSETZ, "UMSETZ.NVF", MemberLoader::SLOT1, palette_of(32), ONE_PAGE},
    {MEMBER_TITEL, "TITEL.NVF", MemberLoader::SLOT1, palette_of(32), {1, 320, 48}},
    {MEMBER_MEHR, "MEHR.NVF", MemberLoader::SLOT1, palette_of(32), ONE_PAGE},
    {MEMBER_FACE, "FACE.NVF", MemberLoader::SLOT1, palette_of(64), ONE_PAGE},
    {MEMBER_MILLION, "MILLION.NVF", MemberLoader::SLOT1, palette_of(16), ONE_PAGE},
    // Each slogan within the column beside its portrait: 172 x 170 for an even hero, 140 x 170 for an odd one.
    {MEMBER_SLOGANS, "SLOGANS.NVF", MemberLoader::SLOT2, {}, {12, 172, 170}},
    {MEMBER_LIEFER2, "LIEFER2.NVF", MemberLoader::SLOT2, palette_of(16), {2, 320, 200}},
    {MEMBER_LDUNG, "LDUNG.NVF", MemberLoader::SLOT2, palette_of(32), {5, 320, 200}},
    // The overlays and the dialogue pictures within the screen from their places (assets/member_placements.h).
    {MEMBER_MAP2, "MAP2.NVF", MemberLoader::SLOT2, {}, {4, 270, 170}},
    {MEMBER_STADT2, "STADT2.NVF", MemberLoader::SLOT2, {}, {3, 211, 138}},
    {MEMBER_DUNGPICS, "DUNGPICS.NVF", MemberLoader::SLOT2, {}, {3, 211, 138}},
    {MEMBER_DIALOG, "DIALOG.NVF", MemberLoader::SLOT2, palette_of(256), {3, 320, 170}},
    // Each figure is read as 58 x 58 pixels, whatever its size.
    {MEMBER_FIGHT2, "FIGHT2.NVF", MemberLoader::SLOT2, {}, {4, 58, 58}},
    {MEMBER_ORDER2, "ORDER2.NVF", MemberLoader::SLOT2, palette_of(32), {3, 320, 200}},
    {MEMBER_KALBORN, "KALBORN.NVF", MemberLoader::SLOT2, palette_of(256), {3, 320, 200}},
    {MEMBER_SONGTIT, "SONGTIT.AWS", MemberLoader::SONG},
    {MEMBER_SONGLOC1, "SONGLOC1.AWS", MemberLoader::SONG},
    {MEMBER_SONGLOC2, "SONGLOC2.AWS", MemberLoader::SONG},
};

// Row i describes member i, so that SHOW_MEMBERS[id] is the row of id.
consteval bool rows_in_id_order() {
  for (int i = 0; i < SHOW_MEMBER_COUNT; ++i) {
    if (SHOW_MEMBERS[i].id != i) return false;
  }
  return true;
}
static_assert(rows_in_id_order(), "SHOW_MEMBERS must list the members in the order of ShowMemberId");

// load_raw_picture reads a whole screen of pixels and a whole palette, whichever raw picture it is.
consteval bool raw_pictures_fill_the_screen() {
  for (const ShowMember& member : SHOW_MEMBERS) {
    if (member.loader != MemberLoader::RAW_PICTURE) continue;
    const MemberForm form = member.form;
    if (form.width != FULL_SCREEN.width || form.height != FULL_SCREEN.height || form.colours != FULL_SCREEN.colours)
      return false;
  }
  return true;
}
static_assert(raw_pictures_fill_the_screen(), "a raw picture's row must have the FULL_SCREEN form");

inline constexpr const char* member_name(ShowMemberId id) { return SHOW_MEMBERS[id].name; }

// The row of the member the show reads under this name, or nullptr for a name it never asks for.
const ShowMember* find_show_member(std::string_view name);
