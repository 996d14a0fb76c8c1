// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/headless_host.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "host/listener_fanout.h"
#include "host/outputs/run_outputs.h"
#include "host/progress_line.h"
#include "host/show_session.h"
#include "host/stop_on_signals.h"

namespace host {
namespace {

// Without a window nobody can press a key, so a blocking read (the Enter pause) that the schedule will
// never answer would spin through virtual time for ever; the run stops there instead.
class UnansweredKeyWait : public pc::MachineListener {
 public:
  UnansweredKeyWait(pc::Machine& machine, bool time_limited) : machine_(machine), time_limited_(time_limited) {}
  void on_key_wait() override {
    if (time_limited_ || machine_.has_scheduled_keys() || stopped_at_) return;
    stopped_at_ = machine_.now();
    machine_.request_stop();
  }
  const std::optional<pc::VirtualTime>& stopped_at() const { return stopped_at_; }

 private:
  pc::Machine& machine_;
  bool time_limited_;
  std::optional<pc::VirtualTime> stopped_at_;
};

}  // namespace

int run_headless(const Options& options, const ShowArchive& archive) {
  pc::Machine machine(machine_config(options));
  prepare_machine(machine, options, archive);
  RunOutputs outputs(options, machine, archive);
  UnansweredKeyWait key_wait(machine, options.duration.has_value());
  ListenerFanout fanout;
  fanout.add(key_wait);
  outputs.attach(fanout);
  std::unique_ptr<ProgressLine> progress;
  if (ProgressLine::wanted()) {
    progress = std::make_unique<ProgressLine>(machine, [&outputs] { return outputs.written(); });
    fanout.add(*progress);
  }
  machine.set_listener(&fanout);
  StopOnSignals stop(machine);
  RunEnd end = run_show(machine, options);
  outputs.finish(machine.now(), end == RunEnd::NO_WORKING_BUFFERS);
  if (progress) progress->finish();  // as the outputs were completed, before any message
  if (key_wait.stopped_at()) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", pc::seconds_from_units(*key_wait.stopped_at()));
    std::cerr << "hdemo: stopped at " << seconds
              << " s of virtual time: the show waits for a key and the key schedule has none left\n";
  }
  return finish_run(end, outputs);
}

}  // namespace host
