// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/song_format.h"

#include "music/cycle_watch.h"
#include "pc/little_endian.h"

// Turns 16-bit offsets from a song into checked reads. The other readers here all go through
// song_bytes, which adds offset and count in 32 bits: 0xFFFF + 2 gives 0x10001 and fails, where a
// 16-bit sum would wrap to 1 and pass. Table lookups chain two word reads, and find_ordinary_row
// follows the rows that read_order_row classifies.
const uint8_t* song_bytes(SongView song, uint16_t offset, uint16_t count) {
  if (static_cast<uint32_t>(offset) + count > song.length) return nullptr;
  return song.bytes + offset;
}

std::optional<uint16_t> song_word(SongView song, uint16_t offset) {
  const uint8_t* bytes = song_bytes(song, offset, 2);
  if (!bytes) return std::nullopt;
  return pc::read_u16(bytes);
}

std::optional<uint16_t> song_tempo(SongView song, uint8_t song_number) {
  // Entries are words: song 31 reads offset 0xD8, the last one before the order list at 0xDA.
  return song_word(song, static_cast<uint16_t>(AWS_TEMPO_TABLE + 2 * song_number));
}

std::optional<uint16_t> song_start_position(SongView song, uint8_t song_number) {
  return song_word(song, static_cast<uint16_t>(AWS_START_TABLE + 2 * song_number));
}

namespace {

// As the original: table entries are found by 16-bit sums of a table's offset and an index, which wrap.
std::optional<uint16_t> table_entry(SongView song, uint16_t table_word, uint16_t entry_offset) {
  std::optional<uint16_t> table = song_word(song, table_word);
  if (!table) return std::nullopt;
  // The first word gives the table's place, the second the entry: with a table at 0x200, pattern 3
  // (offset 6) is read from 0x206.
  return song_word(song, static_cast<uint16_t>(*table + entry_offset));
}

}  // namespace

std::optional<uint16_t> pattern_start(SongView song, uint16_t pattern_offset) {
  return table_entry(song, AWS_PATTERN_TABLE_WORD, pattern_offset);
}

std::optional<uint16_t> program_start(SongView song, uint16_t program_offset) {
  return table_entry(song, AWS_PROGRAM_TABLE_WORD, program_offset);
}

OrderRow read_order_row(SongView song, uint16_t position) {
  // The offset wraps at 16 bits, so positions 4096 apart name the same row.
  auto offset = static_cast<uint16_t>(AWS_ORDER_LIST + AWS_ORDER_ROW_BYTES * position);
  // Each kind of row is read only as far as it has bytes that mean something: a jump row six, a skip
  // row four, an ordinary row all sixteen.
  const uint8_t* row = song_bytes(song, offset, 2);
  if (!row) return {};
  if (row[0] == AWS_JUMP_ROW_MARK[0] && row[1] == AWS_JUMP_ROW_MARK[1]) {
    row = song_bytes(song, offset, 4);
    if (!row) return {};
    if (row[2] != AWS_JUMP_ROW_MARK[2] || row[3] != AWS_JUMP_ROW_MARK[3])
      return OrderRow{OrderRowKind::SKIP, 0, nullptr};
    row = song_bytes(song, offset, 6);
    if (!row) return {};
    // High byte first, unlike the file's little-endian words: 01 02 means position 258.
    return OrderRow{OrderRowKind::JUMP, static_cast<uint16_t>(row[4] << 8 | row[5]), nullptr};
  }
  row = song_bytes(song, offset, AWS_ORDER_ROW_BYTES);
  if (!row) return {};
  return OrderRow{OrderRowKind::ORDINARY, 0, row};
}

std::optional<uint16_t> find_ordinary_row(SongView song, uint16_t position) {
  CycleWatch<uint16_t> watch{position};
  for (;;) {
    OrderRow row = read_order_row(song, position);
    if (row.kind == OrderRowKind::ORDINARY) return position;
    if (row.kind == OrderRowKind::OUTSIDE) return std::nullopt;
    // A skip at position 0xFFFF goes on at 0; the watch still ends a chain that circles this way.
    position = row.kind == OrderRowKind::JUMP ? row.jump_target : static_cast<uint16_t>(position + 1);
    if (came_round(watch, position)) return std::nullopt;
  }
}
