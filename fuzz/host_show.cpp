// SPDX-License-Identifier: GPL-3.0-or-later
// The whole show, headless as hdemo --headless runs it, on a fuzzed archive: every scene loads its
// pictures, palettes and songs from it. The input starts with a small header, the rest is the archive:
//   byte 0      the run's length, 64 + 4 * byte retraces (up to 15 s of the show, well under a second here)
//   byte 1      the step the first pass starts at, 1 + byte % 33
//   byte 2      the number of keys pressed (mod 5), then 3 bytes a key: which key, and the retrace it
//               is pressed at (16 bits, little-endian, within the run)
// The run goes through the command line the host parses, as hdemo --headless runs it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/scene_sequence.h"
#include "host/archive_source.h"
#include "host/options.h"
#include "host/outputs/run_outputs.h"
#include "host/show_session.h"
#include "pc/machine.h"
#include "pc/virtual_time.h"

namespace {

constexpr const char* KEY_NAMES[] = {"esc",    "enter",  "space", "tab",   "backspace", "comma", "f1",   "f10",
                                     "up",     "down",   "left",  "right", "home",      "end",   "pgup", "pgdn",
                                     "insert", "delete", "a",     "x",     "1",         "z"};
constexpr std::size_t KEY_COUNT = sizeof KEY_NAMES / sizeof KEY_NAMES[0];

std::string seconds_at_retrace(uint64_t retrace) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f",
                pc::seconds_from_units(static_cast<pc::VirtualTime>(retrace) * pc::UNITS_PER_RETRACE));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint64_t retraces = 64 + 4 * uint64_t{data[0]};
  std::size_t at = 3;
  std::string keys;
  for (int k = 0; k < data[2] % 5 && at + 3 <= size; ++k, at += 3) {
    const uint64_t moment = (data[at + 1] | data[at + 2] << 8) % retraces;
    if (!keys.empty()) keys += ",";
    keys += std::string(KEY_NAMES[data[at] % KEY_COUNT]) + "@" + seconds_at_retrace(moment);
  }
  std::vector<std::string> arguments = {"--headless", "--duration", seconds_at_retrace(retraces), "--start-step",
                                        std::to_string(1 + data[1] % SCENE_STEPS)};
  if (!keys.empty()) arguments.insert(arguments.end(), {"--keys", keys});

  host::ShowArchive archive;
  archive.origin = "the fuzzed archive";
  archive.file_bytes.assign(data + at, data + size);
  const host::Options options = host::parse_options(arguments);
  pc::Machine machine(host::machine_config(options));
  host::prepare_machine(machine, options, archive);
  host::RunOutputs outputs(options, machine, archive);
  host::run_show(machine, options);
  if (machine.files().standard_handle_touches() != 0) __builtin_trap();
  return 0;
}
