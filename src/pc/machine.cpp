// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/machine.h"

#include <algorithm>
#include <cmath>

#include "pc/ports.h"

namespace pc {
namespace {

VirtualTime cost_in_units(double microseconds, double speed) {
  double units = microseconds * 1e-6 * static_cast<double>(UNITS_PER_SECOND) / speed;
  // At a high speed the rounded cost could be 0, and work would then stop moving virtual time; the
  // floor of 1 prevents that.
  return std::max<VirtualTime>(1, static_cast<VirtualTime>(std::llround(units)));
}

constexpr VirtualTime RETRACE_PULSE = 2 * UNITS_PER_LINE;
constexpr VirtualTime BLANK_AFTER_RETRACE_START = 29 * UNITS_PER_LINE;
constexpr VirtualTime BLANK_BEFORE_RETRACE_START = 6 * UNITS_PER_LINE;
constexpr VirtualTime VISIBLE_DOTS_PER_LINE = 640;

}  // namespace

WorkCosts WorkCosts::for_speed(double speed) {
  // Written as a negation so that NaN, as well as 0 and negative speeds, falls back to 1.0.
  if (!(speed > 0)) speed = 1.0;
  return WorkCosts{cost_in_units(0.2, speed), cost_in_units(0.3, speed), cost_in_units(5.0, speed),
                   UNITS_PER_PIT_CLOCK / 2,   cost_in_units(0.05, 1.0),  cost_in_units(20.0, 1.0)};
}

WorkCosts WorkCosts::free() {
  return WorkCosts{0, 0, 0, UNITS_PER_PIT_CLOCK / 2, cost_in_units(0.05, 1.0), cost_in_units(20.0, 1.0)};
}

Machine::Machine(MachineConfig config)
    : costs_(config.free_work ? WorkCosts::free() : WorkCosts::for_speed(config.speed)) {
  // Every vector gets a handler, so an interrupt can be called without a null check.
  std::fill(std::begin(vectors_), std::end(vectors_), &Machine::bios_iret_handler);
  vectors_[8] = &Machine::bios_timer_handler;
  update_next_event();
}

// Steps from event to event, carrying the rest of dt along. Time that handlers spend is not taken
// off the rest: from 100 with dt 50 and an event at 130, a handler that takes 5 leaves now_ at 155
// if nothing else falls due.
void Machine::advance_through_events(VirtualTime dt) {
  VirtualTime remaining = dt;
  for (;;) {
    if (now_ + remaining < next_event_) {
      now_ += remaining;
      return;
    }
    remaining -= next_event_ - now_;
    now_ = next_event_;
    run_event_due_now();
  }
}

void Machine::run_event_due_now() {
  if (stop_requested() || now_ >= time_limit_) throw RunStopped{};
  // Retrace k starts at k times UNITS_PER_RETRACE, so the first one reported is number 1, one full
  // period after time 0.
  if (now_ >= static_cast<VirtualTime>(retraces_ + 1) * UNITS_PER_RETRACE) on_retrace_start();
  if (now_ >= timer_.next_expiry()) {
    timer_.expire();
    irq0_requested_ = true;  // a second expiry before delivery is lost, as on the interrupt controller
  }
  while (!scheduled_keys_.empty() && scheduled_keys_.front().at <= now_) {
    keyboard_.press(scheduled_keys_.front().key);
    scheduled_keys_.pop_front();
  }
  // Must precede delivery: the handler can advance time itself, and with the old next_event_ still
  // due, that nested advance would run this event again.
  update_next_event();
  deliver_pending_interrupt();
}

void Machine::update_next_event() {
  VirtualTime next = static_cast<VirtualTime>(retraces_ + 1) * UNITS_PER_RETRACE;
  next = std::min(next, timer_.next_expiry());
  if (!scheduled_keys_.empty()) next = std::min(next, scheduled_keys_.front().at);
  next = std::min(next, time_limit_);
  // A time limit already passed would otherwise put next_event_ before now_, and
  // advance_through_events would move the clock backwards.
  next_event_ = std::max(next, now_);
}

void Machine::on_retrace_start() {
  ++retraces_;
  // The flag is read without the lock, so a retrace with nothing posted never waits for the mutex.
  if (posted_pending_.load(std::memory_order_acquire)) drain_posted_keys();
  if (listener_) listener_->on_retrace(retraces_, vga_);
}

void Machine::deliver_pending_interrupt() {
  while (irq0_requested_ && interrupts_enabled_ && !irq0_in_service_) {
    // The request is cleared before the call, so an expiry while the handler runs sets it anew and
    // the loop can deliver that tick afterwards. Only an end of interrupt at the PIC port clears
    // irq0_in_service_; a handler that returns without sending one blocks further ticks.
    irq0_requested_ = false;
    irq0_in_service_ = true;
    interrupts_enabled_ = false;
    vectors_[8]();
    interrupts_enabled_ = true;  // the handler's IRET restores the flag
  }
}

void Machine::enable_interrupts() {
  interrupts_enabled_ = true;
  deliver_pending_interrupt();
}

void Machine::port_out(uint16_t port, uint8_t value) {
  if (recorder_ && recorder_->record_port_writes) record("port_out", {port, value});
  switch (port) {
    case PIC_COMMAND_PORT:
      if (value == PIC_END_OF_INTERRUPT) irq0_in_service_ = false;
      break;
    case PIT_CHANNEL0_PORT:
      timer_.write_data(value, now_);
      // A new count can move the next expiry, so the cached event time has to be worked out again.
      update_next_event();
      break;
    case PIT_CONTROL_PORT:
      timer_.write_control(value, now_);
      break;
    case OPL_INDEX_PORT:
      opl_index_ = value;
      break;
    case OPL_DATA_PORT:
      opl_registers_[opl_index_] = value;
      if (listener_) listener_->on_opl_write(now_, opl_index_, value);
      break;
    case DAC_READ_INDEX_PORT:
      vga_.write_dac_read_index(value);
      break;
    case DAC_WRITE_INDEX_PORT:
      vga_.write_dac_write_index(value);
      break;
    case DAC_DATA_PORT:
      vga_.write_dac_data(value);
      break;
    case CRTC_INDEX_PORT:
      vga_.write_crtc_index(value);
      break;
    case CRTC_DATA_PORT:
      vga_.write_crtc_data(value);
      break;
    default:
      break;
  }
  // The cost is charged after the write has taken effect, so events that fall due during it
  // already see the new value.
  advance(costs_.port_access);
  // The end of interrupt frees the controller at once: a timer interrupt that came due while IRQ 0 was
  // in service (the handler's own chip writes can outlast a tick) has been held as requested, and comes
  // in here, inside the handler that sent the EOI if its interrupts are enabled, else at the next STI
  // or the handler's IRET. So a late tick is delayed, never lost, as on the real controller.
  if (port == PIC_COMMAND_PORT) deliver_pending_interrupt();
}

uint8_t Machine::port_in(uint16_t port) {
  uint8_t value = 0xFF;
  switch (port) {
    case PIT_CHANNEL0_PORT:
      value = timer_.read_data(now_);
      break;
    case OPL_INDEX_PORT:
      value = 0;  // no timer flags: the show never reads the chip
      break;
    case DAC_DATA_PORT:
      value = vga_.read_dac_data();
      break;
    case CRTC_INDEX_PORT:
      value = vga_.read_crtc_index();
      break;
    case CRTC_DATA_PORT:
      value = vga_.read_crtc_data();
      break;
    case INPUT_STATUS_1_PORT: {
      // Bit 0 is set in every blanking, horizontal or vertical; bit 3 only during the retrace pulse.
      bool horizontal_blank = (now_ % UNITS_PER_LINE) >= VISIBLE_DOTS_PER_LINE * UNITS_PER_DOT;
      // The status is that of the moment before the access is charged. Each read then moves time
      // on, which lets a polling loop reach the edge it waits for.
      value = static_cast<uint8_t>((in_vertical_retrace(now_) ? INPUT_STATUS_VERTICAL_RETRACE : 0) |
                                   (in_vertical_blank(now_) || horizontal_blank ? INPUT_STATUS_DISPLAY_DISABLED : 0));
      break;
    }
    default:
      break;
  }
  advance(costs_.port_access);
  return value;
}

bool Machine::in_vertical_retrace(VirtualTime t) const { return t % UNITS_PER_RETRACE < RETRACE_PULSE; }

bool Machine::in_vertical_blank(VirtualTime t) const {
  VirtualTime phase = t % UNITS_PER_RETRACE;
  // Blanking straddles the retrace start, so it covers both ends of the period: the first 29 lines
  // and the last 6.
  return phase < BLANK_AFTER_RETRACE_START || phase >= UNITS_PER_RETRACE - BLANK_BEFORE_RETRACE_START;
}

void Machine::wait_for_display_active() {
  VirtualTime frame_start = now_ - now_ % UNITS_PER_RETRACE;
  VirtualTime phase = now_ - frame_start;
  if (phase < BLANK_AFTER_RETRACE_START) {
    advance_to(frame_start + BLANK_AFTER_RETRACE_START);
  } else if (phase >= UNITS_PER_RETRACE - BLANK_BEFORE_RETRACE_START) {
    // In the last 6 lines the display comes back only after the coming retrace: from 3 lines
    // before it, the wait is 3 + 29 = 32 lines.
    advance_to(frame_start + UNITS_PER_RETRACE + BLANK_AFTER_RETRACE_START);
  }
}

void Machine::wait_for_retrace_start() {
  // Returns at once inside the pulse, so two calls within one pulse count as a single retrace
  // unless wait_for_display_active comes between them.
  if (in_vertical_retrace(now_)) return;
  advance_to(now_ - now_ % UNITS_PER_RETRACE + UNITS_PER_RETRACE);
}

uint8_t Machine::wait_for_character() {
  while (!keyboard_.character_available()) {
    if (listener_) listener_->on_key_wait();
    // Jumps straight to the next event, since keys arrive through events; the minimum of 1 keeps
    // time moving when an event is due now. If no key comes, RunStopped is the way out.
    advance(std::max<VirtualTime>(next_event_ - now_, 1));
  }
  return keyboard_.take_character();
}

void Machine::post_key(KeyStroke key) {
  std::lock_guard<std::mutex> lock(posted_mutex_);
  posted_keys_.push_back(key);
  // Set under the lock, as the drain clears it under the lock, so the flag cannot be cleared while
  // a key just posted is still waiting.
  posted_pending_.store(true, std::memory_order_release);
}

void Machine::drain_posted_keys() {
  std::lock_guard<std::mutex> lock(posted_mutex_);
  for (KeyStroke key : posted_keys_) keyboard_.press(key);
  posted_keys_.clear();
  posted_pending_.store(false, std::memory_order_release);
}

void Machine::schedule_key(VirtualTime at, KeyStroke key) {
  // upper_bound places a key after those with the same time, so equal times keep the order of the
  // calls. A time already past is raised to now_, and the key arrives at the next advance.
  auto it = std::upper_bound(scheduled_keys_.begin(), scheduled_keys_.end(), at,
                             [](VirtualTime t, const ScheduledKey& k) { return t < k.at; });
  scheduled_keys_.insert(it, ScheduledKey{std::max(at, now_), key});
  update_next_event();
}

void Machine::set_time_limit(VirtualTime limit) {
  time_limit_ = limit;
  update_next_event();
}

void Machine::bios_timer_handler() {
  Machine& m = machine();
  ++m.bios_ticks_;
  // The INT 1Ch hook runs before the end of interrupt, so a tick that comes due meanwhile stays
  // requested instead of nesting, unless the hook acknowledges the interrupt itself.
  m.vectors_[0x1C]();
  m.port_out(PIC_COMMAND_PORT, PIC_END_OF_INTERRUPT);
}

void Machine::bios_iret_handler() {}

}  // namespace pc
