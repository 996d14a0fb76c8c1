// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of --video FILE.mkv: a headless pass with and without the video, beside ffmpeg encoding the
// same frames and sound from files on its own, with the same arguments. ffmpeg is the limit: the video's
// cost over the plain pass should be within 20 % of ffmpeg's time alone. The stand-in scenes show black
// frames, which ZMBV codes in a few bytes, so the second pair feeds frames that change in every pixel.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/archive_source.h"
#include "host/headless_host.h"
#include "host/options.h"
#include "host/outputs/video_recording.h"
#include "pc/machine.h"

namespace {

namespace fs = std::filesystem;

const fs::path& scratch() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("hdemo_bench_video_" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

const host::ShowArchive& archive() {
  static const host::ShowArchive built_in = host::find_show_archive(std::nullopt, scratch());
  return built_in;
}

void run(const std::vector<std::string>& arguments) {
  if (host::run_headless(host::parse_options(arguments), archive()) != 0) std::abort();
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Decodes a recording back into the raw frames and sound that were fed to ffmpeg.
void unpack(const fs::path& video, const std::string& name) {
  const std::string command = "ffmpeg -v error -y -i " + quoted(video) + " -map 0:v -f rawvideo -pix_fmt pal8 " +
                              quoted(scratch() / (name + ".pal8")) + " -map 0:a -f s16le " +
                              quoted(scratch() / (name + ".s16"));
  if (std::system(command.c_str()) != 0) std::abort();
}

// ffmpeg on its own, with the arguments hdemo gives it, reading the frames and sound from files.
void ffmpeg_alone(benchmark::State& state, const std::string& name) {
  std::string command = "ffmpeg";
  for (const std::string& argument : host::ffmpeg_arguments(host::VideoKind::LOSSLESS_MKV, 1, scratch() / "alone.mkv"))
    command += " " + quoted(argument);
  command += " 3<" + quoted(scratch() / (name + ".pal8")) + " 4<" + quoted(scratch() / (name + ".s16"));
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("ffmpeg failed");
}

void BM_PassPlain(benchmark::State& state) {
  for (auto _ : state) run({"--headless", "--passes", "1"});
}

void BM_PassWithVideo(benchmark::State& state) {
  const std::string video = (scratch() / "pass.mkv").string();
  for (auto _ : state) run({"--headless", "--passes", "1", "--video", video});
  unpack(video, "pass");
}

void BM_PassFfmpegAlone(benchmark::State& state) { ffmpeg_alone(state, "pass"); }

// Frames whose every pixel and colour changes from one to the next, fed straight to the recording.
constexpr int PAINTED_FRAMES = 700;

void BM_PaintedFramesRecorded(benchmark::State& state) {
  const fs::path video = scratch() / "painted.mkv";
  pc::Machine machine;
  for (auto _ : state) {
    host::RunSound sound(audio::AudioOptions{});
    host::VideoRecording recording(video, 1, sound, machine);
    for (int n = 1; n <= PAINTED_FRAMES; ++n) {
      uint8_t* memory = machine.vga().memory();
      for (int i = 0; i < pc::SCREEN_BYTES; ++i) memory[i] = static_cast<uint8_t>(i * 7 + n * 13 + (i >> 9));
      for (int c = 0; c < 768; ++c) machine.vga().dac()[c] = static_cast<uint8_t>((c + n) % 64);
      sound.on_retrace(static_cast<uint64_t>(n), machine.vga());
      recording.on_retrace(static_cast<uint64_t>(n), machine.vga());
    }
    sound.finish(PAINTED_FRAMES * pc::UNITS_PER_RETRACE);
    if (recording.finish()) state.SkipWithError("the recording failed");
    recording.commit();
  }
  unpack(video, "painted");
}

void BM_PaintedFramesFfmpegAlone(benchmark::State& state) { ffmpeg_alone(state, "painted"); }

// Each pair in order: the recording makes the files that ffmpeg then encodes on its own.
BENCHMARK(BM_PassPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PassWithVideo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PassFfmpegAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintedFramesRecorded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintedFramesFfmpegAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
