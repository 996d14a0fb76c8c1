#pragma once
// A small AWS song file with some life in it, for rendering tests and the benchmark: song 0 loops
// through four order rows of 32 rows each (about 7 seconds) with a lead on channels 0 and 1, bass on 2,
// held chords on 3 to 5 and a short percussive voice on 6 that selects waveforms; phrases and rests
// give it a loudness contour. Song 1 starts at the quiet third row, faster.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace audio_test {

inline std::vector<uint8_t> fixture_song() {
  using Item = std::array<uint8_t, 4>;
  std::vector<uint8_t> file(0xDA, 0);
  auto put_word = [&](std::size_t at, unsigned value) {
    file[at] = static_cast<uint8_t>(value);
    file[at + 1] = static_cast<uint8_t>(value >> 8);
  };
  auto append = [&](const std::vector<Item>& items) {
    const auto at = static_cast<unsigned>(file.size());
    for (const Item& item : items) file.insert(file.end(), item.begin(), item.end());
    return at;
  };
  // Order list: four rows of (pattern, transpose) per track, then a jump back to row 0.
  const uint8_t S = 255;
  const std::array<std::array<uint8_t, 16>, 4> rows = {{
      {0, 0, 2, 0, 3, 0, 4, 0, S, 0, S, 0, S, 0, S, 0},
      {1, 0, 2, 5, 3, 5, 4, 0, S, 0, S, 0, S, 0, S, 0},
      {0, 0xFE, 2, 7, S, 0, S, 0, S, 0, S, 0, S, 0, S, 0},
      {1, 0, 2, 0, 3, 0, 4, 0, S, 0, S, 0, S, 0, S, 0},
  }};
  for (const auto& row : rows) file.insert(file.end(), row.begin(), row.end());
  file.insert(file.end(), {0xEF, 0xFE, 0x00, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  put_word(0x1A, 0), put_word(0x9A, 2);  // song 0: row 0, a row every 3 ticks
  put_word(0x1C, 2), put_word(0x9C, 1);  // song 1: row 2, a row every 2 ticks

  const auto pattern_table = static_cast<unsigned>(file.size());
  file.resize(file.size() + 2 * 255, 0);
  const auto program_table = static_cast<unsigned>(file.size());
  file.resize(file.size() + 2 * 256, 0);
  put_word(0x14, program_table);
  put_word(0x16, pattern_table);

  auto note_wait = [](uint8_t channel, uint8_t program, uint8_t note, uint8_t wait) {
    return Item{wait, channel, program, static_cast<uint8_t>(0x80 | note)};
  };
  auto note = [](uint8_t channel, uint8_t program, uint8_t n) { return Item{0, channel, program, n}; };
  auto wait = [](uint8_t rows_less_one) { return Item{0, 0, rows_less_one, 0xF3}; };
  auto release = [](uint8_t channel) { return Item{0, channel, 0, 0xF5}; };
  const Item pattern_end{0, 0, 0, 0xF0};

  std::vector<std::vector<Item>> patterns(5);
  for (uint8_t n : {36, 40, 43, 48, 47, 43, 40, 38}) patterns[0].push_back(note_wait(n % 2, 0, n, 1));
  patterns[0].insert(patterns[0].end(), {release(0), release(1), wait(15)});
  for (uint8_t n : {45, 43, 40, 36}) patterns[1].push_back(note_wait(0, 0, n, 3));
  patterns[1].insert(patterns[1].end(), {release(0), wait(15)});
  for (uint8_t n : {12, 12, 19, 17}) patterns[2].push_back(note_wait(2, 1, n, 7));
  for (uint8_t root : {24, 29}) {
    patterns[3].insert(patterns[3].end(), {note(3, 2, root), note(4, 2, root + 4), note(5, 2, root + 7), wait(7),
                                           release(3), release(4), release(5), wait(7)});
  }
  for (int i = 0; i < 8; ++i) patterns[4].push_back(note_wait(6, 3, i % 2 ? 50 : 30, 3));
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    patterns[p].push_back(pattern_end);
    put_word(pattern_table + 2 * p, append(patterns[p]));
  }

  auto op = [](uint8_t reg, uint8_t value) { return Item{reg, value, 0, 19}; };
  auto ch = [](uint8_t reg, uint8_t value) { return Item{reg, value, 0, 20}; };
  const Item frequency{0, 0, 0, 18}, key_on{0, 0, 0, 16}, hold_until_release{0, 0, 0, 2}, key_off{0, 0, 0, 17},
      stay{0, 0, 0, 0};
  const std::vector<std::vector<Item>> programs = {
      // lead: sustained FM tone
      {op(0x20, 0x21), op(0x23, 0x21), op(0x40, 0x1A), op(0x43, 0x00), op(0x60, 0xF2), op(0x63, 0xF3),
       op(0x80, 0x24), op(0x83, 0x25), ch(0xC0, 0x0A), frequency, key_on, hold_until_release, key_off, stay},
      // bass
      {op(0x20, 0x21), op(0x23, 0x21), op(0x40, 0x10), op(0x43, 0x02), op(0x60, 0xF5), op(0x63, 0xF4),
       op(0x80, 0x47), op(0x83, 0x37), ch(0xC0, 0x06), frequency, key_on, Item{20, 0, 0, 1}, key_off, stay},
      // pad: slow attack, held
      {op(0x20, 0x22), op(0x23, 0x21), op(0x40, 0x22), op(0x43, 0x04), op(0x60, 0x64), op(0x63, 0x54),
       op(0x80, 0x14), op(0x83, 0x14), ch(0xC0, 0x0C), frequency, key_on, hold_until_release, key_off, stay},
      // percussive voice: enables waveform select and gives its carrier waveform 1
      {Item{0x01, 0x20, 0, 22}, op(0xE3, 0x01), op(0x20, 0x0F), op(0x23, 0x01), op(0x40, 0x08), op(0x43, 0x00),
       op(0x60, 0xF8), op(0x63, 0xF6), op(0x80, 0x08), op(0x83, 0x08), ch(0xC0, 0x0E), frequency, key_on,
       Item{2, 0, 0, 1}, key_off, stay},
  };
  for (std::size_t p = 0; p < programs.size(); ++p) put_word(program_table + 2 * p, append(programs[p]));
  return file;
}

}  // namespace audio_test
