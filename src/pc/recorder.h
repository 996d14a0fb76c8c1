// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A log of the calls that reach the machine (BIOS and DOS services, and whatever the show's layers choose
// to note, such as waits and palette uploads), with their virtual time, so that tests can check a
// sequence of steps in order.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/virtual_time.h"

namespace pc {

struct RecordedCall {
  VirtualTime time = 0;
  std::string name;
  std::vector<int64_t> args;
};

class Recorder {
 public:
  bool record_port_writes = false;

  void add(VirtualTime time, std::string name, std::initializer_list<int64_t> args) {
    calls_.push_back(RecordedCall{time, std::move(name), std::vector<int64_t>(args)});
  }
  const std::vector<RecordedCall>& calls() const { return calls_; }
  // The names of the recorded calls in order, optionally only those with the given prefix.
  std::vector<std::string> names(const std::string& prefix = "") const {
    std::vector<std::string> out;
    for (const auto& call : calls_)
      if (call.name.compare(0, prefix.size(), prefix) == 0) out.push_back(call.name);
    return out;
  }
  void clear() { calls_.clear(); }

 private:
  std::vector<RecordedCall> calls_;
};

}  // namespace pc
