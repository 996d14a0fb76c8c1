// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands every call of the machine on to several consumers (pacing, display, files, audio), in the order
// they were added.
#include <vector>

#include "pc/machine.h"

namespace host {

class ListenerFanout : public pc::MachineListener {
 public:
  void add(pc::MachineListener& listener) { listeners_.push_back(&listener); }

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override {
    for (pc::MachineListener* listener : listeners_) listener->on_retrace(retrace_number, vga);
  }
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    for (pc::MachineListener* listener : listeners_) listener->on_opl_write(time, reg, value);
  }
  void on_key_wait() override {
    for (pc::MachineListener* listener : listeners_) listener->on_key_wait();
  }
  void on_show_event(const pc::ShowEvent& event) override {
    for (pc::MachineListener* listener : listeners_) listener->on_show_event(event);
  }

 private:
  std::vector<pc::MachineListener*> listeners_;
};

}  // namespace host
