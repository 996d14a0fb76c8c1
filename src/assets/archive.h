// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo archive "HDEMO.DAT": a directory of 50 entries of 16 bytes (a 12-byte name, then the member's
// little-endian 32-bit file offset), followed by the members back to back in directory order. A member's
// length is the next entry's offset minus its own. One member is served at a time: open_member, one or more
// read_member, close_member.
#include <cstdint>

inline constexpr const char* ARCHIVE_NAME = "HDEMO.DAT";
inline constexpr int ARCHIVE_ENTRIES = 50;
inline constexpr int ARCHIVE_ENTRY_BYTES = 16;
inline constexpr int ARCHIVE_NAME_BYTES = 12;
inline constexpr int ARCHIVE_DIRECTORY_BYTES = ARCHIVE_ENTRIES * ARCHIVE_ENTRY_BYTES;  // 800
inline constexpr uint32_t MEMBER_NOT_FOUND = 0xFFFFFFFF;

// Bytes of the member found last that have not been read yet.
extern uint32_t member_remaining;

// Opens the archive positioned at the member's first byte and sets member_remaining to its length. Returns
// 0 when the member is absent or the archive cannot be opened, read or positioned; 0 then acts as an empty
// member for read_member and close_member, which never pass it on to DOS (it is the standard input handle).
uint16_t open_member(const char* name);

// Searches a directory image of ARCHIVE_DIRECTORY_BYTES bytes for the first entry whose name equals `name`
// over at most 12 characters (case matters). Returns the member's offset and sets member_remaining, or
// returns MEMBER_NOT_FOUND and leaves member_remaining alone. The last entry only ends the member before it.
// The length is the next entry's offset minus this one's as unsigned 32-bit numbers; where the next offset
// is lower, the length wraps round to one that reads bound only by the end of the file.
uint32_t find_member(const char* name, const uint8_t* directory);

// Reads min(count, member_remaining) bytes to destination; returns the number read and lowers
// member_remaining by it. A failing read counts as 0 bytes.
uint16_t read_member(uint16_t handle, void* destination, uint16_t count);

// Closes a handle that open_member returned (0 is left alone).
void close_member(uint16_t handle);
