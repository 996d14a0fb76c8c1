// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The register map of the OPL2 (YM3812), as the music writes it and the audio back ends read it.
// Operator registers are a base plus the operator's offset (0-5, 8-13, 16-21); channel registers are a
// base plus the channel (0-8).
#include <cstdint>

namespace pc {

// Chip-wide registers.
inline constexpr uint8_t OPL_TEST = 0x01;  // bit 5: waveform select enable
inline constexpr uint8_t OPL_WAVEFORM_SELECT_ENABLE = 0x20;
inline constexpr uint8_t OPL_TIMER1 = 0x02;
inline constexpr uint8_t OPL_TIMER2 = 0x03;
inline constexpr uint8_t OPL_TIMER_CONTROL = 0x04;
inline constexpr uint8_t OPL_CSM_KEY_SPLIT = 0x08;  // bit 7 CSM speech mode, bit 6 keyboard split
inline constexpr uint8_t OPL_RHYTHM = 0xBD;         // bits 7-6 depths, bits 5-0 rhythm mode and drum keys
inline constexpr uint8_t OPL_RHYTHM_DEPTH_BITS = 0xC0;

// Operator registers.
inline constexpr uint8_t OPL_CHARACTER_BASE = 0x20;  // tremolo, vibrato, sustain, key scaling, multiple
inline constexpr uint8_t OPL_LEVEL_BASE = 0x40;      // key scale level, attenuation (0x3F: silent)
inline constexpr uint8_t OPL_ATTACK_DECAY_BASE = 0x60;
inline constexpr uint8_t OPL_SUSTAIN_RELEASE_BASE = 0x80;
inline constexpr uint8_t OPL_WAVEFORM_BASE = 0xE0;

// Channel registers.
inline constexpr uint8_t OPL_FREQUENCY_LOW_BASE = 0xA0;  // F-number bits 0-7
inline constexpr uint8_t OPL_KEY_ON_BASE = 0xB0;         // bit 5 key on, bits 4-2 block, bits 1-0 F-number 8-9
inline constexpr uint8_t OPL_FEEDBACK_BASE = 0xC0;       // feedback, connection

}  // namespace pc
