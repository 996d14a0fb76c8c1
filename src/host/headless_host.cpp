#include "host/headless_host.h"

#include "host/listener_fanout.h"
#include "host/run_outputs.h"
#include "host/show_session.h"
#include "host/stop_on_signals.h"

namespace host {

int run_headless(const Options& options, const ShowArchive& archive) {
  pc::Machine machine(machine_config(options));
  prepare_machine(machine, options, archive);
  RunOutputs outputs(options, machine);
  ListenerFanout fanout;
  outputs.attach(fanout);
  machine.set_listener(&fanout);
  StopOnSignals stop(machine);
  return finish_run(run_show(machine, options), outputs);
}

}  // namespace host
