// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The only code that touches the OPL2 chip (index port 388h, data port 389h). Every write is followed by
// waits measured on channel 0 of the interval timer, which they leave in mode 3 with count 0xFFFF.
#include <array>
#include <cstdint>

inline constexpr int OPL_CHANNELS = 9;
inline constexpr int NOTE_FREQUENCY_COUNT = 72;

// Frequency words (F-number in bits 0-9, block in bits 10-12) for note numbers 0 to 71: six rows of
// twelve semitones. The first row is in block 0, two octaves below the second; each later row is one
// octave above the one before.
inline constexpr std::array<uint16_t, NOTE_FREQUENCY_COUNT> note_frequency_table = [] {
  constexpr uint16_t f_numbers[12] = {0x16B, 0x181, 0x198, 0x1B0, 0x1CA, 0x1E5,
                                      0x202, 0x220, 0x241, 0x263, 0x287, 0x2AE};
  constexpr uint16_t blocks[6] = {0, 2, 3, 4, 5, 6};
  std::array<uint16_t, NOTE_FREQUENCY_COUNT> table{};
  for (int note = 0; note < NOTE_FREQUENCY_COUNT; ++note)
    table[note] = static_cast<uint16_t>(f_numbers[note % 12] | blocks[note / 12] << 10);
  return table;
}();

// The offset of each channel's first operator; its second operator lies 3 above.
inline constexpr std::array<uint8_t, OPL_CHANNELS> operator_offsets = {0x00, 0x01, 0x02, 0x08, 0x09,
                                                                       0x0A, 0x10, 0x11, 0x12};

// Writes value to an OPL2 register, with the index and data delays. The timer interrupt is held off
// for the whole write, so a tick never puts its own writes between this index and this data.
void opl_write(uint8_t reg, uint8_t value);
// Writes value to reg and then to reg + 3: both operators of one channel.
void opl_write_pair(uint8_t reg, uint8_t value);
void opl_index_delay();
void opl_data_delay();
// Clears registers 0x01, 0x08 and 0xBD: waveform select off, melodic mode.
void opl_init();
