// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/loaders.h"

#include "assets/archive.h"
#include "assets/nvf.h"
#include "assets/pp20.h"
#include "assets/working_buffers.h"

uint16_t slot1_loaded = 0;
uint16_t slot2_loaded = 0;

namespace {

uint16_t load_member(const char* name, uint8_t* destination, uint16_t limit) {
  uint16_t handle = open_member(name);
  uint16_t count = read_member(handle, destination, limit);
  close_member(handle);
  return count;
}

bool decode_slot_frame(const uint8_t* slot, uint16_t loaded, int16_t n) {
  NvfRequest request{.dest = picture_buffer,
                     .source = slot,
                     .frame = n,
                     .keep_raw = 0,
                     .width_out = &frame_width,
                     .height_out = &frame_height,
                     .source_length = loaded,
                     .dest_room = FRAME_BYTES};
  if (decode_nvf_frame(request)) return true;
  // Sounder than the original: a frame that is refused or stops part-way leaves the frame size 0, where the
  // original left the size of the frame decoded before. With that stale size a scene would draw the old
  // frame's rectangle from what picture_buffer now holds: after a full-screen page, scene_titel's 320 x 200
  // at row 152 would run 48,640 bytes past the end of work_buffer.
  frame_width = 0;
  frame_height = 0;
  return false;
}

// Where member_bytes_from_end puts bytes that do not all lie inside load_buffer.
uint8_t member_tail_copy[MEMBER_TAIL_LIMIT];

}  // namespace

uint32_t load_packed_asset(const char* name) {
  uint16_t packed = load_member(name, load_buffer - BUFFER_MARGIN, MEMBER_READ_LIMIT);
  // The trailer is read before the decrunch overwrites it.
  int32_t declared = pp20_declared_length(load_buffer - BUFFER_MARGIN, packed);
  if (pp20_decrunch(load_buffer, LOAD_BUFFER_BYTES, load_buffer - BUFFER_MARGIN, packed) != Pp20Status::OK) return 0;
  return static_cast<uint32_t>(declared);
}

uint16_t load_into_slot1(const char* name) {
  slot1_loaded = load_member(name, load_buffer, SLOT1_BYTES);
  return slot1_loaded;
}

// Slot 2 ends with load_buffer, so a longer member is read only as far as the slot reaches.
uint16_t load_into_slot2(const char* name) {
  slot2_loaded = load_member(name, load_buffer + SLOT2_OFFSET, SLOT2_BYTES);
  return slot2_loaded;
}

void load_raw_picture(const char* name) {
  uint16_t handle = open_member(name);
  read_member(handle, picture_buffer, FRAME_BYTES);
  read_member(handle, load_buffer, RAW_PICTURE_TAIL);
  close_member(handle);
}

bool decode_slot1_frame(int16_t n) { return decode_slot_frame(load_buffer, slot1_loaded, n); }
bool decode_slot2_frame(int16_t n) { return decode_slot_frame(load_buffer + SLOT2_OFFSET, slot2_loaded, n); }

uint8_t* slot_start(LoadSlot slot) { return slot == LoadSlot::ONE ? load_buffer : load_buffer + SLOT2_OFFSET; }
uint16_t slot_loaded(LoadSlot slot) { return slot == LoadSlot::ONE ? slot1_loaded : slot2_loaded; }

uint8_t* member_bytes_from_end(LoadSlot slot, uint16_t back, uint16_t count) {
  if (count > MEMBER_TAIL_LIMIT) count = MEMBER_TAIL_LIMIT;
  // Positions relative to load_buffer, in a range where nothing wraps.
  const int64_t slot_offset = slot == LoadSlot::ONE ? 0 : SLOT2_OFFSET;
  const int64_t first = slot_offset + slot_loaded(slot) - back;
  if (first >= slot_offset && first + count <= LOAD_BUFFER_BYTES) return load_buffer + first;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t at = first + i;
    member_tail_copy[i] = at >= slot_offset && at < LOAD_BUFFER_BYTES ? load_buffer[at] : 0;
  }
  return member_tail_copy;
}
