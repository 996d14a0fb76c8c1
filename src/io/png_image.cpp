#include "io/png_image.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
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
  if (count > reader->size - reader->position) png_error(png, "file ends inside the picture");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

void write_to_memory(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flush_nothing(png_structp) {}

// libpng reports errors by longjmp; keep its message so that the caller can throw it as an exception.
struct ErrorState {
  char message[256] = "";
};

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
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, write_to_memory, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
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

constexpr png_uint_32 MAX_SIDE = 16384;
// libpng reads a text or colour-profile chunk whole into memory before it checks it, so the chunk length
// in a file of a few bytes would be a request for gigabytes. A picture needs none of them: they are
// skipped as they are read, like unknown chunks.
constexpr png_byte IGNORED_CHUNKS[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt\0eXIf";
constexpr int IGNORED_CHUNK_COUNT = 6;

bool decode(MemoryReader* reader, IndexedImage* image, ErrorState* error) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, on_error, on_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, reader, read_from_memory);
  png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, IGNORED_CHUNKS, IGNORED_CHUNK_COUNT);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not an indexed-colour PNG");
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_colorp colours = nullptr;
  int count = 0;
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

std::vector<Rgb8> palette_from_dac(const uint8_t* dac, int colours) {
  std::vector<Rgb8> palette(static_cast<std::size_t>(colours));
  for (int i = 0; i < colours; ++i)
    palette[i] =
        Rgb8{widen_dac_component(dac[i * 3]), widen_dac_component(dac[i * 3 + 1]), widen_dac_component(dac[i * 3 + 2])};
  return palette;
}

std::vector<uint8_t> encode_indexed_png(const IndexedImage& image) {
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
  try {
    png = encode_indexed_png(image);
  } catch (const std::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
  write_file_atomically(path, png);
}

IndexedImage read_indexed_png(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open the file");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    throw std::runtime_error(path.string() + ": not a PNG file");
  MemoryReader reader{bytes.data(), bytes.size(), 0};
  IndexedImage image;
  ErrorState error;
  if (!decode(&reader, &image, &error)) throw std::runtime_error(path.string() + ": " + error.message);
  return image;
}

}  // namespace io
