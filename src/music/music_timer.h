// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music's timer interrupt. The handler takes over INT 8, runs the instrument programs and the
// sequencer on every tick, re-arms timer channel 0 for the music rate (count 21845, three times the
// standard rate) and passes every third tick on to the handler it found.
#include <cstdint>

#include "pc/services.h"

inline constexpr uint16_t MUSIC_TIMER_COUNT = 0x5555;  // 21845 clocks
inline constexpr int16_t CHAIN_EVERY = 3;

extern pc::InterruptHandler saved_timer_vector;
extern int16_t chain_countdown;

void install_music_timer();
void restore_timer();
void music_timer_handler();
