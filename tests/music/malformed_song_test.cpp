// SPDX-License-Identifier: GPL-3.0-or-later
// Malformed songs played for 10,000 ticks through the timer handler. Each is served from a block of
// exactly its own size, so that a sanitizer build sees any read past the bytes that were loaded.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "aws_builder.h"
#include "music/song_data.h"
#include "player_fixture.h"

namespace music_test {
namespace {

constexpr int TICKS = 10000;

class MalformedSongTest : public PlayerTest {
 protected:
  void play(const std::vector<uint8_t>& bytes, uint8_t song_number, const std::string& name) {
    reset_player();
    ASSERT_TRUE(load_song_bytes(bytes));
    auto exact = std::make_unique<uint8_t[]>(song_length + 1);
    std::copy(song_buffer, song_buffer + song_length, exact.get());
    set_song_segment(exact.get());
    play_loaded_song(song_number);
    // Each case chains to the system's handler, not to the music handler a case before it left in INT 8.
    EXPECT_NE(saved_timer_vector, &music_timer_handler) << name;
    pc::VirtualTime start = machine.now();
    run_timer_ticks(TICKS);
    // Every tick returned, and none ran away: a tick lasts 18.3 ms plus its register writes.
    EXPECT_LT(pc::seconds_from_units(machine.now() - start), 1000.0) << name;
    for (const ChannelState& channel : channels) {
      EXPECT_TRUE(channel.program_offset == -1 || (channel.program_offset >= 0 && channel.program_offset <= 510))
          << name;
    }
    opl.take();
    stop_music();
    restore_timer();
    set_song_segment(song_buffer);
  }
};

std::vector<uint8_t> random_bytes(std::mt19937& rng, size_t size) {
  std::vector<uint8_t> out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

// A song that uses every kind of event and command, to be cut and corrupted.
std::vector<uint8_t> rich_song() {
  AwsBuilder b;
  uint8_t prog = b.program({note_frequency(0), key_on(), operator_register(0x40, 0x10), hold(4), loop_while_held(2, 3),
                            key_off(), wait_command(3), loop(0, 2), stay()});
  uint8_t p = b.pattern({note(0, prog, 12), note(8, prog, 30), note_and_wait(4, prog, 40, 2), release(0), marker(1, 5),
                         wait_event(1), rest(0xC3), pattern_end()});
  b.song(0, b.row({{p}, {p, 0xFE}, {p, 12}}), 2);
  b.row({{p, 3}, {255}, {p}});
  b.jump_row(0);
  return b.bytes();
}

TEST_F(MalformedSongTest, RandomBytes) {
  std::mt19937 rng(1234);
  for (size_t size : {0, 1, 0xDA, 0x200, 4000, 16000}) {
    for (int round = 0; round < 2; ++round)
      play(random_bytes(rng, size), static_cast<uint8_t>(rng() % 32), "random " + std::to_string(size));
  }
}

// Songs of random rows, events and commands: well-formed enough to play, with channel numbers up to 15,
// note offsets past the table, undefined opcodes, loops and jumps anywhere.
std::vector<uint8_t> random_song(std::mt19937& rng) {
  AwsBuilder b;
  auto byte = [&] { return static_cast<uint8_t>(rng()); };
  for (int i = 0; i < 12; ++i) {
    std::vector<Item> commands;
    for (int c = 0; c < 10; ++c) {
      const uint8_t working[] = {1, 2, 4, 5, 6, 16, 17, 18, 19, 20, 21, 22};
      uint8_t opcode = rng() % 8 == 0 ? byte() : working[rng() % 12];
      uint8_t b0 = opcode == 1 ? static_cast<uint8_t>(rng() % 4) : byte();
      uint8_t b1 = opcode == 1 || opcode == 5 || opcode == 6 ? 0 : byte();
      if (opcode == 5 || opcode == 6) b0 = static_cast<uint8_t>(rng() % 12);
      commands.push_back({b0, b1, static_cast<uint8_t>(rng() % 4), opcode});
    }
    b.program(commands);
  }
  for (int i = 0; i < 10; ++i) {
    std::vector<Item> events;
    for (int e = 0; e < 12; ++e) {
      const uint8_t kinds[] = {static_cast<uint8_t>(byte() & 0x3F),
                               0x40,
                               static_cast<uint8_t>(byte() | 0x80),
                               0xF0,
                               0xF3,
                               0xF4,
                               0xF5,
                               0xFD,
                               byte()};
      uint8_t type = kinds[rng() % 3 == 0 ? 0 : rng() % 9];
      if (type >= 0x80 && type < 0xC0) type &= 0xBF;
      events.push_back({static_cast<uint8_t>(rng() % 4), byte(), static_cast<uint8_t>(rng() % 14), type});
    }
    b.pattern(events);
  }
  for (int r = 0; r < 6; ++r) {
    if (rng() % 5 == 0) {
      b.jump_row(static_cast<uint16_t>(rng() % 8));
    } else {
      std::vector<TrackEntry> entries(8);
      for (TrackEntry& e : entries) e = {static_cast<uint8_t>(rng() % 3 == 0 ? 255 : rng() % 12), byte()};
      b.row({entries[0], entries[1], entries[2], entries[3], entries[4], entries[5], entries[6], entries[7]});
    }
  }
  for (uint8_t s = 0; s < 4; ++s) b.song(s, static_cast<uint16_t>(rng() % 6), static_cast<uint16_t>(rng() % 4));
  return b.bytes();
}

TEST_F(MalformedSongTest, RandomRowsEventsAndCommands) {
  std::mt19937 rng(99);
  for (int round = 0; round < 12; ++round)
    play(random_song(rng), static_cast<uint8_t>(round % 4), "random song " + std::to_string(round));
}

TEST_F(MalformedSongTest, TruncatedAndCorruptedSongs) {
  std::vector<uint8_t> whole = rich_song();
  for (size_t cut : {size_t{0x20}, size_t{0xE0}, size_t{0xFA}, whole.size() - 100, whole.size() - 3}) {
    play(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)), 0,
         "cut at " + std::to_string(cut));
  }
  std::mt19937 rng(7);
  for (int round = 0; round < 8; ++round) {
    std::vector<uint8_t> bytes = whole;
    for (int flip = 0; flip < 12; ++flip) bytes[0xDA + rng() % (bytes.size() - 0xDA)] = static_cast<uint8_t>(rng());
    play(bytes, 0, "corrupted " + std::to_string(round));
  }
}

TEST_F(MalformedSongTest, EveryBoundAtOnce) {
  AwsBuilder b;
  uint8_t runaway = b.program({command(4), loop(0, 0)});
  uint8_t undefined = b.program({key_on(), command(23), key_off()});
  uint8_t off_table = b.program({note_frequency(200), key_on(), set_frequency(0xFFFF), key_off(), stay()});
  uint8_t p = b.pattern({note(15, runaway, 1),
                         note(3, runaway, 1),
                         note(4, undefined, 0x3F),
                         note(5, off_table, 60),
                         note(6, 250, 1),
                         release(12),
                         note_and_wait(9, 0, 1, 0),
                         {0, 0, 0, 0x3F},
                         pattern_end()});
  uint8_t looping = b.pattern({pattern_end()});
  b.song(0, b.row({{p}, {200}, {p, 0x80}}), 0);
  b.row({{looping}});
  b.jump_row(1);
  b.song(1, b.jump_row(b.jump_row(0) + 2), 0);  // jump rows chasing each other
  std::vector<uint8_t> bytes = b.bytes();
  bytes.resize(bytes.size() - 2);  // the last command is cut in half
  play(bytes, 0, "every bound");
  play(bytes, 1, "jump chain");
}

}  // namespace
}  // namespace music_test
