// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key schedule for a run: keys delivered to the keyboard at given moments of virtual time, written as
// KEY@SECONDS entries separated by commas, for example "esc@95.5,enter@10,x@11".
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"
#include "pc/virtual_time.h"

namespace host {

struct ScheduledKey {
  pc::VirtualTime at = 0;
  pc::KeyStroke key;
};

// Throws std::invalid_argument with a sentence that names the entry at fault. The keys keep the order of
// the text; the machine delivers them in time order.
std::vector<ScheduledKey> parse_key_schedule(std::string_view text);

}  // namespace host
