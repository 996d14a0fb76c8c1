// SPDX-License-Identifier: GPL-3.0-or-later
// Register writes: their delays on the interval timer, the chip set-up, the fixed tables, and the main
// program's writes kept whole against the timer interrupt.
#include <gtest/gtest.h>

#include "player_fixture.h"

namespace music_test {
namespace {

class OplTest : public PlayerTest {};

TEST_F(OplTest, WriteWaitsAfterIndexAndDataAndLeavesTheTimerAtTheSlowCount) {
  pc::Recorder recorder;
  recorder.record_port_writes = true;
  machine.set_recorder(&recorder);
  opl_write(0xA3, 0x57);
  pc::VirtualTime index_time = -1, data_time = -1;
  // The loop keeps the time of the last write to each port, 0x388 taking the register index and
  // 0x389 the data, so the two delays can be checked separately.
  for (const pc::RecordedCall& call : recorder.calls()) {
    if (call.args[0] == 0x388) index_time = call.time;
    if (call.args[0] == 0x389) data_time = call.time;
  }
  pc::VirtualTime end = machine.now();
  EXPECT_GE(data_time - index_time, 8 * CLOCK);
  EXPECT_LE(data_time - index_time, 14 * CLOCK);
  EXPECT_GE(end - data_time, 24 * CLOCK);
  EXPECT_LE(end - data_time, 30 * CLOCK);
  EXPECT_EQ(machine.opl_register(0xA3), 0x57);
  // The delays are timed on the interval timer itself, so a write ends with the timer reprogrammed
  // rather than as it was found.
  EXPECT_EQ(machine.timer().mode(), 3);
  EXPECT_EQ(machine.timer().reload(), 0xFFFFu);
}

TEST_F(OplTest, PairWritesBothOperatorsAndInitClearsTheGlobalRegisters) {
  // The second operator's register lies 3 above the first: 0x52 + 3 = 0x55.
  opl_write_pair(0x52, 0x3F);
  opl_init();
  EXPECT_EQ(opl.take(), (std::vector<OplWrite>{{0x52, 0x3F}, {0x55, 0x3F}, {0x01, 0}, {0x08, 0}, {0xBD, 0}}));
}

TEST_F(OplTest, TablesHoldTheirStatedEntries) {
  EXPECT_EQ(note_frequency_table[0], 0x016B);
  EXPECT_EQ(note_frequency_table[11], 0x02AE);
  // The low ten bits repeat every 12 notes and the block sits above them: 0x096B is block 2 with
  // 0x16B, the same number as entry 0 in block 0.
  EXPECT_EQ(note_frequency_table[12], 0x096B);
  EXPECT_EQ(note_frequency_table[24], 0x0D6B);
  EXPECT_EQ(note_frequency_table[71], 0x1AAE);
  EXPECT_EQ(operator_offsets, (std::array<uint8_t, 9>{0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12}));
  for (int c = 0; c < 9; ++c) EXPECT_EQ(channels[c].operator_offset, operator_offsets[c]);
}

void writing_tick_handler() {
  opl_write(0x20, 0x99);
  // Acknowledges the interrupt; without it the controller would hold back later timer ticks.
  pc::outb(0x20, 0x20);
}

TEST_F(OplTest, TickDueDuringAMainProgramWriteComesAfterTheWholeWrite) {
  pc::dos_set_vector(8, &writing_tick_handler);
  // One clock per period: the tick falls due while the index goes out.
  pc::outb(0x43, 0x34);
  pc::outb(0x40, 1);
  pc::outb(0x40, 0);
  opl_write(0xB0, 0x31);
  // Were the tick let in between index and data, the handler would select 0x20 and the pending
  // 0x31 would land there instead of in 0xB0.
  EXPECT_EQ(opl.take(), (std::vector<OplWrite>{{0xB0, 0x31}, {0x20, 0x99}}));
  EXPECT_EQ(machine.opl_register(0xB0), 0x31);
  EXPECT_TRUE(machine.interrupts_enabled());
}

TEST_F(OplTest, WriteInsideTheHandlerLeavesInterruptsOff) {
  // Stands in for handler context: opl_write must put back the interrupt state it found, not
  // simply enable interrupts.
  pc::cli();
  opl_write(0x20, 1);
  EXPECT_FALSE(machine.interrupts_enabled());
  pc::sti();
}

}  // namespace
}  // namespace music_test
