// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The show's two full-picture forms besides NVF: raw pictures (64000 pixels of 320 x 200, 2 bytes, a
// 768-byte palette) and packed pictures (the pixels, 2 bytes and a palette, crunched as one PP20 stream).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "assets/members.h"
#include "formats/pp20/pp20_presets.h"
#include "pc/screen.h"

namespace formats {

inline constexpr uint32_t RAW_PICTURE_PIXELS = pc::SCREEN_BYTES;
inline constexpr uint32_t RAW_PICTURE_PALETTE_BYTES = 768;
inline constexpr uint32_t RAW_PICTURE_BYTES = RAW_PICTURE_PIXELS + PALETTE_GAP_BYTES + RAW_PICTURE_PALETTE_BYTES;

// `pixels` must hold 64000 bytes and `palette` at most 768 (the rest of the 256 colours are black).
std::vector<uint8_t> build_raw_picture(std::span<const uint8_t> pixels, std::span<const uint8_t> palette);

// Throws Pp20CrunchRefused when the picture cannot be packed to decrunch in place.
std::vector<uint8_t> build_packed_picture(std::span<const uint8_t> pixels, std::span<const uint8_t> palette,
                                          std::optional<Pp20Preset> preset = std::nullopt);

}  // namespace formats
