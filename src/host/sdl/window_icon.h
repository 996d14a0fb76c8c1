#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon: the PNG of the installed 64 x 64 icon, made from the default show's emblem and built
// into the program; empty when the build made no icon (without the content build).
#include <cstdint>
#include <span>

namespace host {

std::span<const uint8_t> window_icon_png();

}  // namespace host
