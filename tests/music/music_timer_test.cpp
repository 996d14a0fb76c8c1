// SPDX-License-Identifier: GPL-3.0-or-later
// The timer handler as the PC model runs it: installation and restoration, chaining one tick in three,
// and the tick period that the handler's own running time lengthens.
#include <gtest/gtest.h>

#include "aws_builder.h"
#include "player_fixture.h"

namespace music_test {
namespace {

// What the handler that the music handler chains to saw when it ran.
struct ChainedCall {
  pc::VirtualTime time;
  uint8_t timer_mode;
  uint32_t timer_reload;
  int16_t row_countdown;
};
std::vector<ChainedCall> chained_calls;

void recording_system_handler() {
  pc::Machine& m = pc::machine();
  chained_calls.push_back({m.now(), m.timer().mode(), m.timer().reload(), row_countdown});
  pc::Machine::bios_timer_handler();
}

// The entry time of every music tick and how long the handler ran until it re-armed the timer.
std::vector<pc::VirtualTime> tick_entries;
std::vector<pc::VirtualTime> handler_times;

void timed_music_handler() {
  pc::Machine& m = pc::machine();
  pc::VirtualTime entry = m.now();
  music_timer_handler();
  tick_entries.push_back(entry);
  handler_times.push_back(m.timer().next_expiry() - m.timer().period() - entry);
}

class MusicTimerTest : public PlayerTest {
 protected:
  MusicTimerTest() {
    chained_calls.clear();
    tick_entries.clear();
    handler_times.clear();
    pc::dos_set_vector(8, &recording_system_handler);
  }
  // Installs the handler with a timing wrapper around it.
  void install_timed() {
    install_music_timer();
    pc::dos_set_vector(8, &timed_music_handler);
  }
  std::vector<uint8_t> busy_song() {
    AwsBuilder b;
    uint8_t prog = b.program({note_frequency(0), key_on(), operator_register(0x43, 0x10), wait_command(2), key_off(),
                              wait_command(1), loop(0, 0)});
    uint8_t p = b.pattern({note(0, prog, 30), note(4, prog, 37), note_and_wait(8, prog, 42, 2), rest(),
                           note(1, prog, 25), pattern_end()});
    b.song(0, b.row({{p}, {p, 5}}), 1);
    b.jump_row(0);
    return b.bytes();
  }
};

TEST_F(MusicTimerTest, InstallKeepsTheVectorAndRestoreGivesItAndTheStandardRateBack) {
  install_music_timer();
  EXPECT_EQ(saved_timer_vector, &recording_system_handler);
  EXPECT_EQ(machine.vector(8), &music_timer_handler);
  EXPECT_EQ(machine.timer().reload(), 65536u);  // installation does not program the timer
  run_timer_ticks(2);
  EXPECT_EQ(machine.timer().reload(), 0x5555u);
  restore_timer();
  EXPECT_EQ(machine.vector(8), &recording_system_handler);
  EXPECT_EQ(machine.timer().mode(), 3);
  EXPECT_EQ(machine.timer().reload(), 65536u);
}

TEST_F(MusicTimerTest, FirstTickComesAtTheStandardRateAndEveryThirdIsChained) {
  pc::VirtualTime installed_at = machine.now();
  install_timed();
  std::vector<bool> chained;
  for (int t = 0; t < 10; ++t) {
    size_t before = chained_calls.size();
    run_timer_ticks(1);
    chained.push_back(chained_calls.size() > before);
  }
  EXPECT_EQ(tick_entries[0] - installed_at, 65536 * CLOCK);
  EXPECT_EQ(chained, (std::vector<bool>{true, false, false, true, false, false, true, false, false, true}));
  // Every tick was acknowledged once: either by the music handler or by the chained one.
  EXPECT_EQ(machine.bios_ticks(), 4u);
}

TEST_F(MusicTimerTest, ChainedTickHasDoneItsMusicWorkFirst) {
  AwsBuilder b;
  b.song(0, b.row({}), 4);
  start(b.bytes());
  install_music_timer();
  run_timer_ticks(4);
  ASSERT_EQ(chained_calls.size(), 2u);
  for (const ChainedCall& call : chained_calls) {
    EXPECT_EQ(call.timer_mode, 2);
    EXPECT_EQ(call.timer_reload, 0x5555u);
  }
  EXPECT_EQ(chained_calls[0].row_countdown, 4);  // the first row was played in that very tick
  EXPECT_EQ(chained_calls[1].row_countdown, 1);
}

TEST_F(MusicTimerTest, HandlerRunsOnWithNothingPlaying) {
  stop_music();
  install_timed();
  run_timer_ticks(7);
  EXPECT_EQ(chained_calls.size(), 3u);
  for (pc::VirtualTime h : handler_times) EXPECT_LE(h, 2 * CLOCK);  // only the re-arming itself
  EXPECT_EQ(machine.timer().mode(), 2);
  EXPECT_EQ(machine.timer().reload(), 0x5555u);
}

TEST_F(MusicTimerTest, MainProgramWritesLeaveTheSlowPeriodBehindThem) {
  install_timed();
  run_timer_ticks(3);
  stop_music();
  pc::VirtualTime burst_end = machine.now();
  run_timer_ticks(1);
  pc::VirtualTime gap = tick_entries.back() - burst_end;
  EXPECT_GE(gap, (0xFFFF - 40) * CLOCK);
  EXPECT_LE(gap, 0xFFFF * CLOCK);
}

TEST_F(MusicTimerTest, TickPeriodIsTheHandlersTimePlusTheMusicCountOverTenMinutes) {
  start(busy_song());
  install_timed();
  machine.advance(pc::units_from_seconds(600));
  ASSERT_GT(tick_entries.size(), 30000u);
  // From the second tick on the music rate is set; periods are measured entry to entry.
  size_t first = 1, last = tick_entries.size() - 1;
  double handler_clocks = 0;
  for (size_t i = first; i < last; ++i) handler_clocks += static_cast<double>(handler_times[i]) / CLOCK;
  handler_clocks /= static_cast<double>(last - first);
  EXPECT_GT(handler_clocks, 100.0);  // the song keeps the chip busy
  double measured =
      static_cast<double>(last - first) / pc::seconds_from_units(tick_entries[last] - tick_entries[first]);
  double expected = 1'193'182.0 / (21845.0 + handler_clocks);
  EXPECT_NEAR(measured / expected, 1.0, 1e-4);
}

TEST_F(MusicTimerTest, ChainedTicksKeepTheStandardRateOverTenMinutes) {
  stop_music();
  install_music_timer();
  machine.advance(pc::units_from_seconds(600));
  ASSERT_GT(chained_calls.size(), 10000u);
  double seconds = pc::seconds_from_units(chained_calls.back().time - chained_calls[1].time);
  double measured = static_cast<double>(chained_calls.size() - 2) / seconds;
  EXPECT_NEAR(measured / (1'193'182.0 / 65536.0), 1.0, 1e-4);
}

}  // namespace
}  // namespace music_test
