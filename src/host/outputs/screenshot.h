// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// F12 in the window: the picture on show as an indexed 320 x 200 PNG in the current folder, under the
// first free name hdemo_0001.png, hdemo_0002.png, ...
#include <filesystem>

#include "host/shown_picture.h"

namespace host {

// Returns the file written; throws std::runtime_error naming the file when it cannot be written.
std::filesystem::path save_screenshot(const ShownPicture& picture,
                                      const std::filesystem::path& folder = std::filesystem::current_path());

}  // namespace host
