// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument program interpreter at the level of register writes and channel records.
#include <gtest/gtest.h>

#include "aws_builder.h"
#include "player_fixture.h"

namespace music_test {
namespace {

class InstrumentsTest : public PlayerTest {
 protected:
  // Loads a song whose program 0 is `commands` and starts it on channel c.
  void run_program(std::vector<Item> commands, int c = 0, uint8_t note_number = 0) {
    AwsBuilder b;
    b.program(std::move(commands));
    b.song(0, b.row({}), 0);
    start(b.bytes());
    start_program(c, 0, note_number);
  }
  // The writes of each of the next n ticks.
  std::vector<std::vector<OplWrite>> ticks(int n) {
    std::vector<std::vector<OplWrite>> out;
    for (int i = 0; i < n; ++i) {
      tick();
      out.push_back(opl.take());
    }
    return out;
  }
};

TEST_F(InstrumentsTest, RegisterCommandsFormTheirRegisterModulo256) {
  struct Case {
    Item command;
    int channel;
    OplWrite expected;
  };
  const Case cases[] = {
      {operator_register(0x40, 0x10), 4, {0x49, 0x10}}, {operator_register(0x40, 0x10), 8, {0x52, 0x10}},
      {operator_register(0xF0, 0x03), 8, {0x02, 0x03}}, {channel_register(0xC0, 0x01), 7, {0xC7, 0x01}},
      {channel_register(0xFF, 0x05), 3, {0x02, 0x05}},  {write_register(0xBD, 0xC0), 6, {0xBD, 0xC0}},
  };
  for (const Case& c : cases) {
    reset_player();
    run_program({c.command, stay()}, c.channel);
    tick();
    EXPECT_EQ(opl.take(), std::vector<OplWrite>{c.expected}) << "channel " << c.channel;
  }
}

TEST_F(InstrumentsTest, NoteFrequencyKeyOnAndKeyOffBytes) {
  run_program({note_frequency(0), key_on(), wait_command(0), key_off(), stay()}, 2, 24);
  auto writes = ticks(2);
  EXPECT_EQ(channels[2].frequency, 0x0D6B);
  EXPECT_EQ(writes[0], (std::vector<OplWrite>{{0xA2, 0x6B}, {0xB2, 0x2D}}));
  EXPECT_EQ(writes[1], (std::vector<OplWrite>{{0xB2, 0x0D}}));
}

TEST_F(InstrumentsTest, SetFrequencyIsWrittenAsStoredByKeyOff) {
  run_program({set_frequency(0x2345), key_off(), set_frequency(0x0345), key_on(), stay()}, 5);
  tick();
  EXPECT_EQ(opl.take(), (std::vector<OplWrite>{{0xB5, 0x23}, {0xA5, 0x45}, {0xB5, 0x23}}));
}

TEST_F(InstrumentsTest, NoteFrequencyIndexWrapsAndIsRefusedPastTheTable) {
  struct Case {
    uint8_t note_number, offset;
    uint16_t expected;
  };
  const Case cases[] = {
      {0, 0, 0x016B},   {11, 0, 0x02AE},   {10, 2, 0x096B},
      {71, 0, 0x1AAE},  {250, 10, 0x01CA},  // (250 + 10) modulo 256 is note 4
      {70, 2, 0x0ABC},                      // note 72 has no entry: the frequency stays
      {0, 255, 0x0ABC},
  };
  for (const Case& c : cases) {
    reset_player();
    run_program({set_frequency(0x0ABC), note_frequency(c.offset), stay()}, 1, c.note_number);
    tick();
    EXPECT_EQ(channels[1].frequency, c.expected) << int(c.note_number) << "+" << int(c.offset);
  }
}

TEST_F(InstrumentsTest, WaitLetsTheNextCommandRunWPlusOneTicksLater) {
  for (uint16_t w : {0, 9}) {
    reset_player();
    run_program({write_register(0x20, 1), wait_command(w), write_register(0x20, 2), stay()});
    auto writes = ticks(12);
    for (int t = 1; t < 12; ++t) EXPECT_EQ(writes[t].size(), t == w + 1 ? 1u : 0u) << "w " << w << " tick " << t;
  }
}

// The countdown is 16 bits wide: from 0x8000 it wraps round once before it runs out; from 0x8001 up it
// is below zero at the next tick.
TEST_F(InstrumentsTest, WaitWordsFrom0x8000UpCountIn16Bits) {
  struct Case {
    uint16_t w;
    int ticks_later;
  };
  for (const Case& c : {Case{0x7FFF, 32768}, Case{0x8000, 32769}, Case{0x8001, 1}, Case{0xFFFF, 1}}) {
    reset_player();
    run_program({write_register(0x20, 1), wait_command(c.w), write_register(0x20, 2), stay()});
    tick();
    opl.take();
    int tick_of_write = 0;
    for (int t = 1; t <= 33000 && tick_of_write == 0; ++t) {
      tick();
      if (!opl.take().empty()) tick_of_write = t;
    }
    EXPECT_EQ(tick_of_write, c.ticks_later) << "w 0x" << std::hex << c.w;
  }
}

TEST_F(InstrumentsTest, OpcodesThatSkipAndOpcodesThatStay) {
  for (int opcode = 0; opcode < 256; ++opcode) {
    reset_player();
    run_program({command(static_cast<uint8_t>(opcode), 0x20, 0x11, 0), write_register(0x21, 1), stay()}, 0);
    auto writes = ticks(3);
    bool skips = opcode == 4 || (opcode >= 7 && opcode <= 10) || opcode == 15;
    bool stays = opcode == 0 || opcode == 3 || (opcode >= 11 && opcode <= 14) || opcode >= 23;
    if (skips) {
      EXPECT_EQ(writes[0], (std::vector<OplWrite>{{0x21, 1}})) << opcode;
    }
    if (stays) {
      // The channel rests on the command, active but silent, every tick.
      EXPECT_TRUE(writes[0].empty() && writes[1].empty() && writes[2].empty()) << opcode;
      EXPECT_EQ(channels[0].command_offset, 0) << opcode;
      EXPECT_EQ(channels[0].program_offset, 0) << opcode;
    }
  }
}

TEST_F(InstrumentsTest, HoldWaitsItsCountOrForTheRelease) {
  run_program({hold(3), write_register(0x20, 9), stay()});
  auto writes = ticks(5);
  EXPECT_TRUE(writes[2].empty());
  EXPECT_EQ(writes[3], (std::vector<OplWrite>{{0x20, 9}}));  // three ticks after the hold was reached
  EXPECT_EQ(channels[0].repeat_counter, 0);
}

TEST_F(InstrumentsTest, HoldOfZeroKeepsTheNoteKeyedUntilTheReleaseEvent) {
  AwsBuilder b;
  uint8_t prog = b.program({set_frequency(0x0123), key_on(), hold(0), key_off(), stay()});
  uint8_t p = b.pattern({note(0, prog, 0), wait_event(3), release(0), rest(), track_end()});
  b.song(0, b.row({{p}}), 0);
  start(b.bytes());
  auto writes = ticks(8);
  EXPECT_TRUE(writes[0].empty());  // the note starts in tick 1 and sounds from tick 2
  EXPECT_EQ(writes[1], (std::vector<OplWrite>{{0xA0, 0x23}, {0xB0, 0x21}}));
  for (int t = 2; t < 5; ++t) EXPECT_TRUE(writes[t].empty()) << t;
  // The release is read in tick 5; the commands behind the hold run in tick 6.
  EXPECT_EQ(writes[5], (std::vector<OplWrite>{{0xB0, 0x01}}));
  EXPECT_TRUE(writes[6].empty() && writes[7].empty());
}

TEST_F(InstrumentsTest, LoopRunsItsBodyCountPlusOneTimesInOneTick) {
  run_program({write_register(0x20, 1), write_register(0x20, 2), loop(0, 2), stay()});
  tick();
  EXPECT_EQ(opl.take(), (std::vector<OplWrite>{{0x20, 1}, {0x20, 2}, {0x20, 1}, {0x20, 2}, {0x20, 1}, {0x20, 2}}));
  EXPECT_EQ(channels[0].repeat_counter, 0);
}

TEST_F(InstrumentsTest, LoopWhileHeldJumpsOnlyWhileTheGateIsUp) {
  run_program({write_register(0x20, 1), wait_command(0), loop_while_held(0, 0), write_register(0x20, 7), stay()});
  auto held = ticks(4);
  for (const auto& w : held) EXPECT_EQ(w, (std::vector<OplWrite>{{0x20, 1}}));
  channels[0].gate = 0;
  tick();
  EXPECT_EQ(opl.take(), (std::vector<OplWrite>{{0x20, 7}}));
}

TEST_F(InstrumentsTest, CountLeftByAnEarlyReleaseIsFinishedByTheNextCountingCommand) {
  AwsBuilder b;
  b.program({hold(5), stay()});
  b.program({write_register(0x20, 1), loop(0, 10), stay()});
  b.song(0, b.row({}), 0);
  start(b.bytes());
  start_program(0, 0);
  ticks(3);  // the hold loads 5 and counts down to 3
  channels[0].gate = 0;
  tick();
  EXPECT_EQ(channels[0].repeat_counter, 3);
  start_program(0, 1);  // a note start leaves the counter alone
  tick();
  EXPECT_EQ(opl.take().size(), 3u);  // the loop counts 3 down instead of loading 10
}

TEST_F(InstrumentsTest, ChannelsRunFromEightDownToZero) {
  AwsBuilder b;
  b.program({channel_register(0xC0, 0x30), stay()});
  b.song(0, b.row({}), 0);
  start(b.bytes());
  for (int c = 0; c < 9; ++c) start_program(c, 0);
  tick();
  std::vector<OplWrite> expected;
  for (int c = 8; c >= 0; --c) expected.push_back({static_cast<uint8_t>(0xC0 + c), 0x30});
  EXPECT_EQ(opl.take(), expected);
}

TEST_F(InstrumentsTest, KeyOffTakesOneMoreDataDelay) {
  run_program({write_register(0x20, 1), write_register(0x20, 2), key_off(), write_register(0x20, 3), stay()});
  tick();
  auto& t = opl.times;
  ASSERT_EQ(t.size(), 4u);
  pc::VirtualTime plain = t[1] - t[0], after_key_off = t[3] - t[2];
  EXPECT_GE(after_key_off - plain, 23 * CLOCK);
  EXPECT_LE(after_key_off - plain, 28 * CLOCK);
}

TEST_F(InstrumentsTest, IdleChannelsRunNothingButCountDown) {
  run_program({write_register(0x20, 1), stay()});
  channels[0].program_offset = -1;
  channels[0].countdown = 2;
  ticks(5);
  EXPECT_TRUE(opl.writes.empty());
  EXPECT_EQ(channels[0].countdown, -3);
}

// Programs that point outside the song or never yield.
TEST_F(InstrumentsTest, ProgramsOutsideTheSongRestWhereTheyAre) {
  AwsBuilder b;
  b.program({write_register(0x20, 1)});  // runs into the end of the file without a stay
  b.song(0, b.row({}), 0);
  std::vector<uint8_t> bytes = b.bytes();
  uint16_t entry = static_cast<uint16_t>(b.program_table() + 2 * 7);
  bytes[entry] = 0x00;  // program 7 starts at 0x3E80, past the loaded bytes
  bytes[entry + 1] = 0x3E;
  start(bytes);
  start_program(0, 0);
  start_program(1, 7);
  auto writes = ticks(3);
  EXPECT_EQ(writes[0], (std::vector<OplWrite>{{0x20, 1}}));
  EXPECT_TRUE(writes[1].empty() && writes[2].empty());
  EXPECT_EQ(channels[0].command_offset, 4);
  EXPECT_EQ(channels[1].command_offset, 0);
}

TEST_F(InstrumentsTest, CommandChainThatNeverYieldsLeavesTheChannelIdle) {
  run_program({command(4), loop(0, 0)}, 3);
  tick();
  EXPECT_EQ(channels[3].program_offset, -1);
  start_program(3, 0);  // the next note start plays it again
  EXPECT_EQ(channels[3].program_offset, 0);
}

// Chains that never yield but end, however many commands they run, reach their last write in the same
// tick; chains that come round for ever are cut. The gate is down in the cases marked so.
TEST_F(InstrumentsTest, EveryFiniteChainRunsToItsEndAndEveryEndlessOneIsCut) {
  std::vector<Item> fifteen_skips(15, command(4));
  fifteen_skips.push_back(loop(0, 255));  // 256 rounds of 15 commands and the loop: 4096 steps
  std::vector<Item> long_body(3000, command(7));
  long_body.push_back(loop(0, 255));  // about 770,000 commands
  std::vector<Item> skips_then_endless(2000, command(4));
  skips_then_endless.push_back(loop(1000, 0));
  struct Case {
    const char* name;
    std::vector<Item> chain;
    bool gate_down;
    bool ends;
  };
  const Case cases[] = {
      {"loop of count 255 over 15 commands", fifteen_skips, false, true},
      {"loop of count 255 over 3001 commands", long_body, false, true},
      {"two loops one after the other", {command(4), loop(0, 200), command(4), loop(2, 255)}, false, true},
      {"an outer loop that reloads the inner loop's count", {command(4), loop(0, 200), loop(0, 255)}, false, false},
      {"loop-while-held with the gate down", {command(4), loop_while_held(0, 0)}, true, true},
      {"loop of count 0", {command(4), command(4), loop(1, 0)}, false, false},
      {"loop-while-held with the gate up", {loop_while_held(0, 0)}, false, false},
      {"hold with the gate down, then back", {hold(0), loop(0, 0)}, true, false},
      {"long lead-in into an endless loop", skips_then_endless, false, false},
  };
  for (const Case& c : cases) {
    reset_player();
    std::vector<Item> program = c.chain;
    program.insert(program.end(), {write_register(0x20, 9), stay()});
    run_program(program, 5);
    if (c.gate_down) channels[5].gate = 0;
    tick();
    const std::vector<OplWrite> last_write = {{0x20, 9}};
    EXPECT_EQ(opl.take(), c.ends ? last_write : std::vector<OplWrite>{}) << c.name;
    EXPECT_EQ(channels[5].program_offset, c.ends ? 0 : -1) << c.name;
  }
}

}  // namespace
}  // namespace music_test
