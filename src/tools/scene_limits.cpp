/*
 * Checks a member against what the scene that shows it needs, beyond being a readable file: enough
 * frames, frames that fit their room, and enough bytes for the palette. The member's name picks a
 * row of the table or the logo check, and a name that is in neither has no problem here. A result
 * is the rest of a sentence, such as "has 2 frames, fewer than the 3 the scene shows", for the
 * caller to put a name in front of.
 */
#include "tools/scene_limits.h"

#include <array>

#include "assets/pp20.h"
#include "tools/nvf_reader.h"

namespace tools {
namespace {

struct ContainerLimit {
  std::string_view member;
  int frames;  // the scene shows frames 0 to frames - 1
  int width;   // the room a frame is drawn in
  int height;
  const char* room;
  uint32_t palette_bytes;  // read from the member's end
};

// The palettes take 3 bytes per colour, so 768, 192, 96 and 48 bytes are 256, 64, 32 and 16
// colours.
constexpr std::array<ContainerLimit, 5> CONTAINER_LIMITS{{
    {"KALBORN.NVF", 3, 320, 200, "the screen", 768},
    {"UMSETZ.NVF", 1, 320, 200, "the screen", 96},
    {"TITEL.NVF", 1, 320, 48, "the title line", 96},
    {"MILLION.NVF", 1, 320, 200, "the screen", 48},
    {"FACE.NVF", 1, 320, 200, "the screen", 192},
}};

// The unpacked logo: 320 x 140 pixels, 2 bytes, then the 768-byte palette from byte 44802.
constexpr std::string_view LOGO_MEMBER = "QOR_LOGO.PP";
// 45570 bytes; the 44802 before the palette are 320 x 140 = 44800 pixels and the 2-byte gap.
constexpr uint32_t LOGO_BYTES = 44802 + 768;

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::optional<std::string> container_problem(const ContainerLimit& limit, std::span<const uint8_t> bytes) {
  NvfContents contents;
  try {
    contents = read_nvf(bytes);
  } catch (const NvfFormatError&) {
    return std::nullopt;  // member_problem names what is wrong with the container itself
  }
  const int count = static_cast<int>(contents.frames.size());
  // Has to come first, because the loop below indexes the frames up to limit.frames.
  if (count < limit.frames) {
    return "has " + std::to_string(count) + " frame" + (count == 1 ? "" : "s") + ", fewer than the " +
           std::to_string(limit.frames) + " the scene shows";
  }
  // Frames past those the scene shows may have any size.
  for (int n = 0; n < limit.frames; ++n) {
    const NvfFrameInfo& f = contents.frames[static_cast<std::size_t>(n)];
    // Each side is tested by itself: a 320 x 50 title frame is refused although only its height is
    // over 48.
    if (f.width > limit.width || f.height > limit.height) {
      return "has frame " + std::to_string(n) + " of " + size_text(f.width, f.height) + ", more than the " +
             size_text(limit.width, limit.height) + " " + limit.room + " has room for";
    }
  }
  // Cannot wrap below zero, since read_nvf has checked that every frame ends within the container.
  const uint64_t after_frames = bytes.size() - contents.frames_end;
  if (after_frames < limit.palette_bytes) {
    return "has " + std::to_string(after_frames) + " bytes after its frames, fewer than the " +
           std::to_string(limit.palette_bytes) + " palette bytes the scene reads from its end";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> scene_problem(std::string_view name, std::span<const uint8_t> bytes) {
  for (const ContainerLimit& limit : CONTAINER_LIMITS) {
    if (limit.member == name) return container_problem(limit, bytes);
  }
  if (name == LOGO_MEMBER) {
    const int32_t unpacked = pp20_declared_length(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // A negative length means the stream is too short to declare one; it is passed over here, and
    // the test keeps it from being cast to a large unsigned number.
    if (unpacked >= 0 && static_cast<uint32_t>(unpacked) < LOGO_BYTES) {
      return "unpacks to " + std::to_string(unpacked) + " bytes, fewer than the " + std::to_string(LOGO_BYTES) +
             " that hold the 320 x 140 logo, 2 bytes and its 768-byte palette";
    }
  }
  return std::nullopt;
}

}  // namespace tools
