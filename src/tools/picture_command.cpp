// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo-tool picture: raw full-screen pictures and packed pictures.
#include <cstdio>
#include <cstring>

#include "assets/members.h"
#include "assets/pp20.h"
#include "assets/working_buffers.h"
#include "formats/pictures/picture_builder.h"
#include "formats/pictures/picture_png.h"
#include "formats/pp20/pp20_cruncher.h"
#include "formats/pp20/pp20_to_vector.h"
#include "pc/screen.h"
#include "tools/commands.h"

namespace tools {
namespace {

// The length is tested first, so memcmp has its 4 bytes. A file under 12 bytes counts as raw even
// if it begins with PP20, and read_show_picture then refuses it for its size.
bool is_packed(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 12 && std::memcmp(bytes.data(), "PP20", 4) == 0;
}

// The default shape of a packed picture: the form the show expects of a member of that name, else 320
// wide with 256 colours.
struct Shape {
  // Both are long to match what number_or takes and returns.
  long width;
  long colours;
};
// Looks at the file name alone, so a member keeps its shape in any folder, while a renamed copy
// gets the 320 and 256 defaults. A known member that is loaded some other way gets those defaults
// too.
Shape packed_shape(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const ShowMember* member = find_show_member(name);
  if (member != nullptr && member->loader == MemberLoader::PACKED_ASSET) {
    return {member->form.width, member->form.colours};
  }
  return {pc::SCREEN_WIDTH, 256};
}

// The picture a file holds: a raw picture, or the pixels, gap and palette of a packed one.
formats::ShowPicture read_show_picture(const cli::Parsed& parsed, const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = read_input(path, STREAM_INPUT);
  // The code after each call counts on this throwing. If it returned, the raw branch would build
  // its vectors from iterators past the end of the file.
  auto fail = [&](const std::string& what) { throw std::runtime_error(path.string() + ": " + what); };
  if (!is_packed(bytes)) {
    // A minimum and not an exact size: a longer file is accepted and the bytes past the raw
    // picture are ignored.
    if (bytes.size() < formats::RAW_PICTURE_BYTES) {
      fail("it is neither a PP20 stream nor a raw picture of " + std::to_string(formats::RAW_PICTURE_BYTES) + " bytes");
    }
    // The pixels are bytes 0 to 63999, the 2 gap bytes are dropped, and the palette is the 768
    // bytes from 64002 on. --width and --colours play no part here.
    return {pc::SCREEN_WIDTH, pc::SCREEN_HEIGHT,
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + formats::RAW_PICTURE_PIXELS),
            std::vector<uint8_t>(bytes.begin() + formats::RAW_PICTURE_PIXELS + PALETTE_GAP_BYTES,
                                 bytes.begin() + formats::RAW_PICTURE_BYTES)};
  }
  const Shape shape = packed_shape(path);
  // What the user gives wins over the shape found by name. A PP20 stream stores its decrunched
  // length but no width or palette size, so both have to come from one of the two.
  const long width = parsed.number_or("--width", shape.width, 1, 32767);
  const long colours = parsed.number_or("--colours", shape.colours, 1, 256);
  const formats::Pp20Decrunched decrunched = formats::pp20_decrunch_to_vector(bytes);
  if (decrunched.status != Pp20Status::OK) fail(pp20_status_text(decrunched.status));
  const std::vector<uint8_t>& data = decrunched.bytes;
  const long tail = PALETTE_GAP_BYTES + 3 * colours;
  // Worked out in signed arithmetic, so data shorter than the gap and palette gives a negative
  // count for the next test to catch, not a huge one.
  const long pixels = static_cast<long>(data.size()) - tail;
  // The height is whatever the width leaves, so the pixels must divide evenly. 64770 decrunched
  // bytes with 256 colours leave 64770 - 770 = 64000 pixels, or 200 rows of 320. The same data
  // read with 32 colours leaves 64672, which is not a multiple of 320 and is refused.
  if (pixels <= 0 || pixels % width != 0) {
    fail("its " + std::to_string(data.size()) + " decrunched bytes are not rows of " + std::to_string(width) +
         " pixels, 2 bytes and a " + std::to_string(colours) + "-colour palette; give --width and --colours");
  }
  return {static_cast<int>(width), static_cast<int>(pixels / width),
          std::vector<uint8_t>(data.begin(), data.begin() + pixels),
          std::vector<uint8_t>(data.begin() + pixels + PALETTE_GAP_BYTES, data.end())};
}

// The largest pictures each kind holds, checked before the PNG is decoded. A packed picture unpacks to its
// pixels, 2 bytes and a palette of at most 256 colours, within the 24-bit length of a PP20 stream.
constexpr io::PngLimits RAW_LIMITS{pc::SCREEN_WIDTH, pc::SCREEN_HEIGHT, formats::RAW_PICTURE_PIXELS,
                                   "a raw picture is (320 x 200)"};
// 16777215 - 2 - 768 = 16776445, the number in the message. Room for 256 colours is set aside even
// when the palette turns out smaller. A change to the constants needs the text changed as well.
constexpr io::PngLimits PACKED_LIMITS{32767, 32767, formats::PP20_MAX_LENGTH - PALETTE_GAP_BYTES - 3 * 256,
                                      "a packed picture may be (16776445 pixels, each side at most 32767)"};

// Goes through the same reader as extract, so a picture that is described here can be extracted
// with the same options.
int info(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {"--width", "--colours"}, {}, 1, 1);
  const std::filesystem::path path = parsed.positional[0];
  const formats::ShowPicture picture = read_show_picture(parsed, path);
  // A ShowPicture does not record which kind of file it came from, so the file is read again to
  // tell packed from raw.
  std::printf("%s: %s picture, %d x %d pixels, %zu colours\n", cli::printable(path.string()).c_str(),
              is_packed(read_input(path, STREAM_INPUT)) ? "packed" : "raw", picture.width, picture.height,
              picture.palette.size() / 3);
  return 0;
}

// The output path is checked before the input is read, and the PNG is written only once
// read_show_picture has returned a whole picture.
int extract(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {"--width", "--colours"}, {}, 2, 2);
  const std::filesystem::path input = parsed.positional[0];
  const std::filesystem::path output = parsed.positional[1];
  cli::check_output(output, std::span(&input, 1));
  formats::write_picture_png(output, read_show_picture(parsed, input));
  return 0;
}

// One path for both kinds: --packed picks the default palette size, the PNG limits and the
// builder. The result is held in memory and written at the end, so a refused picture leaves the
// output untouched.
int build(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {"--colours", "--preset"}, {"--packed"}, 2, 2);
  const std::filesystem::path input = parsed.positional[0];
  const std::filesystem::path output = parsed.positional[1];
  const bool packed = parsed.has("--packed");
  const std::optional<formats::Pp20Preset> preset = cli::preset_option(parsed);
  cli::check_output(output, std::span(&input, 1));
  // A raw picture has a fixed 768-byte palette, hence the default of 256 colours. For a packed one
  // 0 stands for the PNG's own number, a value the user cannot give.
  const formats::ShowPicture picture =
      formats::read_picture_png(input, static_cast<int>(parsed.number_or("--colours", packed ? 0 : 256, 1, 256)),
                                packed ? PACKED_LIMITS : RAW_LIMITS);
  std::vector<uint8_t> bytes;
  if (packed) {
    // A refusal is about the picture's content, so it is reported under the input's name.
    try {
      bytes = formats::build_packed_picture(picture.pixels, picture.palette, preset);
    } catch (const formats::Pp20CrunchRefused& e) {
      throw std::runtime_error(input.string() + ": " + e.what());
    }
  } else {
    // RAW_LIMITS is an upper bound, so a 160 x 100 PNG gets this far. A raw file has no place for
    // its size and readers take it as 320 x 200, so nothing smaller may pass.
    if (picture.width != pc::SCREEN_WIDTH || picture.height != pc::SCREEN_HEIGHT) {
      throw std::runtime_error(input.string() + ": it is " + std::to_string(picture.width) + " x " +
                               std::to_string(picture.height) + "; a raw picture is 320 x 200");
    }
    bytes = formats::build_raw_picture(picture.pixels, picture.palette);
  }
  cli::write_file(output, bytes);
  std::printf("%s: %s picture, %d x %d, %zu colours, %zu bytes\n", cli::printable(output.string()).c_str(),
              packed ? "packed" : "raw", picture.width, picture.height, picture.palette.size() / 3, bytes.size());
  return 0;
}

// Shared by info and extract, which read pictures through the same function. The defaults it names
// come from packed_shape and the member table, and must be kept in step with them.
constexpr const char* SHAPE_HELP =
    "A file that starts with PP20 is a packed picture, any other a raw one.\n"
    "  --width W       width of a packed picture (default: 128 for the hero portraits, else 320)\n"
    "  --colours K     colours of a packed picture's palette (default: 32 for the hero portraits, else 256)";

// The trailing true is on build, the row that takes --preset. The usage strings are text for the
// user, and what is accepted is decided by each handler's call to cli::parse.
constexpr cli::Subcommand SUBCOMMANDS[] = {
    {"info", "[--width W] [--colours K] PICTURE", SHAPE_HELP, info},
    {"extract", "[--width W] [--colours K] PICTURE OUTPUT.png", SHAPE_HELP, extract},
    {"build", "[--packed] [--colours K] [--preset NAME] INPUT.png OUTPUT",
     "Builds a raw picture (320 x 200 pixels, 2 bytes, 256 colours) or, with --packed, a packed picture of\n"
     "any size (pixels, 2 bytes, palette, crunched) from an indexed PNG.\n"
     "  --colours K     palette size written (default: 256 for raw pictures, the PNG's own for packed ones);\n"
     "                  a PNG with more colours is refused",
     build, true},
};

}  // namespace

// Passes the table to the shared dispatcher, which takes the command's name and summary along with
// it.
int picture_command(cli::Args args) {
  return cli::dispatch("picture",
                       "Full pictures: raw (64000 pixels, 2 bytes, a 768-byte palette) and packed (the same "
                       "shape of any size, as one PP20 stream).",
                       SUBCOMMANDS, args);
}

}  // namespace tools
