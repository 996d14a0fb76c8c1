// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The most hdemo-tool reads of each kind of input, at the limits of its format: no input can make the
// tool fill memory. PNG pictures have theirs in io/png_image.h.
#include <cstdint>

#include "io/input_file.h"

namespace tools {

using io::InputFile;
using io::read_input;

inline constexpr io::InputKind ARCHIVE_INPUT{UINT32_MAX, "an archive can be (4 GiB)"};
inline constexpr io::InputKind MEMBER_INPUT{UINT32_MAX - 800, "an archive member can be (4 GiB)"};
inline constexpr io::InputKind MANIFEST_INPUT{1 << 20, "the 1 MiB read as a manifest"};
inline constexpr io::InputKind SONG_TEXT_INPUT{4 << 20, "the 4 MiB read as song text"};
// An AWS file is read as the player loads it, its first 16000 bytes; any length is accepted.
inline constexpr io::InputKind SONG_INPUT{UINT64_MAX, ""};
// What a PP20 stream unpacks to: its trailer holds the length in 24 bits.
inline constexpr io::InputKind UNPACKED_INPUT{0xFFFFFF, "a PP20 stream unpacks to (16 MiB)"};
// A stream of that much, or a raw or packed picture, with room to spare for literals that do not pack.
inline constexpr io::InputKind STREAM_INPUT{0x2000000, "the 32 MiB read as a PP20 stream or a picture"};
inline constexpr io::InputKind NVF_INPUT{16 << 20, "the 16 MiB read as an NVF container (the show loads 64000 bytes)"};

}  // namespace tools
