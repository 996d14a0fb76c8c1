// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compiles song text to an AWS file: lays out the order rows, tables, patterns and programs, resolves
// names, and checks the result against the player's bounds. Faults come back with their places in the
// text, all of them from one run; the bytes are only meaningful when there are none.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/song/song_source.h"

namespace formats {

struct CompiledSong {
  std::vector<uint8_t> bytes;
  std::vector<Diagnostic> diagnostics;  // in the order of the text
};

// A UTF-8 byte-order mark at the start is skipped.
CompiledSong compile_song_text(std::string_view text);

// "FILE:LINE:COLUMN: MESSAGE", as compilers name their faults.
std::string describe(const std::string& file, const Diagnostic& diagnostic);

}  // namespace formats
