/*
 * Assembles a song file in memory from parts added one at a time. Adding a row, pattern or program
 * returns its index, for the caller to refer to it by. The tables lie behind the rows and move
 * with each row added, so offsets are settled only when bytes() lays out header, rows, both tables
 * and the item lists, in that order.
 */
#include "formats/aws_writer.h"

namespace formats {
namespace {

constexpr size_t PATTERN_TABLE_BYTES = 2 * 255;
constexpr size_t PROGRAM_TABLE_BYTES = 2 * 256;

// Each table word receives the end of `out` just before its list is appended, so the table's space
// must already exist. An item takes 4 bytes: after a list of 3, the next word is 12 higher.
void place(std::vector<uint8_t>& out, const std::vector<std::vector<Item>>& lists, uint16_t table) {
  for (size_t i = 0; i < lists.size(); ++i) {
    put_word(out, table + 2 * i, static_cast<uint16_t>(out.size()));
    for (const Item& item : lists[i]) out.insert(out.end(), {item.b0, item.b1, item.b2, item.b3});
  }
}

}  // namespace

void put_word(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

AwsWriter& AwsWriter::song(uint8_t number, uint16_t start_position, uint16_t tempo) {
  starts_[number] = start_position;
  tempos_[number] = tempo;
  return *this;
}

uint16_t AwsWriter::row(std::initializer_list<TrackEntry> entries) {
  std::vector<uint8_t> bytes;
  for (const TrackEntry& e : entries) bytes.insert(bytes.end(), {e.pattern, e.transpose});
  while (bytes.size() < AWS_ORDER_ROW_BYTES) bytes.insert(bytes.end(), {AWS_SILENT_PATTERN, 0});
  return raw_row(bytes);
}

uint16_t AwsWriter::jump_row(uint16_t target) {
  std::vector<uint8_t> bytes(JUMP_ROW_MARK.begin(), JUMP_ROW_MARK.end());
  // The target goes high byte first, unlike in put_word: 0x0102 becomes 01 02 here and 02 01
  // there.
  bytes.insert(bytes.end(), {static_cast<uint8_t>(target >> 8), static_cast<uint8_t>(target)});
  return raw_row(bytes);
}

uint16_t AwsWriter::raw_row(std::vector<uint8_t> bytes) {
  // Short rows are filled with zeros and longer ones cut; row() therefore pads with silent entries
  // beforehand.
  bytes.resize(AWS_ORDER_ROW_BYTES);
  rows_.push_back(bytes);
  return static_cast<uint16_t>(rows_.size() - 1);
}

uint8_t AwsWriter::pattern(std::vector<Item> events) {
  patterns_.push_back(std::move(events));
  return static_cast<uint8_t>(patterns_.size() - 1);
}

uint8_t AwsWriter::program(std::vector<Item> commands) {
  programs_.push_back(std::move(commands));
  return static_cast<uint8_t>(programs_.size() - 1);
}

uint16_t AwsWriter::pattern_table() const {
  return static_cast<uint16_t>(AWS_ORDER_LIST + AWS_ORDER_ROW_BYTES * rows_.size());
}

uint16_t AwsWriter::program_table() const { return static_cast<uint16_t>(pattern_table() + PATTERN_TABLE_BYTES); }

std::vector<uint8_t> AwsWriter::bytes() const {
  std::vector<uint8_t> out(AWS_ORDER_LIST, 0);
  put_word(out, AWS_PROGRAM_TABLE_WORD, program_table());
  put_word(out, AWS_PATTERN_TABLE_WORD, pattern_table());
  for (int s = 0; s < AWS_SONGS; ++s) {
    put_word(out, static_cast<size_t>(AWS_START_TABLE + 2 * s), starts_[s]);
    put_word(out, static_cast<size_t>(AWS_TEMPO_TABLE + 2 * s), tempos_[s]);
  }
  for (const auto& r : rows_) out.insert(out.end(), r.begin(), r.end());
  // Both tables are reserved as zeros before place() appends, so the first list starts 510 + 512 =
  // 1022 bytes after the pattern table, and unused entries stay 0.
  out.resize(out.size() + PATTERN_TABLE_BYTES + PROGRAM_TABLE_BYTES, 0);
  place(out, patterns_, pattern_table());
  place(out, programs_, program_table());
  return out;
}

}  // namespace formats
