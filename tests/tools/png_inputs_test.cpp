// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures that hdemo-tool refuses, each with a sentence naming the file: sizes beyond the use are
// refused from the header before any pixel is decoded, and pixel values beyond the palette are refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "tools/commands.h"

namespace {

namespace fs = std::filesystem;

// Assembles small PNG files byte by byte, so that a header can claim what the pixel data do not
// hold, and checks that the build commands refuse such files with a single line on stderr. The
// number writer puts the high byte first, as PNG requires; the chunk writer uses it, and png()
// strings the chunks together. The fixture stores the results in a scratch folder, and one table
// pairs each command with the message expected. A last build with a larger palette succeeds, which
// shows that the pixel values alone were not the cause of the refusal.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, which is why the
// two are joined first. A wrong CRC could get a file refused for another reason than the one under
// test. The type must have at least four characters.
void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put_u32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG of one row of 8-bit pixels in a palette of `colours` grey levels, with the header's fields as given.
std::vector<uint8_t> png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour_type, int colours,
                         const std::vector<uint8_t>& row) {
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put_u32(header, width);
  put_u32(header, height);
  // The three zeros are the compression method, the filter method and no interlacing.
  header.insert(header.end(), {depth, colour_type, 0, 0, 0});
  put_chunk(out, "IHDR", header);
  std::vector<uint8_t> palette;
  // Each entry repeats one value for red, green and blue. With 6 colours the last is 5 * 40 = 200;
  // from the eighth entry on, 280 would wrap round in the byte.
  for (int i = 0; i < colours; ++i) palette.insert(palette.end(), 3, static_cast<uint8_t>(i * 40));
  // With no colours the chunk is left out altogether, as the RGB picture needs.
  if (colours) put_chunk(out, "PLTE", palette);
  std::vector<uint8_t> raw{0};  // filter type of the row
  raw.insert(raw.end(), row.begin(), row.end());
  // compressBound gives the largest size the result can have. packed_size goes into compress as
  // the room available and comes back as the length used, to which the buffer is then cut.
  std::vector<uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
  uLongf packed_size = packed.size();
  compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", {});
  return out;
}

class PngInputs : public testing::Test {
 protected:
  void SetUp() override {
    // The process id is enough here, as the fixture has a single test.
    dir_ = fs::temp_directory_path() / ("hdemo_png_inputs_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed to a command.
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST_F(PngInputs, PicturesBeyondTheirUseOrTheirPaletteAreRefusedWithASentence) {
  // The header claims 268435456 pixels while the data hold one, so the message about the size can
  // only come from the header.
  const std::string huge = write("huge.png", png(16384, 16384, 8, 3, 2, {0}));
  // One pixel over the 64000 that a frame may have.
  const std::string wide = write("wide.png", png(64001, 1, 8, 3, 2, {0}));
  const std::string empty = write("empty.png", png(0, 5, 8, 3, 2, {}));
  // Colour type 2 is true colour, with three bytes for the one pixel; type 3, used in the others,
  // is indexed.
  const std::string rgb = write("rgb.png", png(1, 1, 8, 2, 0, {0, 0, 0}));
  const std::string depth = write("depth.png", png(2, 1, 16, 3, 2, {0, 0, 0, 0}));
  // A palette of 2 colours allows the values 0 and 1, so the 5 in column 2 is the first pixel
  // beyond it.
  const std::string beyond = write("beyond.png", png(3, 1, 8, 3, 2, {0, 1, 5}));
  const std::string text = write("text.png", {'h', 'e', 'l', 'l', 'o'});
  std::vector<uint8_t> whole = png(3, 1, 8, 3, 2, {0, 1, 1});
  // The 20 bytes are the whole IEND chunk of 12, the CRC of IDAT and the last four bytes of its
  // data, so the file ends inside the compressed picture.
  const std::string cut = write("cut.png", std::vector<uint8_t>(whole.begin(), whole.end() - 20));
  const std::string out = (dir_ / "out").string();
  struct Case {
    int (*group)(tools::cli::Args);
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {tools::nvf_command,
       {"build", out, huge},
       huge + ": it is 16384 x 16384 pixels, larger than an NVF frame may be (64000 pixels"},
      {tools::nvf_command, {"build", out, wide}, "it is 64001 x 1 pixels, larger than an NVF frame may be"},
      {tools::picture_command, {"build", huge, out}, "16384 x 16384 pixels, larger than a raw picture is (320 x 200)"},
      {tools::picture_command, {"build", "--packed", huge, out}, "larger than a packed picture may be"},
      {tools::picture_command, {"build", empty, out}, empty + ": its header gives a size of 0 x 5 pixels"},
      {tools::picture_command, {"build", rgb, out}, rgb + ": not an indexed-colour PNG"},
      {tools::picture_command,
       {"build", "--packed", depth, out},
       depth + ": its header gives 16 bits a pixel, which an indexed-colour PNG cannot have"},
      {tools::picture_command,
       {"build", "--packed", cut, out},
       cut + ": the PNG picture cannot be decoded (file ends inside the picture)"},
      {tools::picture_command,
       {"build", "--packed", beyond, out},
       beyond + ": the pixel at (2, 0) has colour 5, beyond its palette of 2 colours"},
      {tools::nvf_command, {"build", out, beyond}, "beyond its palette"},
      {tools::picture_command, {"build", text, out}, text + ": not a PNG file"},
      {tools::picture_command, {"build", (dir_ / "missing.png").string(), out}, "missing.png: cannot read it: No such"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.group(c.args), 1) << c.message;
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Exactly one newline means one line of message, with nothing from a second error after it.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  }
  // Every case names this same output, so one check covers them all. It must come before the build
  // below, which does write the file.
  EXPECT_FALSE(fs::exists(out));
  // Within its palette the same picture is taken.
  EXPECT_EQ(tools::picture_command(
                std::vector<std::string>{"build", "--packed", write("within.png", png(3, 1, 8, 3, 6, {0, 1, 5})), out}),
            0);
}

}  // namespace
