// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small AWS song file with some life in it, for rendering tests and the benchmark: song 0 loops
// through four order rows of 32 rows each (about 7 seconds) with a lead on channels 0 and 1, bass on 2,
// held chords on 3 to 5 and a short percussive voice on 6 that selects waveforms; phrases and rests
// give it a loudness contour. Song 1 starts at the quiet third row, faster.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../music/aws_builder.h"

namespace audio_test {

inline std::vector<uint8_t> fixture_song() {
  using namespace music_test;
  AwsBuilder song;
  song.song(0, 0, 2);  // a row every 3 ticks
  song.song(1, 2, 1);  // a row every 2 ticks

  // Programs: lead (sustained FM tone), bass, pad (slow attack, held), percussive voice (enables
  // waveform select and gives its carrier waveform 1).
  const uint8_t lead =
      song.program({operator_register(0x20, 0x21), operator_register(0x23, 0x21), operator_register(0x40, 0x1A),
                    operator_register(0x43, 0x00), operator_register(0x60, 0xF2), operator_register(0x63, 0xF3),
                    operator_register(0x80, 0x24), operator_register(0x83, 0x25), channel_register(0xC0, 0x0A),
                    note_frequency(0), key_on(), hold(0), key_off(), stay()});
  const uint8_t bass =
      song.program({operator_register(0x20, 0x21), operator_register(0x23, 0x21), operator_register(0x40, 0x10),
                    operator_register(0x43, 0x02), operator_register(0x60, 0xF5), operator_register(0x63, 0xF4),
                    operator_register(0x80, 0x47), operator_register(0x83, 0x37), channel_register(0xC0, 0x06),
                    note_frequency(0), key_on(), wait_command(20), key_off(), stay()});
  const uint8_t pad =
      song.program({operator_register(0x20, 0x22), operator_register(0x23, 0x21), operator_register(0x40, 0x22),
                    operator_register(0x43, 0x04), operator_register(0x60, 0x64), operator_register(0x63, 0x54),
                    operator_register(0x80, 0x14), operator_register(0x83, 0x14), channel_register(0xC0, 0x0C),
                    note_frequency(0), key_on(), hold(0), key_off(), stay()});
  const uint8_t drum =
      song.program({write_register(0x01, 0x20), operator_register(0xE3, 0x01), operator_register(0x20, 0x0F),
                    operator_register(0x23, 0x01), operator_register(0x40, 0x08), operator_register(0x43, 0x00),
                    operator_register(0x60, 0xF8), operator_register(0x63, 0xF6), operator_register(0x80, 0x08),
                    operator_register(0x83, 0x08), channel_register(0xC0, 0x0E), note_frequency(0), key_on(),
                    wait_command(2), key_off(), stay()});

  // Patterns of 32 rows each; the lead's pattern end, read first, moves the order list on.
  std::vector<Item> phrase;
  for (uint8_t n : {36, 40, 43, 48, 47, 43, 40, 38}) phrase.push_back(note_and_wait(n % 2, lead, n, 1));
  phrase.insert(phrase.end(), {release(0), release(1), wait_event(15), pattern_end()});
  std::vector<Item> answer;
  for (uint8_t n : {45, 43, 40, 36}) answer.push_back(note_and_wait(0, lead, n, 3));
  answer.insert(answer.end(), {release(0), wait_event(15), pattern_end()});
  std::vector<Item> bass_line;
  for (uint8_t n : {12, 12, 19, 17}) bass_line.push_back(note_and_wait(2, bass, n, 7));
  bass_line.push_back(pattern_end());
  std::vector<Item> chords;
  for (uint8_t root : {24, 29}) {
    chords.insert(chords.end(), {note(3, pad, root), note(4, pad, static_cast<uint8_t>(root + 4)),
                                 note(5, pad, static_cast<uint8_t>(root + 7)), wait_event(7), release(3), release(4),
                                 release(5), wait_event(7)});
  }
  chords.push_back(pattern_end());
  std::vector<Item> beat;
  for (int i = 0; i < 8; ++i) beat.push_back(note_and_wait(6, drum, i % 2 ? 50 : 30, 3));
  beat.push_back(pattern_end());

  const uint8_t p_phrase = song.pattern(phrase), p_answer = song.pattern(answer), p_bass = song.pattern(bass_line),
                p_chords = song.pattern(chords), p_beat = song.pattern(beat);
  song.row({{p_phrase}, {p_bass}, {p_chords}, {p_beat}});
  song.row({{p_answer}, {p_bass, 5}, {p_chords, 5}, {p_beat}});
  song.row({{p_phrase, 0xFE}, {p_bass, 7}});
  song.row({{p_answer}, {p_bass}, {p_chords}, {p_beat}});
  song.jump_row(0);
  return song.bytes();
}

// Writes the fixture song to a file, for the tests of commands that read one.
inline void write_fixture_song(const std::filesystem::path& path) {
  const std::vector<uint8_t> song = fixture_song();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
}

}  // namespace audio_test
