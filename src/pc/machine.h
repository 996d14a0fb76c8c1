// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC the show runs on. One thread, the machine thread, runs the show's code; everything that was an
// interrupt or a hardware signal is an event on one virtual time line. Time passes only where the show
// waits or does work the old machine needed time for (see advance), and every event that falls due runs
// there, in time order. The show reaches the machine through the free functions of pc/services.h, which
// act on the machine made current by a MachineScope. The show's code never includes this header (it does
// not compile there), so that nothing of the show depends on more of the machine than the services give.
#ifdef HDEMO_SHOW_CODE
#error "the show's code reaches the PC through pc/services.h, never through pc/machine.h"
#endif

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "pc/dos_files.h"
#include "pc/interrupt_handler.h"
#include "pc/keyboard.h"
#include "pc/recorder.h"
#include "pc/show_event.h"
#include "pc/timer_chip.h"
#include "pc/vga_hardware.h"
#include "pc/virtual_time.h"

namespace pc {

// The text-mode state that the video BIOS keeps for the show's unused helpers (page, cursor, palette
// registers).
struct BiosTextState {
  uint8_t page = 0;
  uint8_t cursor_row[8] = {};
  uint8_t cursor_col[8] = {};
  uint8_t cursor_start = 6, cursor_end = 7;
  uint8_t palette[16] = {};
};

// What a host learns from the machine. Every call comes on the machine thread.
class MachineListener {
 public:
  virtual ~MachineListener() = default;
  // A vertical retrace has started: display memory and DAC are as the monitor shows them now.
  virtual void on_retrace(uint64_t /*retrace_number*/, const VgaHardware& /*vga*/) {}
  // A register write reached the OPL2 chip at this moment.
  virtual void on_opl_write(VirtualTime /*time*/, uint8_t /*reg*/, uint8_t /*value*/) {}
  // The show is blocked reading a key and none is buffered; called at every event while it waits.
  virtual void on_key_wait() {}
  // The show announced where it is (see pc/show_event.h).
  virtual void on_show_event(const ShowEvent& /*event*/) {}
};

// Thrown out of the show's code at a point where time passes, once a stop has been requested or the
// time limit reached; the host catches it and ends the run.
struct RunStopped {};

// What work on display memory costs in virtual time, so that unpaced effects take visible time.
struct WorkCosts {
  VirtualTime vram_write_per_byte;
  VirtualTime vram_read_per_byte;
  VirtualTime dissolve_pixel;
  VirtualTime port_access;
  // Main-memory work of the opening animation: the scaler's pixel moves and the heap blocks of its
  // frames. These do not scale with speed, so that however fast display memory is made, a frame of the
  // zoom still costs time and a timer tick still comes after a bounded number of frames.
  VirtualTime memory_per_byte;
  VirtualTime heap_block;

  // The display-memory defaults divided by speed: 0.2 us per byte written, 0.3 us per byte read, 5 us
  // per dissolve pixel; none of them ever reaches 0. Port accesses (half a timer clock), main-memory
  // moves (0.05 us a byte) and heap blocks (20 us each) do not scale with speed.
  static WorkCosts for_speed(double speed);
  // No cost at all for display memory work (for benchmarks of the drawing code alone).
  static WorkCosts free();
};

struct MachineConfig {
  double speed = 1.0;
  bool free_work = false;
};

class Machine {
 public:
  explicit Machine(MachineConfig config = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  VirtualTime now() const { return now_; }
  uint64_t retraces() const { return retraces_; }
  const WorkCosts& costs() const { return costs_; }

  VgaHardware& vga() { return vga_; }
  TimerChip& timer() { return timer_; }
  Keyboard& keyboard() { return keyboard_; }
  DosFiles& files() { return files_; }
  BiosTextState& bios_text() { return bios_text_; }
  uint32_t bios_ticks() const { return bios_ticks_; }
  // The last value written to each OPL2 register (the chip itself cannot be read).
  uint8_t opl_register(uint8_t reg) const { return opl_registers_[reg]; }

  void set_listener(MachineListener* listener) { listener_ = listener; }
  void set_recorder(Recorder* recorder) { recorder_ = recorder; }
  Recorder* recorder() const { return recorder_; }
  void record(const char* name, std::initializer_list<int64_t> args) {
    if (recorder_) recorder_->add(now_, name, args);
  }
  void announce(const ShowEvent& event) {
    if (listener_) listener_->on_show_event(event);
  }

  // Lets virtual time pass by dt while the show works; every event that falls due runs on the way, and
  // interrupt handlers add their own running time.
  void advance(VirtualTime dt) {
    if (now_ + dt < next_event_) {
      now_ += dt;
      return;
    }
    advance_through_events(dt);
  }
  void advance_to(VirtualTime time) {
    if (time > now_) advance(time - now_);
  }

  // Ports of the PC that the show uses: timer, interrupt controller, OPL2, DAC, CRTC, input status.
  void port_out(uint16_t port, uint8_t value);
  uint8_t port_in(uint16_t port);

  // The CPU's interrupt flag. Setting it delivers an interrupt that was held off meanwhile.
  void disable_interrupts() { interrupts_enabled_ = false; }
  void enable_interrupts();
  bool interrupts_enabled() const { return interrupts_enabled_; }

  InterruptHandler vector(uint8_t number) const { return vectors_[number]; }
  void set_vector(uint8_t number, InterruptHandler handler) { vectors_[number] = handler; }

  // Vertical retrace k starts at k * UNITS_PER_RETRACE; vertical blanking runs from 6 lines before it
  // to 29 lines after it, the retrace pulse itself lasts 2 lines.
  bool in_vertical_retrace(VirtualTime t) const;
  bool in_vertical_blank(VirtualTime t) const;
  // The two halves of waiting for a retrace: first until the display is active again, then until the
  // next retrace begins.
  void wait_for_display_active();
  void wait_for_retrace_start();

  // A blocking console read: time passes refresh by refresh until a character is there.
  uint8_t wait_for_character();

  // For hosts. Keys posted from another thread reach the BIOS buffer at the next retrace.
  void post_key(KeyStroke key);
  // Delivers a key to the BIOS buffer at a given virtual time (the headless key schedule).
  void schedule_key(VirtualTime at, KeyStroke key);
  bool has_scheduled_keys() const { return !scheduled_keys_.empty(); }
  // Ends the run at the next point where time passes (safe from any thread).
  void request_stop() { stop_requested_.store(true, std::memory_order_relaxed); }
  bool stop_requested() const { return stop_requested_.load(std::memory_order_relaxed); }
  // Ends the run once virtual time reaches the limit.
  void set_time_limit(VirtualTime limit);

  // The BIOS's own INT 8 handler: counts the tick, calls INT 1Ch, acknowledges the interrupt.
  static void bios_timer_handler();
  static void bios_iret_handler();

 private:
  void advance_through_events(VirtualTime dt);
  void run_event_due_now();
  void update_next_event();
  void deliver_pending_interrupt();
  void on_retrace_start();
  void drain_posted_keys();

  WorkCosts costs_;
  VirtualTime now_ = 0;
  VirtualTime next_event_ = 0;
  uint64_t retraces_ = 0;
  VirtualTime time_limit_ = INT64_MAX;

  VgaHardware vga_;
  TimerChip timer_;
  Keyboard keyboard_;
  DosFiles files_;
  BiosTextState bios_text_;
  InterruptHandler vectors_[256] = {};
  uint32_t bios_ticks_ = 0;

  bool interrupts_enabled_ = true;
  bool irq0_requested_ = false;
  bool irq0_in_service_ = false;
  uint8_t opl_index_ = 0;
  uint8_t opl_registers_[256] = {};

  struct ScheduledKey {
    VirtualTime at;
    KeyStroke key;
  };
  std::deque<ScheduledKey> scheduled_keys_;
  std::mutex posted_mutex_;
  std::vector<KeyStroke> posted_keys_;
  std::atomic<bool> posted_pending_{false};
  std::atomic<bool> stop_requested_{false};

  MachineListener* listener_ = nullptr;
  Recorder* recorder_ = nullptr;
};

// The machine that the show's code on this thread acts on, set for the lifetime of a MachineScope.
Machine& machine();

class MachineScope {
 public:
  explicit MachineScope(Machine& m);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace pc
