// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scene tests on small fixture archives: members made with the project's NVF and picture builders, a
// fresh machine with a recorder and the display as the show's start-up leaves it, and readers for what
// the screen, the DAC and the recorder hold afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assets/fixtures.h"
#include "assets/working_buffers.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pictures/picture_builder.h"
#include "frame/show_state.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "scenes/scene_blocks.h"
#include "vga/display_modes.h"
#include "vga/palette.h"

namespace scene_test {

using Bytes = std::vector<uint8_t>;
using assets_test::Member;

// A picture whose rows are runs of one colour each, colours first, first + 1, ... from the top, changing
// every `rows_per_colour` rows: it packs small, and every row tells where it came from.
inline Bytes banded_picture(int width, int height, uint8_t first, int rows_per_colour = 1) {
  Bytes out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::memset(out.data() + static_cast<std::size_t>(y) * width, static_cast<uint8_t>(first + y / rows_per_colour),
                static_cast<std::size_t>(width));
  }
  return out;
}

// colours x 3 bytes of 6-bit components that differ from colour to colour and from seed to seed.
inline Bytes palette(int colours, uint8_t seed) {
  Bytes out(static_cast<std::size_t>(colours) * 3);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>((i * 5 + seed) % 64);
  return out;
}

// An NVF container of layout 3 (a size and a length per frame) with the palette at its end.
inline Member nvf_member(const std::string& name, const std::vector<formats::NvfFrame>& frames, const Bytes& colours) {
  return {name, formats::build_nvf(3, frames, colours, formats::PP20_PRESETS[0])};
}
inline formats::NvfFrame frame(int width, int height, uint8_t first_colour) {
  return {width, height, banded_picture(width, height, first_colour)};
}

// A raw full-screen picture: 64000 pixels, 2 bytes, 768 palette bytes.
inline Member raw_picture_member(const std::string& name, const Bytes& pixels, const Bytes& colours) {
  return {name, formats::build_raw_picture(pixels, colours)};
}
// A packed picture: the pixels, 2 bytes and the palette as one PP20 stream.
inline Member packed_picture_member(const std::string& name, const Bytes& pixels, const Bytes& colours) {
  return {name, formats::build_packed_picture(pixels, colours, formats::PP20_PRESETS[0])};
}

// The directory and the members, laid out as the show reads them and without the tools' checks, so that
// a fixture may hold members the tools would refuse.
inline Bytes archive_of(const std::vector<Member>& members) { return assets_test::archive(members); }

// One retrace's view of the machine.
struct Snapshot {
  Bytes screen;
  Bytes dac;
};

// The current machine as the show's start-up leaves it: the working buffers, mode 13h, colour 255 white.
inline void start_up_display() {
  create_working_buffers();
  gfx_set_mode(MODE_VGA_320X200);
  const RgbTriple white{63, 63, 63};
  set_dac_colour(&white, 255);
}

// A fresh machine with a recorder, made current, with the scenes' state as at program start.
class SceneTest : public ::testing::Test {
 protected:
  explicit SceneTest(pc::MachineConfig config = {}) : machine_(config), scope_(machine_) {
    reset_show_state();
    start_up_display();
    machine_.set_recorder(&recorder_);
  }
  ~SceneTest() override { reset_show_state(); }

  void serve(const std::vector<Member>& members) { machine_.files().serve_copy("HDEMO.DAT", archive_of(members)); }
  void press_at(double seconds, pc::KeyStroke key) { machine_.schedule_key(pc::units_from_seconds(seconds), key); }
  void press_at_retrace(uint64_t retrace, pc::KeyStroke key) { machine_.schedule_key(retrace_time(retrace), key); }
  static pc::VirtualTime retrace_time(uint64_t n) { return static_cast<pc::VirtualTime>(n) * pc::UNITS_PER_RETRACE; }

  const uint8_t* screen_bytes() { return pc::display_memory(); }
  Bytes screen_now() { return Bytes(pc::display_memory(), pc::display_memory() + FRAME_BYTES); }
  uint8_t pixel(int x, int y) { return pc::display_memory()[y * 320 + x]; }
  Bytes dac_now() { return Bytes(machine_.vga().dac().begin(), machine_.vga().dac().end()); }
  // DAC entries first .. first + count - 1 as 3 bytes each.
  Bytes dac_entries(int first, int count) {
    Bytes all = dac_now();
    return Bytes(all.begin() + first * 3, all.begin() + (first + count) * 3);
  }

  static std::string call_text(const pc::RecordedCall& call) {
    std::string text = call.name;
    for (int64_t arg : call.args) {
      text += ' ';
      text += std::to_string(arg);
    }
    return text;
  }
  // The recorded calls as "name arg arg", optionally only those whose names are listed.
  std::vector<std::string> calls(const std::vector<std::string>& only = {}) const {
    std::vector<std::string> out;
    for (const pc::RecordedCall& call : recorder_.calls()) {
      if (only.empty() || std::find(only.begin(), only.end(), call.name) != only.end()) out.push_back(call_text(call));
    }
    return out;
  }
  // The scene-level steps: palette uploads, dissolves, wave reveals, holds and mode resets.
  std::vector<std::string> scene_steps() const {
    return calls({"set_dac_block", "dissolve_to_screen", "wave_reveal", "wait_holds", "gfx_set_mode"});
  }
  // The retrace number at which the first recorded call of that text happened (-1 when none did).
  int64_t retrace_of(const std::string& text) const {
    for (const pc::RecordedCall& call : recorder_.calls()) {
      if (call_text(call) == text) return call.time / pc::UNITS_PER_RETRACE;
    }
    return -1;
  }

  pc::Machine machine_;
  pc::MachineScope scope_;
  pc::Recorder recorder_;
};

// Takes a snapshot of the screen and the DAC at every retrace it is asked for.
struct RetraceWatcher : pc::MachineListener {
  std::vector<uint64_t> wanted;
  std::vector<std::pair<uint64_t, Snapshot>> seen;
  void on_retrace(uint64_t n, const pc::VgaHardware& vga) override {
    if (std::find(wanted.begin(), wanted.end(), n) == wanted.end()) return;
    seen.push_back(
        {n, Snapshot{Bytes(vga.memory(), vga.memory() + FRAME_BYTES), Bytes(vga.dac().begin(), vga.dac().end())}});
  }
};

// Takes a snapshot of the screen and the DAC at the first retrace after each recorded call of the given
// name (by default each hold): what the viewer sees as the hold begins.
struct HoldWatcher : pc::MachineListener {
  explicit HoldWatcher(const pc::Recorder& r, std::string name = "wait_holds") : recorder(r), call(std::move(name)) {}
  const pc::Recorder& recorder;
  std::string call;
  std::size_t counted = 0;
  std::vector<Snapshot> seen;
  void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
    std::size_t n = 0;
    for (const pc::RecordedCall& c : recorder.calls()) n += c.name == call;
    for (; counted < n; ++counted) {
      seen.push_back(
          Snapshot{Bytes(vga.memory(), vga.memory() + FRAME_BYTES), Bytes(vga.dac().begin(), vga.dac().end())});
    }
  }
};

}  // namespace scene_test
