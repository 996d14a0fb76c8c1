// SPDX-License-Identifier: GPL-3.0-or-later
// The page's test entry: the show run in virtual time as fast as it goes, as the headless host runs it,
// with a hash of every retrace's picture and the music as 16-bit samples at the chip's own rate, so that
// a test can set both beside the native headless run's frame files and WAV file. The page's build
// catches no exceptions (that would slow every call of the show), so the run is not cut off at its
// length as the headless host cuts it: ESC is typed then, the show ends after its scene, and what came
// after the length is left out.
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/audio_options.h"
#include "audio/opl_renderer.h"
#include "audio/pcm16.h"
#include "frame/program.h"
#include "host/archive_source.h"
#include "host/web/page_picture.h"
#include "pc/machine.h"

namespace {

class Pcm16Sink final : public audio::SampleSink {
 public:
  void add_samples(std::span<const float> samples) override {
    for (float sample : samples) pcm.push_back(audio::to_pcm16(sample));
  }
  std::vector<int16_t> pcm;
};

class VirtualRun final : public pc::MachineListener {
 public:
  explicit VirtualRun(pc::VirtualTime length)
      : renderer(audio::make_opl2(audio::AudioOptions{}.playing_backend()), sink), length_(length) {}

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override {
    if (static_cast<pc::VirtualTime>(retrace_number) * pc::UNITS_PER_RETRACE >= length_) return;
    host::web::picture_from_vga(vga, picture_);
    hashes.push_back(host::web::picture_hash(picture_));
  }
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    if (time < length_) renderer.write_register(time, reg, value);
  }

  Pcm16Sink sink;
  audio::OplRenderer renderer;
  std::vector<uint32_t> hashes;

 private:
  host::web::RgbaPicture picture_{};
  pc::VirtualTime length_;
};

std::unique_ptr<VirtualRun> last_run;

}  // namespace

extern "C" {

// Runs the built-in show for `seconds` of virtual time; the results stay until the next run.
EMSCRIPTEN_KEEPALIVE void hdemo_virtual_run(double seconds) {
  const pc::VirtualTime length = pc::units_from_seconds(seconds);
  last_run = std::make_unique<VirtualRun>(length);
  host::ShowArchive archive{.origin = host::BUILT_IN_SHOW, .built_in = true};
  pc::Machine machine;
  machine.files().serve("HDEMO.DAT", archive.bytes());
  machine.schedule_key(length, pc::KEY_ESC);
  machine.set_listener(last_run.get());
  {
    pc::MachineScope scope(machine);
    show_main();
  }
  last_run->renderer.finish(length);
}

EMSCRIPTEN_KEEPALIVE const uint32_t* hdemo_virtual_hashes() { return last_run->hashes.data(); }
EMSCRIPTEN_KEEPALIVE int hdemo_virtual_hash_count() { return static_cast<int>(last_run->hashes.size()); }
EMSCRIPTEN_KEEPALIVE const int16_t* hdemo_virtual_samples() { return last_run->sink.pcm.data(); }
EMSCRIPTEN_KEEPALIVE int hdemo_virtual_sample_count() { return static_cast<int>(last_run->sink.pcm.size()); }

}  // extern "C"
