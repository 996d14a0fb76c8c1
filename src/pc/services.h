// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC as the show's code reaches it: I/O ports, the interrupt flag, the retrace waits, the BIOS video
// and DOS services, display memory and the cost of work on it. Each acts on the current machine, which
// stays out of sight: this header names no part of it, and the show's code includes this header and the
// plain headers of pc/ (ports, registers, screen, keyboard codes, show events, virtual time), never
// pc/machine.h.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "pc/interrupt_handler.h"
#include "pc/screen.h"
#include "pc/show_event.h"

namespace pc {

// I/O ports. Every access takes a little virtual time, in which due events run.
void outb(uint16_t port, uint8_t value);
uint8_t inb(uint16_t port);
void cli();
void sti();
// The interrupt flag as PUSHF would show it.
bool interrupts_enabled();

// The two halves of a retrace wait, as polls of input status port 3DAh see them: until a retrace and
// blanking in progress are over (bits 3 and 0 both clear), then until the next vertical retrace has
// begun (both set). The model lets the time pass in one step instead of poll by poll.
void wait_for_display_active();
void wait_for_retrace_start();

// Display memory at A000h:0000, DISPLAY_MEMORY_BYTES long.
uint8_t* display_memory();

// The cost of work on display memory, at the machine's rates: the caller charges what it wrote or read,
// in pieces small enough that a retrace falling inside the work shows it partly done.
void charge_display_writes(std::size_t bytes);
void charge_display_reads(std::size_t bytes);
void charge_dissolve_pixels(std::size_t pixels);
// Main-memory work and heap blocks, charged only by the opening animation's scaler and frame images.
void charge_memory_moves(std::size_t bytes);
void charge_heap_blocks(std::size_t blocks);

// Video BIOS (INT 10h).
void bios_set_video_mode(uint8_t mode);                                 // service 00h
uint8_t bios_get_video_mode();                                          // service 0Fh: the mode (AL)
uint8_t bios_get_text_columns();                                        // service 0Fh: AH
uint8_t bios_get_display_page();                                        // service 0Fh: BH
void bios_set_display_page(uint8_t page);                               // service 05h
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t col);  // service 02h
uint16_t bios_get_cursor_position(uint8_t page);                        // service 03h: row low, column high
void bios_set_cursor_shape(uint8_t start_line, uint8_t end_line);       // service 01h
uint8_t bios_get_last_text_row();                                       // service 11h/30h: DL
void bios_set_palette_register(uint8_t reg, uint8_t value);             // service 10h/00h

// DOS (INT 21h). Each returns -1 where DOS sets the carry flag.
int dos_open_read_only(const char* name);                         // 3Dh, mode 0
int32_t dos_read(int handle, void* destination, uint16_t count);  // 3Fh
int64_t dos_seek_from_start(int handle, uint32_t offset);         // 42h, method 0
bool dos_close(int handle);                                       // 3Eh
bool dos_character_available();                                   // 0Bh
uint8_t dos_read_character();                                     // 07h: waits, no echo
InterruptHandler dos_get_vector(uint8_t number);                  // 35h
void dos_set_vector(uint8_t number, InterruptHandler handler);    // 25h

// Notes a call of the show's own layers for the recorder (no effect when none is attached).
void record(const char* name, std::initializer_list<int64_t> args = {});
// Tells the host where the show is (no effect when nobody listens).
void announce(ShowEventKind kind, int32_t number, int32_t value = 0);

}  // namespace pc
