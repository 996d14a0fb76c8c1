// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/program_walk.h"

#include <set>

#include "pc/little_endian.h"

namespace formats {
namespace {

// Command indexes count modulo this: the interpreter finds a command by a 16-bit byte offset.
constexpr uint32_t COMMAND_INDEX_WRAP = 0x10000 / AWS_COMMAND_BYTES;

}  // namespace

uint16_t next_command(uint16_t index) { return static_cast<uint16_t>((index + 1u) % COMMAND_INDEX_WRAP); }

// The stored word wraps like any index: with 16384 indexes, 16385 leads to command 1.
uint16_t loop_target(const uint8_t* loop_command) {
  return static_cast<uint16_t>(pc::read_u16(loop_command) % COMMAND_INDEX_WRAP);
}

std::vector<ReachedCommand> reachable_commands(SongView song, uint16_t program_start) {
  std::vector<ReachedCommand> reached;
  std::set<uint16_t> seen;
  std::vector<uint16_t> to_visit = {0};
  while (!to_visit.empty()) {
    const uint16_t index = to_visit.back();
    to_visit.pop_back();
    // An index can be pushed again before or after its visit; testing on the pop keeps it to one
    // entry and ends the walk on loops.
    if (!seen.insert(index).second) continue;
    const auto offset = static_cast<uint16_t>(program_start + AWS_COMMAND_BYTES * index);
    const uint8_t* c = song_bytes(song, offset, AWS_COMMAND_BYTES);
    // Recorded before the stop test, so callers also get the null or undefined command and can
    // report it.
    reached.push_back({index, offset, c});
    if (!c || c[3] >= OPCODE_COUNT || is_stay_opcode(c[3])) continue;
    to_visit.push_back(next_command(index));
    // Pushed last, so visited first: a loop at 2 to 5 gives 0, 1, 2, 5 before 3.
    if (c[3] == OP_LOOP || c[3] == OP_LOOP_WHILE_HELD) to_visit.push_back(loop_target(c));
  }
  return reached;
}

}  // namespace formats
