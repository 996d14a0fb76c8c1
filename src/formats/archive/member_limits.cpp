// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/member_limits.h"

#include <cstdint>

#include "assets/loaders.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "formats/archive/form_limits.h"
#include "formats/archive/placement_limits.h"
#include "formats/pictures/nvf_reader.h"
#include "formats/pictures/picture_builder.h"
#include "formats/pp20/pp20_in_place_check.h"

namespace formats {
namespace {

// Decides whether the show could use a member, which it looks up by name; a name the show does not
// read has no problem. member_problem goes from the cheapest check to the most specific and
// returns the first failure: length, then the packed stream or container, then the scene's form,
// then placement. The length check stands apart so that member_length_problem and
// member_bytes_examined can answer before the member's bytes are read. Problems are sentence
// fragments, worded to follow the member's name.
std::string bytes_text(uint64_t n) { return std::to_string(n) + " bytes"; }

// The limit itself still fits: 39992 bytes against 39992 gives none, 39993 gives a message.
std::optional<std::string> over(uint64_t length, uint64_t limit, const char* what) {
  if (length <= limit) return std::nullopt;
  return "is " + bytes_text(length) + ", more than the " + bytes_text(limit) + " " + what;
}

// Tries the stream in a buffer of the given room. The text in what opens the message, so it has to
// read on into "decrunches to" as well as into a colon and the checker's own words.
std::optional<std::string> stream_problem(std::span<const uint8_t> stream, uint32_t room, const std::string& what) {
  const Pp20Check check = pp20_check_in_place(stream, room);
  if (check.ok()) return std::nullopt;
  if (check.status == Pp20Status::TOO_LONG) {
    return what + " decrunches to " + bytes_text(check.declared) + ", more than the " + bytes_text(room) +
           " the show has room for";
  }
  return what + ": " + check.problem();
}

// Tests the container as a whole, then frame by frame, and stops at the first failure. It covers
// every frame, also those that no scene shows, whereas form_problem measures the shown ones only.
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
    const std::string size = size_text(f.width, f.height);
    // Must come before the area test: cast to uint64_t, a size of -1 x -1 would multiply to 1 and
    // pass.
    if (f.width < 0 || f.height < 0) return "has " + frame + " of a negative size (" + size + ")";
    if (static_cast<uint64_t>(f.width) * static_cast<uint64_t>(f.height) > FRAME_BYTES) {
      return "has " + frame + " of " + size + " pixels, more than the " + bytes_text(FRAME_BYTES) +
             " a frame is decoded into";
    }
    // A stored frame may be longer than a decoded one by the margin it is decrunched with, so the
    // limit is the sum of both.
    if (f.length > FRAME_BYTES + BUFFER_MARGIN) {
      return "has " + frame + " stored in " + bytes_text(f.length) + ", more than the " +
             bytes_text(FRAME_BYTES + BUFFER_MARGIN) + " it is decrunched in";
    }
    if (auto problem = stream_problem(bytes.subspan(f.offset, f.length), FRAME_BYTES, "has " + frame + " that")) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace

const char* member_use_text(std::string_view name) {
  const ShowMember* member = find_show_member(name);
  if (member == nullptr) return "not read by the show";
  switch (member->loader) {
    case MemberLoader::PACKED_ASSET:
      return "packed picture";
    case MemberLoader::RAW_PICTURE:
      return "raw picture";
    case MemberLoader::SLOT1:
      return "NVF container, slot 1";
    case MemberLoader::SLOT2:
      return "NVF container, slot 2";
    case MemberLoader::SONG:
      return "song";
  }
  return "not read by the show";
}

namespace {

// What the loader of the member could not hold, from its length alone.
std::optional<std::string> length_problem(const ShowMember& member, uint64_t length) {
  switch (member.loader) {
    case MemberLoader::PACKED_ASSET:
      return over(length, MEMBER_READ_LIMIT, "a packed member may have");
    case MemberLoader::RAW_PICTURE:
      // This limit is a minimum, unlike the others: a longer member is accepted, and
      // member_bytes_examined leaves its tail out.
      if (length < RAW_PICTURE_BYTES) {
        return "is " + bytes_text(length) + ", less than a raw picture's " + bytes_text(RAW_PICTURE_BYTES) +
               " (64000 pixels, 2 bytes, a 768-byte palette)";
      }
      return std::nullopt;
    case MemberLoader::SLOT1:
      return over(length, SLOT1_BYTES, "load slot 1 holds");
    case MemberLoader::SLOT2:
      return over(length, SLOT2_BYTES, "load slot 2 holds");
    case MemberLoader::SONG:
      return over(length, SONG_BUFFER_BYTES, "the song buffer holds");
  }
  return std::nullopt;
}

// What the loader of the member could not hold.
std::optional<std::string> loader_problem(const ShowMember& member, std::span<const uint8_t> bytes) {
  // Length goes first, so a member too long for its buffer is reported as such and its stream is
  // never tried.
  if (auto problem = length_problem(member, bytes.size())) return problem;
  switch (member.loader) {
    case MemberLoader::PACKED_ASSET:
      return stream_problem(bytes, LOAD_BUFFER_BYTES, "is a stream that");
    case MemberLoader::SLOT1:
    case MemberLoader::SLOT2:
      return container_problem(bytes);
    case MemberLoader::RAW_PICTURE:
    case MemberLoader::SONG:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> member_length_problem(std::string_view name, uint64_t length) {
  const ShowMember* member = find_show_member(name);
  return member == nullptr ? std::nullopt : length_problem(*member, length);
}

uint64_t member_bytes_examined(std::string_view name, uint64_t length) {
  const ShowMember* member = find_show_member(name);
  // A raw picture that is too short also gives 0, so the count returned below never exceeds
  // length.
  if (member == nullptr || length_problem(*member, length)) return 0;
  // The show reads a raw picture's first bytes only, however long the member is.
  return member->loader == MemberLoader::RAW_PICTURE ? RAW_PICTURE_BYTES : length;
}

std::optional<std::string> member_problem(std::string_view name, std::span<const uint8_t> bytes) {
  const ShowMember* member = find_show_member(name);
  if (member == nullptr) return std::nullopt;
  // form_problem stays silent about containers it cannot parse, so this check has to run before it
  // or they would go unreported there.
  if (auto problem = loader_problem(*member, bytes)) return problem;
  if (auto problem = form_problem(*member, bytes)) return problem;
  return placement_problem(member->id, bytes);
}

}  // namespace formats
