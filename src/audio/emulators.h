// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three emulators of libadplug, each matched to the level of opl_chip.h. Use make_emulator.
#include <memory>

#include "audio/opl_chip.h"

namespace audio {

std::unique_ptr<OplChip> make_nuked_chip();
std::unique_ptr<OplChip> make_mame_chip();
std::unique_ptr<OplChip> make_dosbox_chip();

}  // namespace audio
