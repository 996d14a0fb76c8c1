// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/services.h"

#include "pc/machine.h"

namespace pc {
namespace {

// Which machine pc::machine() and the services act on. It belongs to the thread, not to the show: each
// thread that runs a show (a test, a tool, the host's machine thread) sets its own with a MachineScope,
// and reset_show_state() leaves it alone. It lives here, beside the services, so that they reach it
// without a call.
thread_local Machine* this_threads_machine = nullptr;

// Returns a reference into the current machine, so what the BIOS services below assign through it
// stays in that machine's state.
BiosTextState& text_state() { return machine().bios_text(); }

// The pointer to member picks the rate, so one body serves every kind of work. The count is
// converted to VirtualTime first, which keeps the product in signed 64-bit units.
void charge(std::size_t count, VirtualTime WorkCosts::*cost_each) {
  Machine& m = machine();
  m.advance(static_cast<VirtualTime>(count) * (m.costs().*cost_each));
}

}  // namespace

// There is no null check: a MachineScope must be alive on the calling thread before any service
// here is used.
Machine& machine() { return *this_threads_machine; }

// The old pointer is saved before the body overwrites it, so scopes can nest. They must end in
// reverse order, on the thread that made them, for the destructor to put the right machine back.
MachineScope::MachineScope(Machine& m) : previous_(this_threads_machine) { this_threads_machine = &m; }
MachineScope::~MachineScope() { this_threads_machine = previous_; }

void outb(uint16_t port, uint8_t value) { machine().port_out(port, value); }
uint8_t inb(uint16_t port) { return machine().port_in(port); }
void cli() { machine().disable_interrupts(); }
void sti() { machine().enable_interrupts(); }
bool interrupts_enabled() { return machine().interrupts_enabled(); }

void wait_for_display_active() { machine().wait_for_display_active(); }
void wait_for_retrace_start() { machine().wait_for_retrace_start(); }

uint8_t* display_memory() { return machine().vga().memory(); }

void charge_display_writes(std::size_t bytes) { charge(bytes, &WorkCosts::vram_write_per_byte); }
void charge_display_reads(std::size_t bytes) { charge(bytes, &WorkCosts::vram_read_per_byte); }
void charge_dissolve_pixels(std::size_t pixels) { charge(pixels, &WorkCosts::dissolve_pixel); }
void charge_memory_moves(std::size_t bytes) { charge(bytes, &WorkCosts::memory_per_byte); }
void charge_heap_blocks(std::size_t blocks) { charge(blocks, &WorkCosts::heap_block); }

// Mode 13h clears memory and charges for 64000 bytes; 93h is the same mode with bit 7 set, so it
// keeps memory and costs nothing here. The charge comes last, so its time passes with the new mode
// already in effect.
void bios_set_video_mode(uint8_t mode) {
  Machine& m = machine();
  m.record("bios_set_video_mode", {mode});
  m.vga().bios_set_mode(mode);
  // Clearing the screen is work of the BIOS on display memory.
  if ((mode & 0x80) == 0) charge_display_writes(SCREEN_BYTES);
}

// Bit 7 never comes back, because bios_set_mode strips it: after setting 93h this returns 13h.
uint8_t bios_get_video_mode() {
  machine().record("bios_get_video_mode", {});
  return machine().vga().bios_mode();
}

uint8_t bios_get_text_columns() { return machine().vga().shows_mode_13h() ? 40 : 80; }
uint8_t bios_get_display_page() { return text_state().page; }

// The log gets the page as passed, the state only its low three bits: page 9 is recorded as 9 and
// stored as 1.
void bios_set_display_page(uint8_t page) {
  machine().record("bios_set_display_page", {page});
  text_state().page = page & 7;
}

// Each of the eight pages has its own cursor, and setting one does not change the current page.
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t col) {
  machine().record("bios_set_cursor_position", {page, row, col});
  text_state().cursor_row[page & 7] = row;
  text_state().cursor_col[page & 7] = col;
}

uint16_t bios_get_cursor_position(uint8_t page) {
  machine().record("bios_get_cursor_position", {page});
  // Row 5, column 10 gives 0A05h.
  return static_cast<uint16_t>(text_state().cursor_row[page & 7] | (text_state().cursor_col[page & 7] << 8));
}

void bios_set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  machine().record("bios_set_cursor_shape", {start_line, end_line});
  text_state().cursor_start = start_line;
  text_state().cursor_end = end_line;
}

uint8_t bios_get_last_text_row() { return 24; }

// Only the BIOS state's 16-entry palette changes; the DAC is untouched.
void bios_set_palette_register(uint8_t reg, uint8_t value) {
  machine().record("bios_set_palette_register", {reg, value});
  text_state().palette[reg & 15] = value;
}

// Recorded after the call because the handle is the logged value, so a failed open shows up as -1.
int dos_open_read_only(const char* name) {
  Machine& m = machine();
  int handle = m.files().open_read_only(name);
  m.record("dos_open", {handle});
  return handle;
}

// The result is 32 bits wide so that a full 65535-byte read and -1 stay distinct.
int32_t dos_read(int handle, void* destination, uint16_t count) {
  Machine& m = machine();
  int32_t got = m.files().read(handle, destination, count);
  m.record("dos_read", {handle, count, got});
  return got;
}

int64_t dos_seek_from_start(int handle, uint32_t offset) {
  Machine& m = machine();
  int64_t position = m.files().seek_from_start(handle, offset);
  m.record("dos_seek", {handle, offset, position});
  return position;
}

bool dos_close(int handle) {
  Machine& m = machine();
  bool closed = m.files().close(handle);
  m.record("dos_close", {handle, closed});
  return closed;
}

bool dos_character_available() { return machine().keyboard().character_available(); }

uint8_t dos_read_character() { return machine().wait_for_character(); }

// Only the vector number is logged here and in dos_set_vector, so installing a handler and
// restoring the old one look alike in the log.
InterruptHandler dos_get_vector(uint8_t number) {
  machine().record("dos_get_vector", {number});
  return machine().vector(number);
}

void dos_set_vector(uint8_t number, InterruptHandler handler) {
  machine().record("dos_set_vector", {number});
  machine().set_vector(number, handler);
}

void record(const char* name, std::initializer_list<int64_t> args) { machine().record(name, args); }

// The braces fill ShowEvent by field order; number and value share a type, so swapping those
// fields would go unnoticed by the compiler.
void announce(ShowEventKind kind, int32_t number, int32_t value) { machine().announce(ShowEvent{kind, number, value}); }

}  // namespace pc
