// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/opl_chip.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "audio/emulators.h"
#include "audio/waveform_select.h"

namespace audio {
namespace {

// Translates back-end names and builds the chips. make_opl2 puts a WaveformSelectLayer around the
// bare chip from make_emulator, which also advances this counter, so both ways of making a chip
// are counted.
std::atomic<uint64_t> emulators_made_so_far{0};

class SilentChip final : public OplChip {
 public:
  void write(uint8_t, uint8_t) override {}
  void generate(std::span<int32_t> out) override { std::fill(out.begin(), out.end(), 0); }
};

struct BackendName {
  OplBackend backend;
  const char* name;
};
// Both name lookups read this table, so a new back end needs an entry here and a case in
// make_emulator.
constexpr std::array<BackendName, 4> BACKEND_NAMES{{
    {OplBackend::nuked, "nuked"},
    {OplBackend::mame, "mame"},
    {OplBackend::dosbox, "dosbox"},
    {OplBackend::none, "none"},
}};

}  // namespace

// The match is exact and case-sensitive: "mame" is found, "MAME" gives nothing.
std::optional<OplBackend> parse_opl_backend(std::string_view name) {
  for (const BackendName& entry : BACKEND_NAMES) {
    if (name == entry.name) return entry.backend;
  }
  return std::nullopt;
}

const char* opl_backend_name(OplBackend backend) {
  for (const BackendName& entry : BACKEND_NAMES) {
    if (backend == entry.backend) return entry.name;
  }
  return "?";
}

uint64_t emulators_made() { return emulators_made_so_far.load(); }

std::unique_ptr<OplChip> make_emulator(OplBackend backend) {
  // Counted before construction, so an attempt that throws is included.
  ++emulators_made_so_far;
  switch (backend) {
    case OplBackend::nuked:
      return make_nuked_chip();
    case OplBackend::mame:
      return make_mame_chip();
    case OplBackend::dosbox:
      return make_dosbox_chip();
    // Leaves the switch for the silent chip below, which keeps writes and generation working
    // without sound.
    case OplBackend::none:
      break;
  }
  return std::make_unique<SilentChip>();
}

std::unique_ptr<OplChip> make_opl2(OplBackend backend) {
  return std::make_unique<WaveformSelectLayer>(make_emulator(backend));
}

}  // namespace audio
