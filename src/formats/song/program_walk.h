// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of an instrument program that can run, found as the interpreter steps: from the first
// command, on to the next after every command that goes on, and to the target of every loop. A stay or
// an undefined opcode goes no further, and neither does a command that lies outside the file. Command
// indexes wrap as the interpreter's 16-bit command offset does.
#include <cstdint>
#include <vector>

#include "music/song_format.h"

namespace formats {

struct ReachedCommand {
  uint16_t index;
  uint16_t offset;       // of the command in the file
  const uint8_t* bytes;  // nullptr for a command that lies (partly) outside the file
};

// Each command that can run once, in the order the walk first reaches it, which is the order the checks
// report their faults in.
std::vector<ReachedCommand> reachable_commands(SongView song, uint16_t program_start);

// The command after `index`, and the command a loop jumps to.
uint16_t next_command(uint16_t index);
uint16_t loop_target(const uint8_t* loop_command);

}  // namespace formats
