// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh machine and a fresh player for each test, with every OPL2 register write logged.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/working_buffers.h"
#include "music/instruments.h"
#include "music/music_timer.h"
#include "music/player_reset.h"
#include "music/sequencer.h"
#include "music/song_file_player.h"
#include "music/song_selection.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace music_test {

struct OplWrite {
  uint8_t reg;
  uint8_t value;
  bool operator==(const OplWrite&) const = default;
};

inline void PrintTo(const OplWrite& w, std::ostream* os) {
  *os << "(" << std::hex << int(w.reg) << "," << int(w.value) << ")";
}

class OplLog : public pc::MachineListener {
 public:
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    writes.push_back({reg, value});
    times.push_back(time);
  }
  std::vector<OplWrite> take() {
    std::vector<OplWrite> out;
    out.swap(writes);
    times.clear();
    return out;
  }
  std::vector<OplWrite> writes;
  std::vector<pc::VirtualTime> times;
};

inline constexpr pc::VirtualTime CLOCK = pc::UNITS_PER_PIT_CLOCK;

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() : scope_(machine) {
    reset_player();
    EXPECT_TRUE(create_working_buffers());
    machine.set_listener(&opl);
  }

  // Loads a song and starts it without the timer handler; the chip writes of the start are dropped.
  void start(const std::vector<uint8_t>& song, uint8_t number = 0) {
    ASSERT_TRUE(load_song_bytes(song));
    start_song(number);
    opl.take();
  }
  // One tick's music work, as the timer handler does it, with interrupts off.
  void tick() {
    pc::cli();
    run_instruments();
    sequencer_tick();
    pc::sti();
  }
  // Starts a program on a channel as a note start does.
  static void start_program(int c, uint8_t program, uint8_t note_number = 0) {
    channels[c].program_offset = static_cast<int16_t>(2 * program);
    channels[c].command_offset = 0;
    channels[c].countdown = 0;
    channels[c].gate = 1;
    channels[c].note = note_number;
  }
  // Lets time pass until the next timer interrupt has run.
  void run_timer_ticks(int n) {
    for (int i = 0; i < n; ++i) machine.advance_to(machine.timer().next_expiry());
  }

  pc::Machine machine;
  OplLog opl;

 private:
  pc::MachineScope scope_;
};

}  // namespace music_test
