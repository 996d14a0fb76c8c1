#pragma once
// F12 in the window: the frame on show as an indexed 320 x 200 PNG in the current folder, under the
// first free name hdemo_0001.png, hdemo_0002.png, ...
#include <filesystem>

#include "host/frame.h"

namespace host {

// Returns the file written; throws std::runtime_error naming the file when it cannot be written.
std::filesystem::path save_screenshot(const Frame& frame,
                                      const std::filesystem::path& folder = std::filesystem::current_path());

}  // namespace host
