// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entry of the interrupt vector table: a handler of the show's or the BIOS's own, called with no
// arguments where the interrupt is delivered.

namespace pc {

using InterruptHandler = void (*)();

}  // namespace pc
