// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/services.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "pc/machine.h"

namespace {

using pc::Machine;
using pc::MachineScope;
using pc::VirtualTime;
using pc::WorkCosts;

// Each charge advances the current machine by the count times its own rate. At speed 1 the five rates
// all differ, so a charge that took another's rate shows.
TEST(Services, EachChargeTakesItsOwnRate) {
  struct Case {
    const char* name;
    void (*charge)(std::size_t);
    VirtualTime WorkCosts::*rate;
  };
  const Case cases[] = {
      {"display writes", pc::charge_display_writes, &WorkCosts::vram_write_per_byte},
      {"display reads", pc::charge_display_reads, &WorkCosts::vram_read_per_byte},
      {"dissolve pixels", pc::charge_dissolve_pixels, &WorkCosts::dissolve_pixel},
      {"memory moves", pc::charge_memory_moves, &WorkCosts::memory_per_byte},
      {"heap blocks", pc::charge_heap_blocks, &WorkCosts::heap_block},
  };
  for (const Case& c : cases) {
    Machine m;
    MachineScope scope(m);
    const VirtualTime before = m.now();
    c.charge(7);
    EXPECT_EQ(m.now() - before, 7 * (m.costs().*c.rate)) << c.name;
  }
}

// The current machine belongs to the thread that set it: a scope opened on another thread meanwhile
// neither takes this thread's work nor outlives its own scope.
TEST(Services, EachThreadActsOnItsOwnMachine) {
  Machine mine, theirs;
  MachineScope scope(mine);
  std::latch their_scope_open(1), my_work_done(1);
  std::thread other([&] {
    MachineScope their_scope(theirs);
    their_scope_open.count_down();
    my_work_done.wait();
    pc::charge_heap_blocks(1);
  });
  their_scope_open.wait();
  pc::charge_display_writes(100);
  my_work_done.count_down();
  other.join();
  EXPECT_EQ(mine.now(), 100 * mine.costs().vram_write_per_byte);
  EXPECT_EQ(theirs.now(), theirs.costs().heap_block);
  EXPECT_EQ(&pc::machine(), &mine);
}

TEST(Services, AScopeGivesBackTheMachineBeforeIt) {
  Machine outer, inner;
  MachineScope outer_scope(outer);
  {
    MachineScope inner_scope(inner);
    EXPECT_EQ(&pc::machine(), &inner);
  }
  EXPECT_EQ(&pc::machine(), &outer);
}

}  // namespace
