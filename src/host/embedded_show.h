// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The default show, an archive built into the program at build time.
#include <cstdint>
#include <span>

namespace host {

std::span<const uint8_t> embedded_show();

}  // namespace host
