// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/form_limits.h"

#include "assets/pp20.h"
#include "formats/pictures/nvf_reader.h"
#include "formats/pictures/picture_builder.h"

namespace formats {
namespace {

// Compares a member with what its scene shows and returns the first mismatch as a sentence
// fragment, or none. The member's loader picks the check: containers are tested for frame count,
// frame sizes and trailing palette bytes, packed pictures for their unpacked length, and raw
// pictures and songs for nothing. Bytes that cannot be parsed give no problem here, since
// member_problem runs the loader checks first and reports them there.
std::optional<std::string> container_problem(const ShowMember& member, std::span<const uint8_t> bytes) {
  const std::optional<NvfContents> contents = read_nvf_if_valid(bytes);
  if (!contents) return std::nullopt;  // member_problem names what is wrong with the container itself
  const MemberFrames& shown = member.frames;
  const auto count = static_cast<int>(contents->frames.size());
  if (count < shown.count) {
    return "has " + std::to_string(count) + " frame" + (count == 1 ? "" : "s") + ", fewer than the " +
           std::to_string(shown.count) + " the scene shows";
  }
  // Only the frames shown are measured; extra ones may have any size.
  for (int n = 0; n < shown.count; ++n) {
    const NvfFrameInfo& f = contents->frames[static_cast<std::size_t>(n)];
    if (f.width > shown.room_width || f.height > shown.room_height) {
      return "has frame " + std::to_string(n) + " of " + size_text(f.width, f.height) + ", more than the " +
             size_text(shown.room_width, shown.room_height) + " the scene draws it in";
    }
  }
  // Three bytes a colour: 32 colours need 96 bytes after the last frame.
  const uint64_t palette_bytes = uint64_t{3} * static_cast<uint64_t>(member.form.colours);
  const uint64_t after_frames = bytes.size() - contents->frames_end;
  if (after_frames < palette_bytes) {
    return "has " + std::to_string(after_frames) + " bytes after its frames, fewer than the " +
           std::to_string(palette_bytes) + " palette bytes the scene reads from its end";
  }
  return std::nullopt;
}

// A packed picture unpacks to its pixels, the 2-byte gap and its palette.
std::optional<std::string> packed_problem(const ShowMember& member, std::span<const uint8_t> bytes) {
  const MemberForm& form = member.form;
  // Widening to 64 bits before multiplying keeps the product from overflowing an int. A 320 x 200
  // picture with 256 colours needs 64000 + 2 + 768 = 64770 bytes.
  const uint64_t needed = uint64_t{static_cast<uint16_t>(form.width)} * static_cast<uint16_t>(form.height) +
                          PALETTE_GAP_BYTES + uint64_t{3} * static_cast<uint16_t>(form.colours);
  const int32_t unpacked = pp20_declared_length(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // A negative length is passed over; cast to unsigned, it would look like a huge one.
  if (unpacked >= 0 && static_cast<uint64_t>(unpacked) < needed) {
    return "unpacks to " + std::to_string(unpacked) + " bytes, fewer than the " + std::to_string(needed) +
           " that hold its " + size_text(form.width, form.height) + " pixels, 2 bytes and its " +
           std::to_string(3 * form.colours) + "-byte palette";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> form_problem(const ShowMember& member, std::span<const uint8_t> bytes) {
  switch (member.loader) {
    case MemberLoader::SLOT1:
    case MemberLoader::SLOT2:
      return container_problem(member, bytes);
    case MemberLoader::PACKED_ASSET:
      return packed_problem(member, bytes);
    case MemberLoader::RAW_PICTURE:
    case MemberLoader::SONG:
      break;
  }
  return std::nullopt;
}

}  // namespace formats
