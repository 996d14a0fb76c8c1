// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The I/O ports of the PC that the show programs, with the control words and status bits it writes and
// reads. The show's code and the machine model that decodes the ports take them from here.
#include <cstdint>

namespace pc {

// 8253/8254 interval timer. A control word at port 43h:
//   bits 7-6  channel (00 = channel 0)
//   bits 5-4  access: 11 = count low byte then high byte, 00 = latch the count for reading
//   bits 3-1  mode: 010 = rate generator (mode 2), 011 = square wave (mode 3)
//   bit  0    0 = binary count
inline constexpr uint16_t PIT_CHANNEL0_PORT = 0x40;
inline constexpr uint16_t PIT_CONTROL_PORT = 0x43;
inline constexpr uint8_t PIT_CHANNEL0_RATE_GENERATOR = 0x34;  // 00 11 010 0
inline constexpr uint8_t PIT_CHANNEL0_SQUARE_WAVE = 0x36;     // 00 11 011 0
// A latch command: the mode bits (011 here, as the show writes it) are ignored.
inline constexpr uint8_t PIT_LATCH_CHANNEL0 = 0x06;  // 00 00 011 0

// 8259 interrupt controller: a non-specific end of interrupt at the command port ends the service of the
// interrupt being handled, so that the next timer interrupt can come in.
inline constexpr uint16_t PIC_COMMAND_PORT = 0x20;
inline constexpr uint8_t PIC_END_OF_INTERRUPT = 0x20;

// VGA DAC: an index port, then three 6-bit components (red, green, blue) per colour at the data port,
// the index moving on by itself after each third.
inline constexpr uint16_t DAC_READ_INDEX_PORT = 0x3C7;
inline constexpr uint16_t DAC_WRITE_INDEX_PORT = 0x3C8;
inline constexpr uint16_t DAC_DATA_PORT = 0x3C9;

// VGA CRTC: a register number at the index port, then its value at the data port.
inline constexpr uint16_t CRTC_INDEX_PORT = 0x3D4;
inline constexpr uint16_t CRTC_DATA_PORT = 0x3D5;
// CRTC register 11h, Vertical Retrace End:
//   bit  7    write-protect registers 0-7
//   bit  6    memory refresh bandwidth
//   bit  5    1 = vertical retrace interrupt disabled, 0 = enabled
//   bit  4    0 = clear a pending vertical retrace interrupt
//   bits 3-0  line on which the vertical retrace ends
inline constexpr uint8_t CRTC_VERTICAL_RETRACE_END = 0x11;
inline constexpr uint8_t CRTC_VERTICAL_INTERRUPT_DISABLE = 0x20;

// VGA Input Status 1, read only:
//   bit  3    1 = vertical retrace in progress
//   bit  0    1 = display disabled: horizontal or vertical blanking
inline constexpr uint16_t INPUT_STATUS_1_PORT = 0x3DA;
inline constexpr uint8_t INPUT_STATUS_VERTICAL_RETRACE = 0x08;
inline constexpr uint8_t INPUT_STATUS_DISPLAY_DISABLED = 0x01;

// OPL2 (YM3812): a register number at the index port, then its value at the data port.
inline constexpr uint16_t OPL_INDEX_PORT = 0x388;
inline constexpr uint16_t OPL_DATA_PORT = 0x389;

}  // namespace pc
