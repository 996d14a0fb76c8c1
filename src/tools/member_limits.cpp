/*
 * Maps archive member names to the way the show uses them and checks that a member's bytes fit
 * that use. member_use looks a name up in SHOW_MEMBERS, and member_problem picks the checks from
 * the result: size limits, a check of the packed stream, or a walk through the frames of a
 * container. A check gives no value when the member passes, or else a phrase meant to follow the
 * member's name.
 */
#include "tools/member_limits.h"

#include <array>
#include <cstdint>
#include <utility>

#include "assets/loaders.h"
#include "assets/working_buffers.h"
#include "tools/nvf_reader.h"
#include "tools/picture_builder.h"
#include "tools/pp20_in_place_check.h"

namespace tools {
namespace {

// Names must not repeat, since member_use returns the first match. The array's size must follow
// the rows: too small does not compile, too large leaves entries with an empty name at the end.
constexpr std::array<std::pair<std::string_view, MemberUse>, 36> SHOW_MEMBERS{{
    {"QOR_LOGO.PP", MemberUse::PACKED_PICTURE},
    {"DHEXE.DAT", MemberUse::PACKED_PICTURE},
    {"DDRUIDE.DAT", MemberUse::PACKED_PICTURE},
    {"DJAEGER.DAT", MemberUse::PACKED_PICTURE},
    {"DGAUKLER.DAT", MemberUse::PACKED_PICTURE},
    {"DSTREUNE.DAT", MemberUse::PACKED_PICTURE},
    {"DKRIEGER.DAT", MemberUse::PACKED_PICTURE},
    {"DZWERG.DAT", MemberUse::PACKED_PICTURE},
    {"DTHORWAL.DAT", MemberUse::PACKED_PICTURE},
    {"DFELF.DAT", MemberUse::PACKED_PICTURE},
    {"DWELF.DAT", MemberUse::PACKED_PICTURE},
    {"DAELF.DAT", MemberUse::PACKED_PICTURE},
    {"DMAGIER.DAT", MemberUse::PACKED_PICTURE},
    {"OKUART.NVF", MemberUse::RAW_PICTURE},
    {"MAP1.NVF", MemberUse::RAW_PICTURE},
    {"STADT.NVF", MemberUse::RAW_PICTURE},
    {"DUNG1.NVF", MemberUse::RAW_PICTURE},
    {"FIGHT1.NVF", MemberUse::RAW_PICTURE},
    {"UMSETZ.NVF", MemberUse::SLOT1_CONTAINER},
    {"TITEL.NVF", MemberUse::SLOT1_CONTAINER},
    {"MEHR.NVF", MemberUse::SLOT1_CONTAINER},
    {"FACE.NVF", MemberUse::SLOT1_CONTAINER},
    {"MILLION.NVF", MemberUse::SLOT1_CONTAINER},
    {"SLOGANS.NVF", MemberUse::SLOT2_CONTAINER},
    {"LIEFER2.NVF", MemberUse::SLOT2_CONTAINER},
    {"LDUNG.NVF", MemberUse::SLOT2_CONTAINER},
    {"MAP2.NVF", MemberUse::SLOT2_CONTAINER},
    {"STADT2.NVF", MemberUse::SLOT2_CONTAINER},
    {"DUNGPICS.NVF", MemberUse::SLOT2_CONTAINER},
    {"DIALOG.NVF", MemberUse::SLOT2_CONTAINER},
    {"FIGHT2.NVF", MemberUse::SLOT2_CONTAINER},
    {"ORDER2.NVF", MemberUse::SLOT2_CONTAINER},
    {"KALBORN.NVF", MemberUse::SLOT2_CONTAINER},
    {"SONGTIT.AWS", MemberUse::SONG},
    {"SONGLOC1.AWS", MemberUse::SONG},
    {"SONGLOC2.AWS", MemberUse::SONG},
}};

std::string bytes_text(uint64_t n) { return std::to_string(n) + " bytes"; }

// The last argument ends the phrase: 120 bytes against a limit of 100 with "the song buffer holds"
// gives "is 120 bytes, more than the 100 bytes the song buffer holds". A size equal to the limit
// passes.
std::optional<std::string> over(std::span<const uint8_t> bytes, uint64_t limit, const char* what) {
  if (bytes.size() <= limit) return std::nullopt;
  return "is " + bytes_text(bytes.size()) + ", more than the " + bytes_text(limit) + " " + what;
}

std::optional<std::string> stream_problem(std::span<const uint8_t> stream, uint32_t room, const std::string& what) {
  const Pp20Check check = pp20_check_in_place(stream, room);
  if (check.ok()) return std::nullopt;
  // This failure gets its own text so that it can give both the declared length and the room; the
  // others use the check's wording.
  if (check.status == Pp20Status::TOO_LONG) {
    return what + " decrunches to " + bytes_text(check.declared) + ", more than the " + bytes_text(room) +
           " the show has room for";
  }
  return what + ": " + check.problem();
}

// Stops at the first frame at fault, so the message names one frame, counted from 0.
std::optional<std::string> container_problem(std::span<const uint8_t> bytes) {
  NvfContents contents;
  try {
    contents = read_nvf(bytes);
  } catch (const NvfFormatError& e) {
    return std::string("is not a usable NVF container: ") + e.what();
  }
  for (std::size_t n = 0; n < contents.frames.size(); ++n) {
    const NvfFrameInfo& f = contents.frames[n];
    const std::string frame = "frame " + std::to_string(n);
    const std::string size = std::to_string(f.width) + " x " + std::to_string(f.height);
    // Must come before the area test: cast to 64 bits, -1 becomes 2^64 - 1, and -1 x -1 would wrap
    // round to 1 and pass.
    if (f.width < 0 || f.height < 0) return "has " + frame + " of a negative size (" + size + ")";
    if (static_cast<uint64_t>(f.width) * static_cast<uint64_t>(f.height) > FRAME_BYTES) {
      return "has " + frame + " of " + size + " pixels, more than the " + bytes_text(FRAME_BYTES) +
             " a frame is decoded into";
    }
    // The stored stream may be BUFFER_MARGIN bytes larger than the largest decoded frame, because
    // it is decrunched in place.
    if (f.length > FRAME_BYTES + BUFFER_MARGIN) {
      return "has " + frame + " stored in " + bytes_text(f.length) + ", more than the " +
             bytes_text(FRAME_BYTES + BUFFER_MARGIN) + " it is decrunched in";
    }
    // subspan does not check its range, so f.offset and f.length must already lie within bytes
    // when read_nvf returns them.
    if (auto problem = stream_problem(bytes.subspan(f.offset, f.length), FRAME_BYTES, "has " + frame + " that")) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace

MemberUse member_use(std::string_view name) {
  for (const auto& [known, use] : SHOW_MEMBERS) {
    if (known == name) return use;
  }
  return MemberUse::NOT_READ;
}

std::vector<std::string_view> show_member_names() {
  std::vector<std::string_view> names;
  // The views refer to string literals, so they stay valid after the call.
  for (const auto& [name, use] : SHOW_MEMBERS) names.push_back(name);
  return names;
}

const char* member_use_text(MemberUse use) {
  switch (use) {
    case MemberUse::PACKED_PICTURE:
      return "packed picture";
    case MemberUse::RAW_PICTURE:
      return "raw picture";
    case MemberUse::SLOT1_CONTAINER:
      return "NVF container, slot 1";
    case MemberUse::SLOT2_CONTAINER:
      return "NVF container, slot 2";
    case MemberUse::SONG:
      return "song";
    case MemberUse::NOT_READ:
      break;
  }
  return "not read by the show";
}

std::optional<std::string> member_problem(std::string_view name, std::span<const uint8_t> bytes) {
  switch (member_use(name)) {
    case MemberUse::PACKED_PICTURE:
      // The size goes first, so an oversized member is refused without its stream being examined.
      if (auto problem = over(bytes, MEMBER_READ_LIMIT, "a packed member may have")) return problem;
      return stream_problem(bytes, LOAD_BUFFER_BYTES, "is a stream that");
    case MemberUse::RAW_PICTURE:
      // Only a lower bound: extra bytes after the picture are accepted.
      if (bytes.size() < RAW_PICTURE_BYTES) {
        return "is " + bytes_text(bytes.size()) + ", less than a raw picture's " + bytes_text(RAW_PICTURE_BYTES) +
               " (64000 pixels, 2 bytes, a 768-byte palette)";
      }
      return std::nullopt;
    case MemberUse::SLOT1_CONTAINER:
      if (auto problem = over(bytes, SLOT1_BYTES, "load slot 1 holds")) return problem;
      return container_problem(bytes);
    case MemberUse::SLOT2_CONTAINER:
      if (auto problem = over(bytes, SLOT2_BYTES, "load slot 2 holds")) return problem;
      return container_problem(bytes);
    case MemberUse::SONG:
      // Only the size of a song is checked; its contents are not looked at.
      return over(bytes, SONG_BUFFER_BYTES, "the song buffer holds");
    case MemberUse::NOT_READ:
      break;
  }
  return std::nullopt;
}

}  // namespace tools
