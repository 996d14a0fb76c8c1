// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/shown_pictures.h"

#include <algorithm>
#include <map>
#include <optional>

#include "assets/members.h"
#include "assets/working_buffers.h"
#include "formats/pictures/nvf_reader.h"
#include "formats/pictures/picture_builder.h"
#include "formats/pictures/shown_nvf_frames.h"
#include "formats/pp20/pp20_to_vector.h"
#include "pc/screen.h"

namespace formats {
namespace {

// Where a picture's colours come from when it is shown.
struct PaletteSource {
  std::string_view member;
  int colours;                  // the last 3 x colours bytes of the member, into entries 0 up
  std::string_view drawn_over;  // or: the raw picture it is drawn over
};

// A colour count reads the container's own end; a name in `drawn_over` borrows that picture's
// palette instead; 0 with no name leaves the colours to shown_frames. The 16 colours of
// LIEFER2.NVF serve its frames other than frame 1.
constexpr PaletteSource PALETTES[] = {
    {"UMSETZ.NVF", 32, ""},          {"MEHR.NVF", 32, ""},
    {"TITEL.NVF", 32, ""},           {"LDUNG.NVF", 32, ""},
    {"ORDER2.NVF", 32, ""},          {"FACE.NVF", 64, ""},
    {"MILLION.NVF", 16, ""},         {"KALBORN.NVF", 256, ""},
    {"DIALOG.NVF", 256, ""},         {"LIEFER2.NVF", 16, ""},
    {"SLOGANS.NVF", 0, ""},          {"MAP2.NVF", 0, "MAP1.NVF"},
    {"STADT2.NVF", 0, "STADT.NVF"},  {"DUNGPICS.NVF", 0, "DUNG1.NVF"},
    {"FIGHT2.NVF", 0, "FIGHT1.NVF"},
};

std::vector<uint8_t> black_dac() { return std::vector<uint8_t>(768, 0); }

void put_colour(std::vector<uint8_t>& dac, int entry, uint8_t r, uint8_t g, uint8_t b) {
  dac[3 * entry] = r;
  dac[3 * entry + 1] = g;
  dac[3 * entry + 2] = b;
}

// The trailing palette of a member into the DAC from entry `first`, when the member holds it.
void load_palette(std::vector<uint8_t>& dac, const std::vector<uint8_t>& bytes, size_t from, int colours, int first) {
  // All or nothing: a palette cut short leaves the DAC as it was. For a raw picture, 64002 + 768 =
  // 64770 bytes must be there.
  if (from + 3 * static_cast<size_t>(colours) > bytes.size()) return;
  std::copy_n(bytes.begin() + static_cast<long>(from), 3 * colours, dac.begin() + 3 * first);
}

// A packed member as the loader unpacks it, which takes no more than the load buffer holds.
std::optional<std::vector<uint8_t>> decrunch(const std::vector<uint8_t>& stream) {
  Pp20Decrunched decrunched = pp20_decrunch_to_vector(stream, LOAD_BUFFER_BYTES);
  if (decrunched.status != Pp20Status::OK) return std::nullopt;
  return std::move(decrunched.bytes);
}

// The frames the scene shows, as it decodes them; frames past those never reach the screen (and a container
// of thousands would only fill memory).
std::vector<ShownFrame> container_frames(const ArchiveMember& m, int shown) {
  std::vector<ShownFrame> frames;
  const std::optional<NvfContents> contents = read_nvf_if_valid(m.bytes);
  if (!contents) return frames;
  ShownNvfFrames decoder(m.bytes);
  const size_t count =
      shown > 0 ? std::min(contents->frames.size(), static_cast<size_t>(shown)) : contents->frames.size();
  for (size_t n = 0; n < count; ++n) {
    std::optional<DecodedNvfFrame> frame = decoder.decode(static_cast<int16_t>(n));
    if (!frame || frame->pixels.empty()) return {};
    frames.push_back({m.name, static_cast<int>(n), frame->width, frame->height, std::move(frame->pixels), black_dac()});
  }
  return frames;
}

}  // namespace

std::vector<ShownFrame> shown_frames(const std::vector<ArchiveMember>& members) {
  std::map<std::string, const ArchiveMember*> by_name;
  for (const ArchiveMember& m : members) by_name.emplace(m.name, &m);
  auto raw_dac = [&](std::string_view name) {
    std::vector<uint8_t> dac = black_dac();
    auto found = by_name.find(std::string(name));
    if (found != by_name.end()) load_palette(dac, found->second->bytes, RAW_PICTURE_PIXELS + PALETTE_GAP_BYTES, 256, 0);
    return dac;
  };
  // The title line's colours over the logo's, as the scene after a title line finds them.
  auto title_over_logo = [&]() {
    std::vector<uint8_t> dac = black_dac();
    auto logo = by_name.find("QOR_LOGO.PP");
    if (logo != by_name.end()) {
      if (auto unpacked = decrunch(logo->second->bytes)) {
        const MemberForm form = SHOW_MEMBERS[MEMBER_QOR_LOGO].form;
        load_palette(dac, *unpacked, static_cast<size_t>(form.width) * form.height + PALETTE_GAP_BYTES, 256, 0);
      }
    }
    auto title = by_name.find("TITEL.NVF");
    if (title != by_name.end() && title->second->bytes.size() >= 96) {
      load_palette(dac, title->second->bytes, title->second->bytes.size() - 96, 32, 0);
    }
    return dac;
  };

  std::vector<ShownFrame> out;
  for (const ArchiveMember& m : members) {
    if (by_name.at(m.name) != &m) continue;  // the show only ever finds the first of a name
    const ShowMember* show_member = find_show_member(m.name);
    if (show_member == nullptr) continue;
    switch (show_member->loader) {
      case MemberLoader::RAW_PICTURE: {
        if (m.bytes.size() < RAW_PICTURE_BYTES) break;
        out.push_back({m.name, 0, pc::SCREEN_WIDTH, pc::SCREEN_HEIGHT,
                       std::vector<uint8_t>(m.bytes.begin(), m.bytes.begin() + RAW_PICTURE_PIXELS), raw_dac(m.name)});
        break;
      }
      case MemberLoader::PACKED_ASSET: {
        const auto unpacked = decrunch(m.bytes);
        if (!unpacked) break;
        const MemberForm form = show_member->form;
        const int w = form.width, h = form.height;
        const size_t pixels = static_cast<size_t>(w) * h;
        if (unpacked->size() < pixels) break;
        ShownFrame frame{
            m.name,     0, w, h, std::vector<uint8_t>(unpacked->begin(), unpacked->begin() + static_cast<long>(pixels)),
            black_dac()};
        load_palette(frame.dac, *unpacked, pixels + PALETTE_GAP_BYTES, form.colours, 0);
        out.push_back(std::move(frame));
        break;
      }
      case MemberLoader::SLOT1:
      case MemberLoader::SLOT2: {
        const PaletteSource* source = nullptr;
        for (const PaletteSource& p : PALETTES) {
          if (p.member == m.name) source = &p;
        }
        for (ShownFrame& frame : container_frames(m, show_member->frames.count)) {
          if (source && !source->drawn_over.empty()) {
            frame.dac = raw_dac(source->drawn_over);
          } else if (m.name == "SLOGANS.NVF") {
            put_colour(frame.dac, 254, 63, 0, 0);  // the scene's red; entry 0 is the black behind the heroes
          } else if (m.name == "LIEFER2.NVF" && frame.frame == 1) {
            frame.dac = title_over_logo();
            put_colour(frame.dac, 2, 0, 63, 0);
          } else if (source && m.bytes.size() >= 3 * static_cast<size_t>(source->colours)) {
            load_palette(frame.dac, m.bytes, m.bytes.size() - 3 * source->colours, source->colours, 0);
          }
          out.push_back(std::move(frame));
        }
        break;
      }
      case MemberLoader::SONG:
        break;
    }
  }
  return out;
}

}  // namespace formats
