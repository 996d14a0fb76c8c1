// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/screenshot.h"

#include <cstdio>
#include <stdexcept>

namespace host {

// Takes the lowest free number, so gaps are filled: with 0001 and 0003 in the folder the picture
// becomes hdemo_0002.png.
std::filesystem::path save_screenshot(const ShownPicture& picture, const std::filesystem::path& folder) {
  for (int number = 1; number <= 9999; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "hdemo_%04d.png", number);
    std::filesystem::path path = folder / name;
    std::error_code error;
    // A name that cannot be checked counts as taken, so it is passed over and never written to.
    if (std::filesystem::exists(path, error) || error) continue;
    io::write_indexed_png(path, indexed_image(picture));
    return path;
  }
  throw std::runtime_error("cannot save a screenshot: hdemo_0001.png to hdemo_9999.png all exist in " +
                           folder.string());
}

}  // namespace host
