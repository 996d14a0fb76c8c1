// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pictures/nvf_builder.h"

#include <string>

#include "assets/nvf.h"
#include "formats/pp20/pp20_cruncher.h"
#include "pc/little_endian.h"

namespace formats {
namespace {

std::string frame_name(std::size_t n) { return "frame " + std::to_string(n); }

// Throws for the first rule the frame breaks. The range of the sides is tested first, so that the
// later casts to unsigned types only see positive values and both sides fit the 16-bit fields that
// finish writes.
void check_frame(std::size_t n, const NvfFrame& f, const NvfFrame& first, bool shared_size) {
  if (f.width <= 0 || f.height <= 0 || f.width > 32767 || f.height > 32767) {
    throw NvfBuildError(frame_name(n) + " has no valid size (" + std::to_string(f.width) + " x " +
                        std::to_string(f.height) + ")");
  }
  // The limit itself is allowed: 320 x 200 is 64000 pixels and passes, 320 x 201 is 64320 and does
  // not.
  if (static_cast<uint64_t>(f.width) * static_cast<uint64_t>(f.height) > NVF_FRAME_LIMIT) {
    throw NvfBuildError(frame_name(n) + " has " + std::to_string(f.width) + " x " + std::to_string(f.height) +
                        " pixels, more than the " + std::to_string(NVF_FRAME_LIMIT) + " the show decodes");
  }
  // crunch_to_pixel_count takes its target length from the pixel count, so a mismatch here would
  // store a stream of another length than width x height.
  if (f.pixels.size() != static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height)) {
    throw NvfBuildError(frame_name(n) + " does not hold width x height pixels");
  }
  if (shared_size && (f.width != first.width || f.height != first.height)) {
    throw NvfBuildError(frame_name(n) + " is " + std::to_string(f.width) + " x " + std::to_string(f.height) +
                        ", but this layout gives every frame the size of frame 0 (" + std::to_string(first.width) +
                        " x " + std::to_string(first.height) + ")");
  }
}

// A frame stored in exactly width x height bytes, with the preset asked for or the first that fits.
std::vector<uint8_t> crunch_to_pixel_count(const NvfFrame& f, std::optional<Pp20Preset> preset) {
  const auto length = static_cast<uint32_t>(f.pixels.size());
  std::string refusal;
  // Presets are tried in the order of the table and the first success returns at once. A refusal
  // only moves on to the next candidate, so the exception at the end carries the reason of the
  // last one tried.
  for (const Pp20Preset& candidate : PP20_PRESETS) {
    if (preset && preset->table != candidate.table) continue;
    try {
      return pp20_crunch_to_length(f.pixels, candidate, length).stream;
    } catch (const Pp20CrunchRefused& e) {
      refusal = e.what();
    }
  }
  throw Pp20CrunchRefused(refusal);
}

}  // namespace

NvfBuilder::NvfBuilder(int layout, std::optional<Pp20Preset> preset) : layout_(layout), preset_(preset) {
  if (layout < 0 || layout > 3) throw NvfBuildError("layout " + std::to_string(layout) + " is not one of 0 to 3");
  // The type byte and the 16-bit count, and for layouts 0 and 2 the one shared size of two 16-bit
  // numbers.
  size_ = NVF_HEADER_BYTES + (layout == 0 || layout == 2 ? 4 : 0);
}

void NvfBuilder::add(const NvfFrame& frame) {
  const std::size_t n = frames_.size();
  // read_nvf takes the count as a signed 16-bit number, in which 32768 would come out negative.
  if (n >= NVF_MAX_FRAMES) {
    throw NvfBuildError(std::to_string(n + 1) + " frames are more than a container counts (" +
                        std::to_string(NVF_MAX_FRAMES) + ")");
  }
  const bool shared_size = layout_ == 0 || layout_ == 2;
  // first_ is not set yet for frame 0, which is therefore compared with itself.
  check_frame(n, frame, n == 0 ? frame : first_, shared_size);
  // Only the size is kept, with no pixels. If crunching then fails, frames_ is still empty, so the
  // next frame added counts as frame 0 and replaces this size.
  if (n == 0) first_ = {frame.width, frame.height, {}};
  std::vector<uint8_t> stream;
  try {
    // Layouts 0 and 1 have no length field in their table, so the stream must fill exactly width x
    // height bytes; layouts 2 and 3 record the length and take any.
    stream = layout_ < 2 ? crunch_to_pixel_count(frame, preset_) : pp20_crunch(frame.pixels, preset_).stream;
  } catch (const Pp20CrunchRefused& e) {
    throw NvfBuildError(frame_name(n) + ": " + e.what());
  }
  // Must match what finish writes for a frame: layout 0 adds the stream alone, layouts 1 and 2 add
  // 4 bytes to it, and layout 3 adds 8, for its own size and the stream length.
  size_ += (shared_size ? 0 : 4) + (layout_ >= 2 ? 4 : 0) + stream.size();
  frames_.push_back({frame.width, frame.height, std::move(stream)});
}

std::vector<uint8_t> NvfBuilder::finish(std::span<const uint8_t> palette) const {
  if (frames_.empty()) throw NvfBuildError("a container needs at least one frame");
  const bool shared_size = layout_ == 0 || layout_ == 2;
  // The braces make a vector of one byte with the layout as its value; parentheses would make
  // layout_ zero bytes.
  std::vector<uint8_t> out{static_cast<uint8_t>(layout_)};
  out.reserve(size_ + palette.size());
  pc::append_u16(out, static_cast<uint16_t>(frames_.size()));
  if (shared_size) {
    pc::append_u16(out, static_cast<uint16_t>(first_.width));
    pc::append_u16(out, static_cast<uint16_t>(first_.height));
  }
  // The whole table comes before the first stream, and the streams follow in the same order,
  // because a reader finds each frame by adding up the lengths before it.
  for (const Stored& f : frames_) {
    if (!shared_size) {
      pc::append_u16(out, static_cast<uint16_t>(f.width));
      pc::append_u16(out, static_cast<uint16_t>(f.height));
    }
    if (layout_ >= 2) pc::append_u32(out, static_cast<uint32_t>(f.stream.size()));
  }
  for (const Stored& f : frames_) out.insert(out.end(), f.stream.begin(), f.stream.end());
  out.insert(out.end(), palette.begin(), palette.end());
  return out;
}

std::vector<uint8_t> build_nvf(int layout, const std::vector<NvfFrame>& frames, std::span<const uint8_t> palette,
                               std::optional<Pp20Preset> preset) {
  NvfBuilder builder(layout, preset);
  if (frames.empty()) throw NvfBuildError("a container needs at least one frame");
  // Tested here as well as in add, so that a list that is too long fails before any frame is
  // crunched.
  if (frames.size() > NVF_MAX_FRAMES) {
    throw NvfBuildError(std::to_string(frames.size()) + " frames are more than a container counts (" +
                        std::to_string(NVF_MAX_FRAMES) + ")");
  }
  for (const NvfFrame& f : frames) builder.add(f);
  return builder.finish(palette);
}

}  // namespace formats
