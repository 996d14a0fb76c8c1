// SPDX-License-Identifier: GPL-3.0-or-later
// Serves arbitrary bytes as the archive and runs every loader and slot decoder on it, with the working
// buffers of the show. The first byte picks a read or seek fault; the members asked for are the names
// the fuzzer is most likely to put in the directory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/archive.h"
#include "assets/loaders.h"
#include "assets/working_buffers.h"
#include "frame/show_state.h"
#include "pc/machine.h"
#include "pc/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  pc::Machine machine;
  pc::MachineScope scope(machine);
  reset_show_state();
  if (!create_working_buffers()) return 0;
  const pc::FileFaults faults{data[0] & 8 ? (data[0] & 7) : -1, (data[0] & 16) != 0};
  machine.files().serve_copy(ARCHIVE_NAME, std::vector<uint8_t>(data + 1, data + size), faults);

  for (const char* name : {"A", "B", "C", "DUNGPICS.NVF"}) {
    load_into_slot1(name);
    decode_slot1_frame(static_cast<int16_t>(data[0] >> 5));
    load_into_slot2(name);
    decode_slot2_frame(static_cast<int16_t>(data[0] >> 5) - 1);
    load_packed_asset(name);
    load_raw_picture(name);
  }
  uint16_t handle = open_member("A");
  uint8_t buffer[256];
  while (read_member(handle, buffer, sizeof buffer) != 0) {
  }
  close_member(handle);
  if (machine.files().standard_handle_touches() != 0 || machine.files().open_handles() != 0) __builtin_trap();
  return 0;
}
