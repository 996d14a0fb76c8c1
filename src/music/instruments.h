// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument program interpreter: nine channel records, one per OPL2 channel, each running a small
// program of 4-byte commands from the song that writes registers, keys notes on and off and waits.
#include <cstdint>

#include "music/opl.h"

struct ChannelState {
  int16_t countdown;        // the program runs in a tick where the decremented value is below zero
  int16_t program_offset;   // 2 x program number; negative: the channel is idle
  uint16_t command_offset;  // byte offset of the next command from the program's start
  uint8_t repeat_counter;   // count of the hold or loop in progress, shared by all three
  uint8_t note;             // note number of the last note start, transpose included
  uint16_t frequency;       // frequency word in the layout of registers A0h/B0h
  uint8_t gate;             // 1 from a note start until a release event
  uint8_t operator_offset;  // fixed: the channel's first operator
};

extern ChannelState channels[OPL_CHANNELS];

// Runs the programs of channels 8 down to 0 for one tick. A chain of commands that would never yield
// leaves its channel idle until the next note start; every chain that ends runs to its end.
void run_instruments();
