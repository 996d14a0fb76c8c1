// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes AWS song files: the 4-byte pattern events and program commands in the player's encoding, and a
// writer that lays a whole file out from songs, order rows, patterns and programs. Layout: the header
// tables, the order rows from 0xDA, then the pattern table, the program table, the patterns and the
// programs. Table entries of patterns and programs not added point at offset 0.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "music/song_format.h"

namespace formats {

// A pattern event or a program command: bytes 0 to 3 as they lie in the file.
struct Item {
  uint8_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  bool operator==(const Item&) const = default;
};

// Pattern events. Waits count the rows to let pass after the event's own row, as the file stores them.
inline Item note(uint8_t channel, uint8_t program, uint8_t number) { return {0, channel, program, number}; }
inline Item note_and_wait(uint8_t channel, uint8_t program, uint8_t number, uint8_t rows) {
  return {rows, channel, program, static_cast<uint8_t>(0x80 | number)};
}
inline Item rest(uint8_t type = 0x40) { return {0, 0, 0, type}; }
inline Item wait_event(uint8_t rows) { return {0, 0, rows, EVENT_WAIT}; }
inline Item pattern_end() { return {0, 0, 0, EVENT_PATTERN_END}; }
inline Item track_end() { return {0, 0, 0, EVENT_TRACK_END}; }
inline Item release(uint8_t channel) { return {0, channel, 0, EVENT_RELEASE}; }
inline Item marker(uint8_t slot, uint8_t value) { return {0, slot, value, EVENT_MARKER}; }

// Program commands.
inline Item command(uint8_t opcode, uint8_t b0 = 0, uint8_t b1 = 0, uint8_t b2 = 0) { return {b0, b1, b2, opcode}; }
inline Item word_command(uint8_t opcode, uint16_t w, uint8_t b2 = 0) {
  return {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), b2, opcode};
}
inline Item stay() { return command(OP_STAY); }
inline Item wait_command(uint16_t ticks) { return word_command(OP_WAIT, ticks); }
inline Item hold(uint8_t count) { return command(OP_HOLD, count); }
inline Item skip() { return command(OP_SKIP_4); }
inline Item loop(uint16_t target, uint8_t count) { return word_command(OP_LOOP, target, count); }
inline Item loop_while_held(uint16_t target, uint8_t count) { return word_command(OP_LOOP_WHILE_HELD, target, count); }
inline Item key_on() { return command(OP_KEY_ON); }
inline Item key_off() { return command(OP_KEY_OFF); }
inline Item note_frequency(uint8_t offset) { return command(OP_NOTE_FREQUENCY, offset); }
inline Item operator_register(uint8_t base, uint8_t value) { return command(OP_OPERATOR_REGISTER, base, value); }
inline Item channel_register(uint8_t base, uint8_t value) { return command(OP_CHANNEL_REGISTER, base, value); }
inline Item set_frequency(uint16_t frequency) { return word_command(OP_SET_FREQUENCY, frequency); }
inline Item write_register(uint8_t reg, uint8_t value) { return command(OP_REGISTER, reg, value); }

struct TrackEntry {
  uint8_t pattern = AWS_SILENT_PATTERN;
  uint8_t transpose = 0;
};

// Puts a little-endian word into a file being written.
inline void put_word(std::vector<uint8_t>& out, size_t at, uint16_t value);

class AwsWriter {
 public:
  AwsWriter& song(uint8_t number, uint16_t start_position, uint16_t tempo);
  // An ordinary row; tracks not given are silent. Returns its order position.
  uint16_t row(std::initializer_list<TrackEntry> entries);
  uint16_t jump_row(uint16_t target);
  uint16_t raw_row(std::vector<uint8_t> bytes);
  uint8_t pattern(std::vector<Item> events);
  uint8_t program(std::vector<Item> commands);

  uint16_t pattern_table() const;
  uint16_t program_table() const;
  std::vector<uint8_t> bytes() const;

 private:
  uint16_t starts_[AWS_SONGS] = {};
  uint16_t tempos_[AWS_SONGS] = {};
  std::vector<std::vector<uint8_t>> rows_;
  std::vector<std::vector<Item>> patterns_;
  std::vector<std::vector<Item>> programs_;
};

// Definitions, inline so that anything may build songs without linking the formats library.

namespace aws_writer_detail {

inline constexpr size_t PATTERN_TABLE_BYTES = 2 * 255;
inline constexpr size_t PROGRAM_TABLE_BYTES = 2 * 256;

inline void place(std::vector<uint8_t>& out, const std::vector<std::vector<Item>>& lists, uint16_t table) {
  for (size_t i = 0; i < lists.size(); ++i) {
    put_word(out, table + 2 * i, static_cast<uint16_t>(out.size()));
    for (const Item& item : lists[i]) out.insert(out.end(), {item.b0, item.b1, item.b2, item.b3});
  }
}

}  // namespace aws_writer_detail

inline void put_word(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline AwsWriter& AwsWriter::song(uint8_t number, uint16_t start_position, uint16_t tempo) {
  starts_[number] = start_position;
  tempos_[number] = tempo;
  return *this;
}

inline uint16_t AwsWriter::row(std::initializer_list<TrackEntry> entries) {
  std::vector<uint8_t> bytes;
  for (const TrackEntry& e : entries) bytes.insert(bytes.end(), {e.pattern, e.transpose});
  while (bytes.size() < AWS_ORDER_ROW_BYTES) bytes.insert(bytes.end(), {AWS_SILENT_PATTERN, 0});
  return raw_row(bytes);
}

inline uint16_t AwsWriter::jump_row(uint16_t target) {
  std::vector<uint8_t> bytes(AWS_JUMP_ROW_MARK.begin(), AWS_JUMP_ROW_MARK.end());
  bytes.insert(bytes.end(), {static_cast<uint8_t>(target >> 8), static_cast<uint8_t>(target)});
  return raw_row(bytes);
}

inline uint16_t AwsWriter::raw_row(std::vector<uint8_t> bytes) {
  bytes.resize(AWS_ORDER_ROW_BYTES);
  rows_.push_back(bytes);
  return static_cast<uint16_t>(rows_.size() - 1);
}

inline uint8_t AwsWriter::pattern(std::vector<Item> events) {
  patterns_.push_back(std::move(events));
  return static_cast<uint8_t>(patterns_.size() - 1);
}

inline uint8_t AwsWriter::program(std::vector<Item> commands) {
  programs_.push_back(std::move(commands));
  return static_cast<uint8_t>(programs_.size() - 1);
}

inline uint16_t AwsWriter::pattern_table() const {
  return static_cast<uint16_t>(AWS_ORDER_LIST + AWS_ORDER_ROW_BYTES * rows_.size());
}

inline uint16_t AwsWriter::program_table() const {
  return static_cast<uint16_t>(pattern_table() + aws_writer_detail::PATTERN_TABLE_BYTES);
}

inline std::vector<uint8_t> AwsWriter::bytes() const {
  std::vector<uint8_t> out(AWS_ORDER_LIST, 0);
  put_word(out, AWS_PROGRAM_TABLE_WORD, program_table());
  put_word(out, AWS_PATTERN_TABLE_WORD, pattern_table());
  for (int s = 0; s < AWS_SONGS; ++s) {
    put_word(out, static_cast<size_t>(AWS_START_TABLE + 2 * s), starts_[s]);
    put_word(out, static_cast<size_t>(AWS_TEMPO_TABLE + 2 * s), tempos_[s]);
  }
  for (const auto& r : rows_) out.insert(out.end(), r.begin(), r.end());
  out.resize(out.size() + aws_writer_detail::PATTERN_TABLE_BYTES + aws_writer_detail::PROGRAM_TABLE_BYTES, 0);
  aws_writer_detail::place(out, patterns_, pattern_table());
  aws_writer_detail::place(out, programs_, program_table());
  return out;
}

}  // namespace formats
