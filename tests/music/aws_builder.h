#pragma once
// Builds small AWS song files for the tests, so that each case shows the events and commands it plays.
// Layout: the header tables, the order rows from 0xDA, then the pattern table, the program table, the
// patterns and the programs. Table entries of patterns and programs not added point at offset 0.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace music_test {

// A pattern event or a program command: bytes 0 to 3 as they lie in the file.
struct Item {
  uint8_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
};

// Pattern events.
inline Item note(uint8_t channel, uint8_t program, uint8_t number) { return {0, channel, program, number}; }
inline Item note_and_wait(uint8_t channel, uint8_t program, uint8_t number, uint8_t rows) {
  return {rows, channel, program, static_cast<uint8_t>(0x80 | number)};
}
inline Item rest(uint8_t type = 0x40) { return {0, 0, 0, type}; }
inline Item wait_event(uint8_t rows) { return {0, 0, rows, 0xF3}; }
inline Item pattern_end() { return {0, 0, 0, 0xF0}; }
inline Item track_end() { return {0, 0, 0, 0xF4}; }
inline Item release(uint8_t channel) { return {0, channel, 0, 0xF5}; }
inline Item marker(uint8_t slot, uint8_t value) { return {0, slot, value, 0xFD}; }

// Program commands.
inline Item command(uint8_t opcode, uint8_t b0 = 0, uint8_t b1 = 0, uint8_t b2 = 0) { return {b0, b1, b2, opcode}; }
inline Item word_command(uint8_t opcode, uint16_t w, uint8_t b2 = 0) {
  return {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), b2, opcode};
}
inline Item stay() { return command(0); }
inline Item wait_command(uint16_t ticks) { return word_command(1, ticks); }
inline Item hold(uint8_t count) { return command(2, count); }
inline Item loop(uint16_t target, uint8_t count) { return word_command(5, target, count); }
inline Item loop_while_held(uint16_t target, uint8_t count) { return word_command(6, target, count); }
inline Item key_on() { return command(16); }
inline Item key_off() { return command(17); }
inline Item note_frequency(uint8_t offset) { return command(18, offset); }
inline Item operator_register(uint8_t base, uint8_t value) { return command(19, base, value); }
inline Item channel_register(uint8_t base, uint8_t value) { return command(20, base, value); }
inline Item set_frequency(uint16_t frequency) { return word_command(21, frequency); }
inline Item write_register(uint8_t reg, uint8_t value) { return command(22, reg, value); }

struct TrackEntry {
  uint8_t pattern = 255;
  uint8_t transpose = 0;
};

class AwsBuilder {
 public:
  AwsBuilder& song(uint8_t number, uint16_t start_position, uint16_t tempo) {
    starts_[number] = start_position;
    tempos_[number] = tempo;
    return *this;
  }
  // An ordinary row; tracks not given are silent. Returns its order position.
  uint16_t row(std::initializer_list<TrackEntry> entries) {
    std::vector<uint8_t> bytes;
    for (const TrackEntry& e : entries) bytes.insert(bytes.end(), {e.pattern, e.transpose});
    while (bytes.size() < 16) bytes.insert(bytes.end(), {255, 0});
    return raw_row(bytes);
  }
  uint16_t jump_row(uint16_t target) {
    return raw_row({0xEF, 0xFE, 0x00, 0x01, static_cast<uint8_t>(target >> 8), static_cast<uint8_t>(target), 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0});
  }
  uint16_t raw_row(std::vector<uint8_t> bytes) {
    bytes.resize(16);
    rows_.push_back(bytes);
    return static_cast<uint16_t>(rows_.size() - 1);
  }
  uint8_t pattern(std::vector<Item> events) {
    patterns_.push_back(std::move(events));
    return static_cast<uint8_t>(patterns_.size() - 1);
  }
  uint8_t program(std::vector<Item> commands) {
    programs_.push_back(std::move(commands));
    return static_cast<uint8_t>(programs_.size() - 1);
  }

  uint16_t pattern_table() const { return static_cast<uint16_t>(0xDA + 16 * rows_.size()); }
  uint16_t program_table() const { return static_cast<uint16_t>(pattern_table() + 2 * 255); }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out(0xDA, 0);
    put(out, 0x14, program_table());
    put(out, 0x16, pattern_table());
    for (int s = 0; s < 32; ++s) {
      put(out, static_cast<size_t>(0x1A + 2 * s), starts_[s]);
      put(out, static_cast<size_t>(0x9A + 2 * s), tempos_[s]);
    }
    for (const auto& r : rows_) out.insert(out.end(), r.begin(), r.end());
    out.resize(out.size() + 2 * 255 + 2 * 256, 0);
    place(out, patterns_, pattern_table());
    place(out, programs_, program_table());
    return out;
  }

 private:
  static void put(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
  }
  static void place(std::vector<uint8_t>& out, const std::vector<std::vector<Item>>& lists, uint16_t table) {
    for (size_t i = 0; i < lists.size(); ++i) {
      put(out, table + 2 * i, static_cast<uint16_t>(out.size()));
      for (const Item& item : lists[i]) out.insert(out.end(), {item.b0, item.b1, item.b2, item.b3});
    }
  }

  uint16_t starts_[32] = {};
  uint16_t tempos_[32] = {};
  std::vector<std::vector<uint8_t>> rows_;
  std::vector<std::vector<Item>> patterns_;
  std::vector<std::vector<Item>> programs_;
};

}  // namespace music_test
