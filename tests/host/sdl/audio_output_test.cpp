// SPDX-License-Identifier: GPL-3.0-or-later
// The realtime host's audio device: silence opens none, and a device plays the run's music, the samples
// the other outputs get, at the pace of real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "audio/collect_sink.h"
#include "host/machine_pacer.h"
#include "host/run_sound.h"
#include "host/scratch_folder.h"
#include "host/sdl/audio_output.h"

namespace {

TEST(AudioOutput, SilentOptionsOpenNoDevice) {
  audio::AudioOptions muted, zero_volume, no_emulator;
  muted.mute = true;
  zero_volume.volume_percent = 0;
  no_emulator.backend = audio::OplBackend::none;
  for (const audio::AudioOptions& options : {muted, zero_volume, no_emulator}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::AudioOutput::open(options), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "silence asked for is not reported";
  }
}

// SDL's disk driver plays into a file at the pace of real time, like a sound card.
TEST(AudioOutput, PlaysTheRunsMusicOnADevice) {
  ScratchFolder scratch;
  const std::filesystem::path played = scratch.path() / "played.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  audio_test::CollectSink run_samples;  // what a WAV file beside the device would get
  const audio::AudioOptions options;
  const uint64_t emulators_before = audio::emulators_made();
  {
    host::RunSound sound(options);
    sound.add(run_samples);
    std::unique_ptr<host::AudioOutput> output = host::AudioOutput::open(options);
    ASSERT_NE(output, nullptr);
    sound.add_device(*output);
    EXPECT_EQ(audio::emulators_made() - emulators_before, 1u) << "the device emulates no chip of its own";
    // A sustained full-level carrier on channel 0, then half a second of machine time, retrace by retrace.
    const std::pair<uint8_t, uint8_t> note[] = {{0x20, 0x21}, {0x23, 0x21}, {0x40, 0x3F}, {0x43, 0x00}, {0x60, 0xF0},
                                                {0x63, 0xF0}, {0x80, 0x0F}, {0x83, 0x0F}, {0xA0, 0x44}, {0xB0, 0x32}};
    for (auto [reg, value] : note) sound.on_opl_write(0, reg, value);
    host::WallClockPacer pacer;
    pc::VgaHardware vga;
    for (int retrace = 1; retrace <= 35; ++retrace) {
      pacer.pace(retrace * pc::UNITS_PER_RETRACE);
      sound.on_retrace(static_cast<uint64_t>(retrace), vga);
    }
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(played, std::ios::binary);
  std::vector<float> samples;
  for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  auto peak_of = [](const std::vector<float>& sound) {
    float peak = 0.0f;
    for (float s : sound) peak = std::max(peak, std::abs(s));
    return peak;
  };
  EXPECT_GT(samples.size(), 4096u);
  const float run_peak = peak_of(run_samples.samples);
  EXPECT_GT(run_peak, 0.05f);
  EXPECT_NEAR(peak_of(samples), run_peak, 0.05f * run_peak) << "the device played the run's carrier, as loud";
}
}  // namespace
