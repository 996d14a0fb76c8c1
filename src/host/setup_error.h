// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Something a run needs that cannot be had: an archive, an output folder, a display. The message is one
// sentence without the program's name; the program ends with exit status 2.
#include <stdexcept>

namespace host {

struct SetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace host
