// SPDX-License-Identifier: GPL-3.0-or-later
// The default show's songs played through the show's player: below full scale, without long silences,
// looping exactly where their jump rows send them, and silent once stop_music has run. Each song is
// played once, tick by tick, up to a little past its loop, with MAME's OPL2 (the fastest emulator).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "audio/opl_chip.h"
#include "audio/opl_clock.h"
#include "audio/opl_renderer.h"
#include "formats/song/song_compiler.h"
#include "frame/show_state.h"
#include "music/sequencer.h"
#include "music/song_file_player.h"
#include "music/song_layout.h"
#include "music/song_selection.h"
#include "pc/machine.h"

namespace formats {
namespace {

constexpr int CHIP_RATE = 49'716;
using Write = std::pair<uint8_t, uint8_t>;

struct CollectSink final : audio::SampleSink {
  std::vector<float> samples;
  void add_samples(std::span<const float> in) override { samples.insert(samples.end(), in.begin(), in.end()); }
};

// Every write goes to the chip emulator and to the list of the tick it falls in.
struct Recorder final : pc::MachineListener {
  explicit Recorder(audio::OplRenderer& renderer) : renderer(renderer) {}
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    renderer.write_register(time, reg, value);
    writes.emplace_back(reg, value);
    registers[reg] = value;
  }
  audio::OplRenderer& renderer;
  std::vector<Write> writes;
  std::array<uint8_t, 256> registers{};
};

struct Played {
  std::vector<float> samples;
  std::vector<std::vector<Write>> ticks;  // the writes of each music tick
  std::vector<uint16_t> positions;        // order_position after each tick
  std::vector<double> seconds;            // when each tick had run
  std::vector<Write> after_stop;          // what the chip got from stop_music on
  std::array<uint8_t, 256> registers{};   // the chip's registers at the end
};

// Plays until `loop_row` has been reached a second time from elsewhere and `extra_ticks` more, then
// stops the music and lets 60 more ticks pass.
Played play(const std::vector<uint8_t>& bytes, uint8_t song, uint16_t loop_row, int extra_ticks) {
  Played out;
  CollectSink sink;
  audio::OplRenderer renderer(audio::make_opl2(audio::OplBackend::mame), sink);
  pc::Machine machine;
  pc::MachineScope scope(machine);
  Recorder recorder(renderer);
  machine.set_listener(&recorder);
  reset_show_state();
  EXPECT_TRUE(load_song_bytes(bytes));
  play_loaded_song(song);
  int arrivals = 0, left = extra_ticks;
  constexpr int MAX_TICKS = 54 * 200;
  for (int tick = 0; tick < MAX_TICKS && left > 0; ++tick) {
    const uint16_t before = order_position;
    machine.advance_to(machine.timer().next_expiry());
    out.ticks.push_back(std::move(recorder.writes));
    recorder.writes.clear();
    out.positions.push_back(order_position);
    out.seconds.push_back(pc::seconds_from_units(machine.now()));
    if (order_position == loop_row && (before != loop_row || tick == 0)) ++arrivals;
    if (arrivals >= 2) --left;
  }
  stop_music();
  for (int tick = 0; tick < 60; ++tick) machine.advance_to(machine.timer().next_expiry());
  out.after_stop = recorder.writes;
  out.registers = recorder.registers;
  machine.set_listener(nullptr);
  renderer.finish(machine.now());
  out.samples = std::move(sink.samples);
  return out;
}

std::vector<uint8_t> compiled(const char* name) {
  std::ifstream in(std::string(HDEMO_SONGS_DIR) + "/" + name);
  const CompiledSong song = compile_song_text(std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_TRUE(song.diagnostics.empty()) << name;
  return song.bytes;
}

struct DefaultSong {
  const char* file;
  uint8_t number;
  double shortest_loop_seconds;  // the title theme is to run 60 to 120 s before it loops
  double longest_loop_seconds;
};

void PrintTo(const DefaultSong& s, std::ostream* os) { *os << s.file << " song " << int{s.number}; }

class DefaultSongs : public testing::TestWithParam<DefaultSong> {};

TEST_P(DefaultSongs, PlayWithoutClippingOrSilenceAndLoopWhereTheJumpRowSays) {
  const DefaultSong& s = GetParam();
  const std::vector<uint8_t> bytes = compiled(s.file);
  const SongRows rows = walk_song_rows(SongView{bytes.data(), static_cast<uint32_t>(bytes.size())}, s.number);
  ASSERT_TRUE(rows.loop_position) << "the song must loop through a jump row";
  constexpr int COMPARED_TICKS = 400;  // about 7 s after the loop
  const Played played = play(bytes, s.number, *rows.loop_position, COMPARED_TICKS + 1);

  // The loop: the first time the loop row comes, and the time the jump brings it back.
  const auto& p = played.positions;
  size_t first = std::find(p.begin(), p.end(), *rows.loop_position) - p.begin();
  size_t again = first + 1;
  while (again < p.size() && !(p[again] == *rows.loop_position && p[again - 1] != *rows.loop_position)) ++again;
  ASSERT_LT(again + COMPARED_TICKS, played.ticks.size()) << "the loop row never came back";
  const double loop_seconds = played.seconds[again];
  EXPECT_GE(loop_seconds, s.shortest_loop_seconds);
  EXPECT_LE(loop_seconds, s.longest_loop_seconds);
  // The registers the loop writes are those the song wrote when it first came to the loop row: the
  // jump leaves no gap and nothing behind.
  for (size_t t = 1; t <= COMPARED_TICKS; ++t) {
    ASSERT_EQ(played.ticks[again + t], played.ticks[first + t])
        << "tick " << t << " after the loop, at " << played.seconds[again + t] << " s";
  }

  // Up to the loop: peaks below -1 dBFS, and no stretch of silence (below -60 dBFS in windows of
  // 50 ms) of more than 2 s.
  const auto loop_sample = static_cast<size_t>(loop_seconds * CHIP_RATE);
  ASSERT_LE(loop_sample, played.samples.size());
  float peak = 0.0f;
  for (size_t i = 0; i < loop_sample; ++i) peak = std::max(peak, std::abs(played.samples[i]));
  EXPECT_LT(peak, std::pow(10.0, -1.0 / 20.0)) << "peak " << 20.0 * std::log10(peak) << " dBFS";
  constexpr size_t WINDOW = CHIP_RATE / 20;
  double silent_seconds = 0.0, longest_silence = 0.0;
  for (size_t start = 0; start + WINDOW <= loop_sample; start += WINDOW) {
    double sum = 0.0;
    for (size_t i = start; i < start + WINDOW; ++i) sum += double{played.samples[i]} * played.samples[i];
    const bool silent = std::sqrt(sum / WINDOW) < 0.001;
    silent_seconds = silent ? silent_seconds + 0.05 : 0.0;
    longest_silence = std::max(longest_silence, silent_seconds);
  }
  EXPECT_LE(longest_silence, 2.0);

  // After stop_music: every key off, and no note keyed on again.
  for (int c = 0; c < 9; ++c) EXPECT_EQ(played.registers[0xB0 + c] & 0x20, 0) << "channel " << c << " keyed on";
  for (const Write& w : played.after_stop) {
    const bool keys_on = w.first >= 0xB0 && w.first <= 0xB8 && (w.second & 0x20);
    EXPECT_FALSE(keys_on) << "register 0x" << std::hex << int(w.first) << " written after stop_music";
  }
}

INSTANTIATE_TEST_SUITE_P(Show, DefaultSongs,
                         testing::Values(DefaultSong{"songtit.txt", 0, 60.0, 120.0},
                                         DefaultSong{"songtit.txt", 1, 30.0, 120.0},
                                         DefaultSong{"songloc1.txt", 0, 30.0, 120.0},
                                         DefaultSong{"songloc2.txt", 0, 30.0, 120.0}),
                         [](const testing::TestParamInfo<DefaultSong>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.')) + "_song" + std::to_string(info.param.number);
                           return name;
                         });

}  // namespace
}  // namespace formats
