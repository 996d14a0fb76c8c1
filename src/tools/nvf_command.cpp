// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo-tool nvf: describe, extract and build NVF picture containers.
#include <cstdio>

#include "assets/working_buffers.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pictures/nvf_reader.h"
#include "formats/pictures/picture_png.h"
#include "formats/pictures/shown_nvf_frames.h"
#include "formats/pp20/pp20_in_place_check.h"
#include "tools/commands.h"

namespace tools {
namespace {

// Turns a parse failure into an error that starts with the file's path, since the exception's own
// text is all that is carried over. Any other exception passes through unchanged. info and extract
// both parse through here, so a bad container reads the same from either.
formats::NvfContents read_container(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  try {
    return formats::read_nvf(bytes);
  } catch (const formats::NvfFormatError& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

// Colours of the palette after the frames: as asked, or as many whole colours as follow the frames.
int palette_colours(const cli::Parsed& parsed, const formats::NvfContents& contents, std::size_t size,
                    const std::filesystem::path& path) {
  // Relies on frames_end lying within the file: the subtraction is unsigned and would wrap to a
  // huge count otherwise.
  const uint64_t after = size - contents.frames_end;
  // The default rounds down to whole colours and stops at 256. With 770 bytes after the frames it
  // is 770 / 3 = 256, and with 100 bytes it is 33.
  const long colours = parsed.number_or("--colours", static_cast<long>(std::min<uint64_t>(after / 3, 256)), 1, 256);
  // A default of 0 comes from fewer than 3 bytes after the frames. The second test catches a
  // --colours that asks too much: 256 colours need 768 bytes, so 700 are refused. extract counts
  // back from the end of the file by this number, so the check keeps it from reaching into the
  // frames.
  if (colours == 0 || static_cast<uint64_t>(3 * colours) > after) {
    throw std::runtime_error(path.string() + ": " + std::to_string(after) + " bytes follow the frames, too few for a " +
                             std::to_string(colours) + "-colour palette");
  }
  // The value is at most 256 here, so the narrowing loses nothing.
  return static_cast<int>(colours);
}

// Each frame is checked as it is read, before it is decoded: the show decodes a frame into 64000 bytes.
constexpr io::PngLimits FRAME_LIMITS{32767, 32767, formats::NVF_FRAME_LIMIT,
                                     "an NVF frame may be (64000 pixels, each side at most 32767)"};

// Lists every frame before it reports failure: a frame that cannot be decrunched in place does not
// stop the loop, and the error is thrown once the listing is complete.
int info(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 1, 1);
  const std::filesystem::path path = parsed.positional[0];
  const std::vector<uint8_t> bytes = read_input(path, NVF_INPUT);
  const formats::NvfContents contents = read_container(path, bytes);
  std::printf("%s: layout %d (type %02Xh), %zu frames, %llu bytes after them\n", cli::printable(path.string()).c_str(),
              contents.layout, contents.type, contents.frames.size(),
              static_cast<unsigned long long>(bytes.size() - contents.frames_end));
  std::string first_problem;
  for (std::size_t n = 0; n < contents.frames.size(); ++n) {
    const formats::NvfFrameInfo& f = contents.frames[n];
    // The check sees just the stored bytes of this frame, with FRAME_BYTES as the room for its
    // output, so a neighbouring frame cannot affect the result.
    const formats::Pp20Check check =
        formats::pp20_check_in_place(std::span(bytes).subspan(f.offset, f.length), FRAME_BYTES);
    // An empty string means no problem so far, so later failures leave the first one in place.
    if (!check.ok() && first_problem.empty()) first_problem = "frame " + std::to_string(n) + ": " + check.problem();
    std::printf("  frame %-4zu %5d x %-5d offset %8llu  stored %7llu  %s\n", n, f.width, f.height,
                static_cast<unsigned long long>(f.offset), static_cast<unsigned long long>(f.length),
                check.ok() ? "decrunches in place" : check.problem().c_str());
  }
  // The listing says it of every frame; standard error, where a script looks for why, names the first.
  if (!first_problem.empty()) throw std::runtime_error(path.string() + ": " + first_problem);
  return 0;
}

// Works in an order that fails early: the container is parsed and the palette size settled before
// the folder is made, so a bad --colours creates nothing. The frames are then decoded and written
// one by one, and an error at frame 5 leaves the PNGs of frames 0 to 4 in the folder.
int extract(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {"--colours"}, {}, 2, 2);
  const std::filesystem::path path = parsed.positional[0];
  const std::filesystem::path folder = parsed.positional[1];
  const std::vector<uint8_t> bytes = read_input(path, NVF_INPUT);
  const formats::NvfContents contents = read_container(path, bytes);
  const int colours = palette_colours(parsed, contents, bytes.size(), path);
  // The palette is counted back from the end of the file, not forward from the frames. With 770
  // bytes after the frames and 256 colours, it is the last 768 and the 2 bytes before it are
  // skipped.
  const std::vector<uint8_t> palette(bytes.end() - 3 * colours, bytes.end());
  cli::make_folder(folder);
  // One decoder serves the whole loop and takes the frames in ascending order.
  formats::ShownNvfFrames shown(bytes);
  for (std::size_t n = 0; n < contents.frames.size(); ++n) {
    std::optional<formats::DecodedNvfFrame> frame = shown.decode(static_cast<int16_t>(n));
    if (!frame) throw std::runtime_error(path.string() + ": frame " + std::to_string(n) + " does not decode");
    // A frame may decode and still have no pixels. It gets its own message with the size, since
    // the failure lies in what a PNG can hold and not in the decoding.
    if (frame->pixels.empty()) {
      throw std::runtime_error(path.string() + ": frame " + std::to_string(n) + " is " + std::to_string(frame->width) +
                               " x " + std::to_string(frame->height) + " pixels; a PNG cannot hold an empty picture");
    }
    // The pixels are moved out of the decoded frame, which is not used again. The palette is
    // copied, because every later frame needs it too.
    formats::ShowPicture picture{frame->width, frame->height, std::move(frame->pixels), palette};
    // 32 bytes hold the longest possible name: 6 for the prefix, up to 20 digits of a 64-bit
    // number, 4 for the extension and the terminator make 31. Three digits are a minimum, so frame
    // 1000 becomes frame-1000.png.
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03zu.png", n);
    cli::check_output(folder / name, std::span(&path, 1));
    formats::write_picture_png(folder / name, picture);
  }
  std::printf("%zu frames with %d colours written to %s\n", contents.frames.size(), colours,
              cli::printable(folder.string()).c_str());
  return 0;
}

// Needs at least two positional arguments, the output and one frame, so inputs is never empty and
// inputs[0] can be named in messages.
int build(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {"--layout", "--colours", "--preset"}, {}, 2, SIZE_MAX);
  const std::filesystem::path output = parsed.positional[0];
  const int layout = static_cast<int>(parsed.number_or("--layout", 3, 0, 3));
  // The default 0 lies outside the range a user may give, and so marks that no palette size was
  // asked for.
  const int colours = static_cast<int>(parsed.number_or("--colours", 0, 1, 256));
  const std::optional<formats::Pp20Preset> preset = cli::preset_option(parsed);
  const std::vector<std::filesystem::path> inputs(parsed.positional.begin() + 1, parsed.positional.end());
  cli::check_output(output, inputs);

  // Each frame is crunched as it is read, so that memory holds the container, never every frame's pixels;
  // the container stays within what 'nvf info' reads.
  std::vector<uint8_t> palette;
  // Declared outside the try block because it is written after it: the output file is not touched
  // until every frame has been accepted.
  std::vector<uint8_t> container;
  // Build errors concern the container and get the output's path below. The palette mismatch is a
  // plain runtime_error that already names its PNG, so that handler does not catch it.
  try {
    formats::NvfBuilder builder(layout, preset);
    for (std::size_t n = 0; n < inputs.size(); ++n) {
      formats::ShowPicture picture = formats::read_picture_png(inputs[n], colours, FRAME_LIMITS);
      if (n == 0) palette = picture.palette;
      // The comparison runs over the shorter of the two palettes, as std::equal would otherwise
      // read past its end. Palettes of 48 and 96 bytes are compared over 48.
      const std::size_t shared = std::min(palette.size(), picture.palette.size());
      if (!std::equal(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(shared),
                      picture.palette.begin())) {
        throw std::runtime_error(inputs[n].string() + ": its palette differs from that of " + inputs[0].string() +
                                 "; the frames of a container share one palette");
      }
      builder.add({picture.width, picture.height, std::move(picture.pixels)});
      // The palette is counted although finish has not added it yet. Testing after each frame
      // stops the build at the first one that goes over, before the remaining PNGs are read.
      if (builder.size() + palette.size() > NVF_INPUT.max_bytes) {
        throw formats::NvfBuildError("the frames up to " + inputs[n].string() + " take " +
                                     std::to_string(builder.size()) + " bytes, more than " + NVF_INPUT.limit);
      }
    }
    container = builder.finish(palette);
  } catch (const formats::NvfBuildError& e) {
    throw std::runtime_error(output.string() + ": " + e.what());
  }
  cli::write_file(output, container);
  std::printf("%s: layout %d, %zu frames, %zu colours, %zu bytes\n", cli::printable(output.string()).c_str(), layout,
              inputs.size(), palette.size() / 3, container.size());
  return 0;
}

// The trailing true stands on the row that takes --preset. The option names in a row are help
// text, while each handler passes its own list to cli::parse, so a new option has to be added in
// both places.
constexpr cli::Subcommand SUBCOMMANDS[] = {
    {"info", "CONTAINER",
     "Describes an NVF container: its layout, each frame's size, place and stored length, and whether each\n"
     "frame decrunches in place. Exits with status 1 when one does not.",
     info},
    {"extract", "[--colours K] CONTAINER FOLDER",
     "Decodes every frame as the show does and writes it to FOLDER/frame-NNN.png with the container's\n"
     "palette, the last 3 x K bytes of the file.\n"
     "  --colours K     colours in the palette (1 to 256; the default takes as many as follow the frames,\n"
     "                  at most 256)",
     extract},
    {"build", "[--layout L] [--colours K] [--preset NAME] OUTPUT FRAME.png...",
     "Builds a container from indexed PNG frames, in order, with the palette of the first one.\n"
     "  --layout L      0: one size, each frame stored in width x height bytes; 1: a size per frame, stored\n"
     "                  likewise; 2: one size, a stored length per frame; 3 (the default): a size and a\n"
     "                  stored length per frame. Under 0 and 1 only frames with some redundancy fit.\n"
     "  --colours K     palette size written (the default is the first PNG's); a PNG with more is refused",
     build, true},
};

}  // namespace

// Hands the arguments to the shared dispatcher with the table above, so adding a subcommand takes
// a handler and a row.
int nvf_command(cli::Args args) {
  return cli::dispatch("nvf", "NVF containers: frames packed as PP20 streams, followed by a palette.", SUBCOMMANDS,
                       args);
}

}  // namespace tools
