// SPDX-License-Identifier: GPL-3.0-or-later
// Any file given to nvf build or picture build as a PNG: reading it as an indexed picture and building
// a container or a raw picture from it either refuses with an error or gives a file of the right shape.
// The first byte picks the colours asked for, the NVF layout and the cruncher's preset; the rest is the
// PNG file. Only small frames are crunched, and packed pictures not at all: crunching a whole screen
// takes seconds here, and the cruncher has a target of its own (formats_pp20_crunch).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/pictures/nvf_builder.h"
#include "formats/pictures/nvf_reader.h"
#include "formats/pictures/picture_builder.h"
#include "formats/pictures/picture_png.h"
#include "formats/pp20/pp20_cruncher.h"
#include "formats/pp20/pp20_presets.h"

namespace {

// The readers take a path, as the tools do; each fuzzing process has a file of its own.
std::filesystem::path input_file() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("hdemo_fuzz_png_" + std::to_string(getpid()) + ".png");
  return path;
}

constexpr std::size_t CRUNCHED_PIXELS = 4096;

void build_container(const formats::ShowPicture& picture, int layout, formats::Pp20Preset preset) {
  if (picture.pixels.size() > CRUNCHED_PIXELS) return;
  const std::vector<formats::NvfFrame> frames(layout % 2 == 0 ? 2 : 1,
                                              formats::NvfFrame{picture.width, picture.height, picture.pixels});
  std::vector<uint8_t> container;
  try {
    container = formats::build_nvf(layout, frames, picture.palette, preset);
  } catch (const formats::NvfBuildError&) {
    return;
  } catch (const formats::Pp20CrunchRefused&) {
    return;
  }
  const formats::NvfContents contents = formats::read_nvf(container);
  if (contents.layout != layout || contents.frames.size() != frames.size()) __builtin_trap();
  for (const formats::NvfFrameInfo& frame : contents.frames)
    if (frame.width != picture.width || frame.height != picture.height) __builtin_trap();
}

void build_raw_picture(const formats::ShowPicture& picture) {
  if (picture.width != 320 || picture.height != 200 || picture.palette.size() > 768) return;
  if (formats::build_raw_picture(picture.pixels, picture.palette).size() != formats::RAW_PICTURE_BYTES)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  {
    std::ofstream out(input_file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  const int colours[] = {0, 256, 32, 16};
  formats::ShowPicture picture;
  try {
    picture = formats::read_picture_png(input_file(), colours[data[0] & 3]);
  } catch (const std::runtime_error&) {
    std::filesystem::remove(input_file());
    return 0;
  }
  std::filesystem::remove(input_file());
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height ||
      picture.palette.size() % 3 != 0 || picture.palette.size() > 768)
    __builtin_trap();
  for (uint8_t component : picture.palette)
    if (component > 63) __builtin_trap();
  const formats::Pp20Preset preset = formats::PP20_PRESETS[(data[0] >> 2) % formats::PP20_PRESETS.size()];
  build_container(picture, (data[0] >> 5) & 3, preset);
  build_raw_picture(picture);
  return 0;
}
