// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/services.h"

namespace {

using pc::Machine;
using pc::MachineScope;
using pc::UNITS_PER_PIT_CLOCK;
using pc::UNITS_PER_RETRACE;
using pc::VirtualTime;

// The units are chosen so that a refresh and a timer clock are both whole numbers of them. Times
// can then be compared for equality and by remainder without rounding.
TEST(VirtualTime, RetraceAndTimerRatesAreExact) {
  EXPECT_EQ(UNITS_PER_RETRACE, 359200 * pc::UNITS_PER_DOT);
  EXPECT_NEAR(static_cast<double>(pc::UNITS_PER_SECOND) / UNITS_PER_RETRACE, 70.086, 0.001);
  EXPECT_EQ(UNITS_PER_PIT_CLOCK * 1193182, pc::UNITS_PER_SECOND);
}

TEST(Retrace, TwoWaitsInARowAreOneRefreshApart) {
  Machine m;
  MachineScope scope(m);
  // Waiting for the active display first makes sure that the next wait finds a new retrace rather
  // than one already under way.
  m.wait_for_display_active();
  m.wait_for_retrace_start();
  VirtualTime first = m.now();
  EXPECT_EQ(first % UNITS_PER_RETRACE, 0);
  m.wait_for_display_active();
  m.wait_for_retrace_start();
  EXPECT_EQ(m.now() - first, UNITS_PER_RETRACE);
}

struct RetraceCounter : pc::MachineListener {
  std::vector<uint64_t> numbers;
  void on_retrace(uint64_t n, const pc::VgaHardware&) override { numbers.push_back(n); }
};

// Numbering begins at 1, and a retrace falling exactly on the end of an advance is still reported.
TEST(Retrace, ListenerSeesEveryRetraceInOrder) {
  Machine m;
  RetraceCounter counter;
  m.set_listener(&counter);
  m.advance(UNITS_PER_RETRACE * 3);
  EXPECT_EQ(counter.numbers, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(InputStatus, ReflectsRetraceAndBlanking) {
  Machine m;
  MachineScope scope(m);
  m.advance_to(UNITS_PER_RETRACE);  // at a retrace start
  // Bit 3 of the status port is the vertical retrace and bit 0 tells that the display is blanked.
  // A hundred lines later only bit 3 is checked, since bit 0 also follows the horizontal blanking.
  EXPECT_EQ(pc::inb(0x3DA) & 0x09, 0x09);
  m.advance_to(UNITS_PER_RETRACE + 100 * pc::UNITS_PER_LINE);
  EXPECT_EQ(pc::inb(0x3DA) & 0x08, 0);
}

// Interrupt handlers are plain functions without a context, so the count has to be global, and
// each test using it sets it to 0 first.
int ticks_seen = 0;
void counting_handler() {
  ++ticks_seen;
  // Signals end of interrupt to the interrupt controller; without it no further timer interrupt
  // would be delivered.
  pc::outb(0x20, 0x20);
}

TEST(Timer, StandardRateRaisesIrq0EveryPeriod) {
  Machine m;
  MachineScope scope(m);
  ticks_seen = 0;
  pc::dos_set_vector(8, &counting_handler);
  // The timer starts with the full count of 65536 clocks; one unit more than ten periods puts the
  // tenth expiry clearly inside.
  m.advance(65536 * UNITS_PER_PIT_CLOCK * 10 + 1);
  EXPECT_EQ(ticks_seen, 10);
}

TEST(Timer, ReloadRestartsThePeriodFromTheWrite) {
  Machine m;
  MachineScope scope(m);
  ticks_seen = 0;
  pc::dos_set_vector(8, &counting_handler);
  // Moves away from time 0, so that a period still counted from the machine's start would give a
  // different expiry.
  m.advance(1000 * UNITS_PER_PIT_CLOCK);
  pc::outb(0x43, 0x34);
  // Low byte, then high byte: 0x5555 is 21845 clocks.
  pc::outb(0x40, 0x55);
  pc::outb(0x40, 0x55);
  VirtualTime loaded = m.now() - m.costs().port_access;  // the count loads as the high byte is written
  EXPECT_EQ(m.timer().next_expiry(), loaded + 21845 * UNITS_PER_PIT_CLOCK);
  m.advance_to(loaded + 21845 * UNITS_PER_PIT_CLOCK * 3);
  EXPECT_EQ(ticks_seen, 3);
}

TEST(Timer, LatchedCountFallsByTwoPerClockInMode3) {
  Machine m;
  MachineScope scope(m);
  pc::outb(0x43, 0x36);
  pc::outb(0x40, 0xFF);
  pc::outb(0x40, 0xFF);
  VirtualTime loaded = m.now() - m.costs().port_access;
  m.advance_to(loaded + 10 * UNITS_PER_PIT_CLOCK);
  // Latches the count of channel 0, so that both bytes read afterwards belong to the same moment
  // although each port access takes time.
  pc::outb(0x43, 0x06);
  int low = pc::inb(0x40);
  int high = pc::inb(0x40);
  // In mode 3 the odd reload 0xFFFF counts from 0xFFFE in steps of two, so 10 clocks later it
  // reads 0xFFEA.
  EXPECT_EQ(high << 8 | low, 0xFFFE - 2 * 10);
}

TEST(Timer, BiosHandlerCallsInt1C) {
  Machine m;
  MachineScope scope(m);
  ticks_seen = 0;
  // Vector 8 stays with the BIOS handler, which acknowledges the interrupt itself; this handler
  // must not do so and only counts.
  pc::dos_set_vector(0x1C, [] { ++ticks_seen; });
  m.advance(65536 * UNITS_PER_PIT_CLOCK * 2 + 1);
  EXPECT_EQ(ticks_seen, 2);
  EXPECT_EQ(m.bios_ticks(), 2u);
}

TEST(Interrupts, HeldOffWhileDisabledAndDeliveredOnEnable) {
  Machine m;
  MachineScope scope(m);
  ticks_seen = 0;
  pc::dos_set_vector(8, &counting_handler);
  pc::cli();
  m.advance(65536 * UNITS_PER_PIT_CLOCK * 3 + 1);  // three expiries collapse into one request
  EXPECT_EQ(ticks_seen, 0);
  pc::sti();
  EXPECT_EQ(ticks_seen, 1);
}

TEST(Interrupts, HandlerTimeAddsToTheInterruptedWork) {
  Machine m;
  MachineScope scope(m);
  pc::dos_set_vector(8, [] {
    pc::machine().advance(1000);
    pc::outb(0x20, 0x20);
  });
  // The interrupt falls 5 units before the work is done. The handler's 1000 units and its one port
  // write are added on top, so the work ends later instead of being shortened.
  VirtualTime work = 65536 * UNITS_PER_PIT_CLOCK + 5;
  m.advance(work);
  EXPECT_EQ(m.now(), work + 1000 + m.costs().port_access);
}

// The clock stands at the limit when the exception leaves advance(), not at the time that was
// asked for.
TEST(Stop, TimeLimitStopsAtThePointWhereTimePasses) {
  Machine m;
  m.set_time_limit(UNITS_PER_RETRACE / 2);
  EXPECT_THROW(m.advance(UNITS_PER_RETRACE), pc::RunStopped);
  EXPECT_EQ(m.now(), UNITS_PER_RETRACE / 2);
}

TEST(Costs, SpeedDividesWorkButNeverReachesZero) {
  auto normal = pc::WorkCosts::for_speed(1.0);
  auto fast = pc::WorkCosts::for_speed(1000.0);
  // 64000 is one screen of 320 by 200 pixels, so a full dissolve takes about 0.32 seconds at
  // normal speed.
  EXPECT_NEAR(pc::seconds_from_units(normal.dissolve_pixel * 64000), 0.32, 0.001);
  EXPECT_NEAR(static_cast<double>(normal.dissolve_pixel) / fast.dissolve_pixel, 1000.0, 0.01);
  // At such a speed the quotient would round to 0. Keeping at least one unit means that work still
  // lets time pass.
  EXPECT_GE(pc::WorkCosts::for_speed(1e30).vram_write_per_byte, 1);
}

}  // namespace
