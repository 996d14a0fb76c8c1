// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "io/atomic_file.h"

namespace io {
namespace {

struct MemoryReader {
  const uint8_t* data;
  std::size_t size;
  std::size_t position;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // position never passes size, so the subtraction cannot wrap, and comparing with the remainder
  // avoids the overflow that position + count could have.
  if (count > reader->size - reader->position) png_error(png, "file ends inside the picture");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

void write_to_memory(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

// Given a null flush function, libpng may fall back to its own, which takes the io pointer for a
// FILE; here it points to a vector.
void flush_nothing(png_structp) {}

// libpng reports errors by longjmp; keep its message so that the caller can throw it as an exception.
struct ErrorState {
  char message[256] = "";
};

// libpng requires that an error handler does not return. The text is copied before the jump
// because it may lie in a stack frame the jump discards; snprintf cuts it to 255 characters.
void on_error(png_structp png, png_const_charp message) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// Only plain data lives across setjmp here; the C++ objects belong to the callers.
bool encode(const IndexedImage& image, std::vector<uint8_t>* out, ErrorState* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, on_error, on_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // The null test comes first, so a failed info allocation takes the same clean-up path. An error
  // in a later libpng call lands here too, as if setjmp had returned 1.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, write_to_memory, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The array is large enough because encode_indexed_png has refused a palette of more than 256
  // colours.
  png_color colours[256];
  int count = static_cast<int>(image.palette.size());
  for (int i = 0; i < count; ++i) colours[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  png_set_PLTE(png, info, colours, count);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * image.width));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libpng reads a text or colour-profile chunk whole into memory before it checks it, so the chunk length
// in a file of a few bytes would be a request for gigabytes. A picture needs none of them: they are
// skipped as they are read, like unknown chunks.
constexpr png_byte IGNORED_CHUNKS[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt\0eXIf";
// The names lie 5 bytes apart, four letters and a NUL, the last NUL being the string literal's
// own; a name added to the list must raise this count.
constexpr int IGNORED_CHUNK_COUNT = 6;

bool decode(MemoryReader* reader, png_uint_32 max_side, IndexedImage* image, ErrorState* error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, on_error, on_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, reader, read_from_memory);
  // One bound serves both sides, so it is the larger of the two limits; check_header has already
  // held width and height each to its own.
  png_set_user_limits(png, max_side, max_side);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, IGNORED_CHUNKS, IGNORED_CHUNK_COUNT);
  png_read_info(png, info);
  // Packed pixels are spread to one byte each without scaling, so they stay palette indices: at 4
  // bits, the byte 0x21 becomes 2 and 1. This must be set before png_read_update_info, which fixes
  // the row layout the buffers below are sized for.
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // The colours belong to info and are copied before it is destroyed. png_error here still jumps
  // to the first setjmp, as the row table does not exist yet.
  if (!png_get_PLTE(png, info, &colours, &count) || count < 1) png_error(png, "no palette");
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  image->palette.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) image->palette[i] = Rgb8{colours[i].red, colours[i].green, colours[i].blue};
  image->pixels.assign(static_cast<std::size_t>(image->width) * image->height, 0);
  std::vector<png_bytep>* rows = new std::vector<png_bytep>(static_cast<std::size_t>(image->height));
  for (int y = 0; y < image->height; ++y)
    (*rows)[y] = image->pixels.data() + static_cast<std::size_t>(y) * image->width;
  // The row table is freed on both paths; a longjmp out of png_read_image would skip a destructor.
  png_set_error_fn(png, error, on_error, on_warning);
  // Replaces the first jump target, so that an error from here on also frees the row table.
  if (setjmp(png_jmpbuf(png))) {
    delete rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  delete rows;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

// Reads 3 * colours bytes from dac, which must hold that many. A component of 63 widens to 252 | 3
// = 255, and one of 32 to 128 | 2 = 130.
std::vector<Rgb8> palette_from_dac(const uint8_t* dac, int colours) {
  std::vector<Rgb8> palette(static_cast<std::size_t>(colours));
  for (int i = 0; i < colours; ++i)
    palette[i] =
        Rgb8{widen_dac_component(dac[i * 3]), widen_dac_component(dac[i * 3 + 1]), widen_dac_component(dac[i * 3 + 2])};
  return palette;
}

std::vector<uint8_t> encode_indexed_png(const IndexedImage& image) {
  // encode steps through the pixels by width and height without checks of its own, so the sizes
  // must agree here.
  if (image.width <= 0 || image.height <= 0 || image.palette.empty() || image.palette.size() > 256 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
    throw std::invalid_argument("an indexed picture needs a size, 1 to 256 colours and one byte per pixel");
  std::vector<uint8_t> out;
  ErrorState error;
  if (!encode(image, &out, &error)) throw std::runtime_error(std::string("PNG encoding failed: ") + error.message);
  return out;
}

void write_indexed_png(const std::filesystem::path& path, const IndexedImage& image) {
  std::vector<uint8_t> png;
  // The encoder's messages do not name the file, so the path is added here. The write stays
  // outside the try, as AtomicFile's errors already name their target.
  try {
    png = encode_indexed_png(image);
  } catch (const std::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
  write_file_atomically(path, png);
}

namespace {

uint32_t big_endian_u32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The header of the PNG, its first chunk, read before libpng sees the file: what is wrong is then said in
// the picture's own terms, and a size beyond the use is refused before any memory is asked for it.
void check_header(const std::filesystem::path& path, std::span<const uint8_t> bytes, const PngLimits& limits) {
  // Always throws, so each check below can count on those above it: the length is tested before
  // the fields are indexed.
  auto fail = [&](const std::string& what) { throw std::runtime_error(path.string() + ": " + what); };
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) fail("not a PNG file");
  // These 29 bytes hold the width at 16, the height at 20, the depth at 24, the colour type at 25,
  // and the compression, filter and interlace methods at 26 to 28.
  constexpr std::size_t HEADER_END = 8 + 8 + 13;  // signature, chunk length and type, the header's fields
  if (bytes.size() < HEADER_END || big_endian_u32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
    fail("a PNG file that does not start with its header chunk (IHDR)");
  const uint32_t width = big_endian_u32(&bytes[16]), height = big_endian_u32(&bytes[20]);
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  // The upper bound is PNG's own, and it also lets both sides fit the int fields of IndexedImage.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    fail("its header gives a size of " + size + ", which no picture has");
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32.
  if (width > limits.max_width || height > limits.max_height || uint64_t{width} * height > limits.max_pixels)
    fail("it is " + size + ", larger than " + limits.use);
  if (bytes[25] != PNG_COLOR_TYPE_PALETTE) fail("not an indexed-colour PNG (one with a palette)");
  const uint8_t depth = bytes[24];
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8)
    fail("its header gives " + std::to_string(depth) + " bits a pixel, which an indexed-colour PNG cannot have");
  if (bytes[26] != 0 || bytes[27] != 0 || bytes[28] > 1)
    fail("its header names a compression, filter or interlace method that PNG does not define");
}

// A palette may have fewer colours than the bit depth can number, so an index can point past it;
// after this check each pixel can index the palette directly. The place is counted from 0: in a
// picture 10 wide, index 23 is reported as (3, 2).
void check_pixels(const std::filesystem::path& path, const IndexedImage& image) {
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    if (image.pixels[i] < image.palette.size()) continue;
    throw std::runtime_error(path.string() + ": the pixel at (" + std::to_string(i % image.width) + ", " +
                             std::to_string(i / image.width) + ") has colour " + std::to_string(image.pixels[i]) +
                             ", beyond its palette of " + std::to_string(image.palette.size()) + " colours");
  }
}

}  // namespace

IndexedImage read_indexed_png(const std::filesystem::path& path, const PngLimits& limits) {
  const std::vector<uint8_t> bytes = read_input(path, PNG_INPUT);
  check_header(path, bytes, limits);
  // Starts at 0 again, since check_header only looked at the bytes and libpng expects to read the
  // signature itself.
  MemoryReader reader{bytes.data(), bytes.size(), 0};
  IndexedImage image;
  ErrorState error;
  if (!decode(&reader, std::max(limits.max_width, limits.max_height), &image, &error))
    throw std::runtime_error(path.string() + ": the PNG picture cannot be decoded (" + error.message + ")");
  check_pixels(path, image);
  return image;
}

}  // namespace io
