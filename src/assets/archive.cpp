// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/archive.h"

#include <cstring>

#include "pc/little_endian.h"
#include "pc/services.h"

uint32_t member_remaining = 0;

namespace {

uint32_t entry_offset(const uint8_t* entry) { return pc::read_u32(entry + ARCHIVE_NAME_BYTES); }

}  // namespace

uint32_t find_member(const char* name, const uint8_t* directory) {
  for (int i = 0; i < ARCHIVE_ENTRIES; ++i) {
    const uint8_t* entry = directory + i * ARCHIVE_ENTRY_BYTES;
    if (std::strncmp(name, reinterpret_cast<const char*>(entry), ARCHIVE_NAME_BYTES) != 0) continue;
    // The first equal name decides. The last entry has no successor to give its length and is taken as
    // absent. An entry whose successor lies before it (an end entry never filled in) gets the unsigned
    // difference, a length that reads run to the end of the file: reads stop there, and a stored
    // archive may rely on it.
    if (i + 1 == ARCHIVE_ENTRIES) return MEMBER_NOT_FOUND;
    uint32_t offset = entry_offset(entry);
    member_remaining = entry_offset(entry + ARCHIVE_ENTRY_BYTES) - offset;
    return offset;
  }
  return MEMBER_NOT_FOUND;
}

uint16_t open_member(const char* name) {
  int handle = pc::dos_open_read_only(ARCHIVE_NAME);
  if (handle < 0) return 0;
  uint8_t directory[ARCHIVE_DIRECTORY_BYTES];
  // Only a directory read whole is searched: no entry is taken from bytes the file did not give.
  bool found = pc::dos_read(handle, directory, ARCHIVE_DIRECTORY_BYTES) == ARCHIVE_DIRECTORY_BYTES;
  if (found) {
    // A member that cannot be reached is absent, and leaves member_remaining as it was.
    uint32_t saved_remaining = member_remaining;
    uint32_t offset = find_member(name, directory);
    found = offset != MEMBER_NOT_FOUND && pc::dos_seek_from_start(handle, offset) == offset;
    if (!found) member_remaining = saved_remaining;
  }
  if (!found) {
    pc::dos_close(handle);
    return 0;
  }
  return static_cast<uint16_t>(handle);
}

uint16_t read_member(uint16_t handle, void* destination, uint16_t count) {
  if (handle == 0) return 0;
  if (member_remaining < count) count = static_cast<uint16_t>(member_remaining);
  if (count == 0) return 0;
  int32_t got = pc::dos_read(handle, destination, count);
  if (got <= 0) return 0;
  auto read = static_cast<uint16_t>(got);
  member_remaining -= read;
  return read;
}

void close_member(uint16_t handle) {
  if (handle != 0) pc::dos_close(handle);
}
