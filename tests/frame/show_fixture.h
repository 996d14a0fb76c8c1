// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh machine with a recorder, made current, and the show's global state as at program start.
#include <gtest/gtest.h>

#include "frame/pacing.h"
#include "frame/show_state.h"
#include "pc/machine.h"
#include "pc/services.h"

class ShowTest : public ::testing::Test {
 protected:
  ShowTest() : scope_(machine_) {
    reset_show_state();
    machine_.set_recorder(&recorder_);
  }
  void press_at(double seconds, pc::KeyStroke key) { machine_.schedule_key(pc::units_from_seconds(seconds), key); }
  static pc::VirtualTime retrace_time(uint64_t n) { return static_cast<pc::VirtualTime>(n) * pc::UNITS_PER_RETRACE; }

  pc::Machine machine_;
  pc::MachineScope scope_;
  pc::Recorder recorder_;
};
