// SPDX-License-Identifier: GPL-3.0-or-later
// --video through the installed ffmpeg: what it decodes to is every frame, pixel for pixel in the DAC's
// colours, at the retrace rate, with the sound as long as the picture. Skipped where ffmpeg is missing.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/outputs/ffmpeg_process.h"
#include "host/outputs/video_recording.h"
#include "io/png_image.h"
#include "pc/machine.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// What a shell command prints, whole.
std::string output_of(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[1 << 16];
  // Appending by count keeps zero bytes, which raw video and sound contain. Only standard output
  // is captured, so messages on standard error never mix into the data.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// A picture and colours that differ in every frame, so that a dropped, repeated or shifted frame shows.
void paint(pc::VgaHardware& vga, int frame) {
  // The cast wraps the sum to 8 bits. The first pixel of row 1 in frame 1 is 0 + 3 + 7 = 10, and
  // in frame 2 it is 17.
  for (int i = 0; i < pc::SCREEN_BYTES; ++i)
    vga.memory()[i] = static_cast<uint8_t>((i % pc::SCREEN_WIDTH) + (i / pc::SCREEN_WIDTH) * 3 + frame * 7);
  // DAC components hold 6 bits, so each is kept within 0 to 63. Red and green move with the frame
  // number while blue stays fixed.
  for (int c = 0; c < 256; ++c) {
    vga.dac()[c * 3 + 0] = static_cast<uint8_t>((c + frame) % 64);
    vga.dac()[c * 3 + 1] = static_cast<uint8_t>((c * 5 + frame * 3) % 64);
    vga.dac()[c * 3 + 2] = static_cast<uint8_t>((c * 11) % 64);
  }
}

// The frame as RGB bytes, the colours widened from 6 bits as the PNG frames widen them.
std::string rgb_of(const pc::VgaHardware& vga) {
  const std::vector<io::Rgb8> palette = io::palette_from_dac(vga.dac().data());
  std::string rgb;
  // Three bytes per pixel in the order red, green, blue, which is the rgb24 layout that ffmpeg is
  // asked to decode to.
  for (int i = 0; i < pc::SCREEN_BYTES; ++i) {
    const io::Rgb8& c = palette[vga.memory()[i]];
    rgb += static_cast<char>(c.r), rgb += static_cast<char>(c.g), rgb += static_cast<char>(c.b);
  }
  return rgb;
}

// A recording with the run's sound before it, as a run has it.
struct Recording {
  Recording(const fs::path& file, int scale, pc::Machine& machine)
      : sound(audio::AudioOptions{}), video(file, scale, sound, machine) {}
  // The sound takes each retrace before the video does, the same order that finish() keeps.
  void on_retrace(uint64_t n, const pc::VgaHardware& vga) {
    sound.on_retrace(n, vga);
    video.on_retrace(n, vga);
  }
  // The sound is finished first, up to the given end time, and then the video. The file is
  // committed only when the video reports no error; otherwise the error goes back to the caller
  // and nothing is committed.
  std::optional<std::string> finish(pc::VirtualTime end) {
    sound.finish(end);
    std::optional<std::string> error = video.finish();
    if (!error) video.commit();
    return error;
  }
  uint64_t frames_written() const { return video.frames_written(); }

  // The sound must stay declared before the video: members are constructed in declaration order,
  // and the video's constructor is given the sound. Destruction runs the other way, so the video
  // goes first.
  host::RunSound sound;
  host::VideoRecording video;
};

class VideoRecording : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (!host::find_ffmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  }
  ScratchFolder scratch_;
};

TEST_F(VideoRecording, LosslessVideoDecodesToEveryFrameExactlyWithSoundAsLong) {
  const fs::path file = scratch_.path() / "out.mkv";
  constexpr int FRAMES = 40;
  pc::Machine machine;
  std::string expected;
  {
    Recording video(file, 1, machine);
    // Retraces are numbered from 1, so the last number equals the count of frames and the end time
    // passed to finish().
    for (int n = 1; n <= FRAMES; ++n) {
      paint(machine.vga(), n);
      expected += rgb_of(machine.vga());
      video.on_retrace(static_cast<uint64_t>(n), machine.vga());
    }
    EXPECT_FALSE(fs::exists(file)) << "the file appears only when ffmpeg has finished it";
    const std::optional<std::string> error = video.finish(FRAMES * pc::UNITS_PER_RETRACE);
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(video.frames_written(), static_cast<uint64_t>(FRAMES));
  }
  const std::string decoded = output_of("ffmpeg -v error -i '" + file.string() + "' -f rawvideo -pix_fmt rgb24 -");
  // The sizes must match before the frames are compared, because compare() throws when its start
  // lies beyond the end of a string. A size that is off by whole frames points to dropped or
  // repeated ones.
  ASSERT_EQ(decoded.size(), expected.size()) << "frames: " << decoded.size() / (pc::SCREEN_BYTES * 3);
  for (int n = 0; n < FRAMES; ++n) {
    const size_t frame_bytes = pc::SCREEN_BYTES * 3;
    // Comparing inside EXPECT_TRUE names the frame that differs without printing its bytes.
    EXPECT_TRUE(decoded.compare(n * frame_bytes, frame_bytes, expected, n * frame_bytes, frame_bytes) == 0)
        << "frame " << n << " differs";
  }

  const std::string streams = output_of(
      "ffprobe -v error -show_entries stream=codec_name,width,height,"
      "r_frame_rate,display_aspect_ratio,sample_rate -of compact '" +
      file.string() + "'");
  EXPECT_NE(streams.find("codec_name=zmbv|width=320|height=200|display_aspect_ratio=4:3"), std::string::npos)
      << streams;
  EXPECT_NE(streams.find("codec_name=flac|sample_rate=49716"), std::string::npos) << streams;
  // Matroska counts time in nanoseconds: the rate it states is the retrace rate to a part in a million.
  const size_t rate_at = streams.find("r_frame_rate=");
  ASSERT_NE(rate_at, std::string::npos);
  // The 13 skips "r_frame_rate=" itself. The value is a fraction, and stod stops at the slash, so
  // this reads the numerator alone.
  const double numerator = std::stod(streams.substr(rate_at + 13));
  const double denominator = std::stod(streams.substr(streams.find('/', rate_at) + 1));
  // The expected rate is about 70.086 frames a second.
  EXPECT_NEAR(numerator / denominator, 25'175'000.0 / 359'200.0, 1e-4);

  const std::string sound = output_of("ffmpeg -v error -i '" + file.string() + "' -map 0:a -f s16le -");
  // Each s16le sample takes two bytes, and the sound counts as one channel at 49716 samples a
  // second.
  const double sound_seconds = static_cast<double>(sound.size()) / 2 / 49'716;
  // 40 frames last about 0.571 s. The sound may differ from that by one frame's time, about 14 ms.
  const double picture_seconds = FRAMES * 359'200.0 / 25'175'000.0;
  EXPECT_NEAR(sound_seconds, picture_seconds, 359'200.0 / 25'175'000.0);
}

TEST_F(VideoRecording, PlayableVideoIsH264AndAacScaledAndShownAt43) {
  const fs::path file = scratch_.path() / "out.mp4";
  pc::Machine machine;
  // Scale 2 turns 320 x 200 into the 640 x 400 expected below, while the display aspect stays 4:3.
  Recording video(file, 2, machine);
  for (int n = 1; n <= 10; ++n) {
    paint(machine.vga(), n);
    video.on_retrace(static_cast<uint64_t>(n), machine.vga());
  }
  const std::optional<std::string> error = video.finish(10 * pc::UNITS_PER_RETRACE);
  ASSERT_FALSE(error) << *error;
  const std::string streams = output_of(
      "ffprobe -v error -count_frames -show_entries stream=codec_name,width,height,display_aspect_ratio,"
      "r_frame_rate,nb_read_frames -of compact '" +
      file.string() + "'");
  // 125875/1796 is 25175000/359200 with both divided by 200, so here the rate is checked as an
  // exact fraction. The frame count comes from decoding the stream, which -count_frames asks for.
  EXPECT_NE(streams.find("codec_name=h264|width=640|height=400|display_aspect_ratio=4:3|r_frame_rate=125875/1796|"
                         "nb_read_frames=10"),
            std::string::npos)
      << streams;
  EXPECT_NE(streams.find("codec_name=aac"), std::string::npos) << streams;
}

// ffmpeg that fails after a little, by exiting or by hanging without reading any more (as ffmpeg does
// on a full disk): the run is stopped, the message is ffmpeg's last, and no file is left.
TEST_F(VideoRecording, AnFfmpegThatFailsMidwayLeavesNoFileAndGivesItsLastMessage) {
  // The exec replaces the shell with sleep, so the hanging program is the very process that was
  // started and not a child of it.
  const char* endings[] = {"exit 1", "exec sleep 600"};
  for (const char* ending : endings) {
    const fs::path fake = scratch_.path() / "bin" / "ffmpeg";
    fs::create_directories(fake.parent_path());
    {
      FILE* script = fopen(fake.c_str(), "w");
      ASSERT_NE(script, nullptr);
      // The script reads 600000 bytes from descriptor 3 and then no more. It prints two messages
      // so that the test can tell the last one from an earlier one.
      fprintf(script,
              "#!/bin/sh\nhead -c 600000 <&3 >/dev/null\necho 'starting' >&2\n"
              "echo 'out.mkv: No space left on device' >&2\n%s\n",
              ending);
      fclose(script);
      fs::permissions(fake, fs::perms::owner_all);
    }
    const std::string path = getenv("PATH");
    // Putting the script's folder first on PATH makes it found before the installed ffmpeg.
    setenv("PATH", (fake.parent_path().string() + ":" + path).c_str(), 1);
    const fs::path file = scratch_.path() / "out.mkv";
    pc::Machine machine;
    // Declared outside the block so that it outlives the recording, which must be destroyed before
    // the folder is checked for leftovers.
    std::optional<std::string> error;
    {
      Recording video(file, 1, machine);
      // The loop ends as soon as a stop is requested; 200 is the limit if that never happens.
      for (int n = 1; n <= 200 && !machine.stop_requested(); ++n)
        video.on_retrace(static_cast<uint64_t>(n), machine.vga());
      EXPECT_TRUE(machine.stop_requested()) << ending << ": the run is stopped when ffmpeg stops reading";
      EXPECT_LT(video.frames_written(), 200u) << ending;
      error = video.finish(200 * pc::UNITS_PER_RETRACE);
    }
    // PATH is restored before the next assertion, which returns from the test on failure and would
    // leave the script in place of ffmpeg for later tests.
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(error.has_value()) << ending;
    EXPECT_NE(error->find("out.mkv: No space left on device"), std::string::npos) << *error;
    EXPECT_EQ(error->find("starting"), std::string::npos) << *error;
    // The script's own folder has to go first, or the scratch folder could not be empty.
    fs::remove_all(fake.parent_path());
    EXPECT_TRUE(fs::is_empty(scratch_.path())) << ending << ": neither the file nor its temporary file is left";
  }
}

// The extension counts in either case, and a bare "mkv" without a dot is a name with no extension.
TEST(VideoOptions, TheExtensionChoosesTheVideoAndOtherCombinationsAreRefused) {
  EXPECT_EQ(host::video_kind("a/b.MKV"), host::VideoKind::LOSSLESS_MKV);
  EXPECT_EQ(host::video_kind("b.mp4"), host::VideoKind::PLAYABLE_MP4);
  EXPECT_EQ(host::video_kind("b.avi"), std::nullopt);
  EXPECT_EQ(host::video_kind("mkv"), std::nullopt);
  const host::Options o = host::parse_options({"--headless", "--video", "x.mp4", "--video-scale", "2"});
  EXPECT_EQ(o.video_file, fs::path("x.mp4"));
  EXPECT_EQ(o.video_scale, 2);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case refused[] = {
      {{"--headless", "--video", "x.avi"}, "--video needs a file name ending in .mkv (lossless) or .mp4 (H.264)"},
      {{"--video", "x.mkv"}, "--video needs --headless"},
      {{"--headless", "--video", "x.mkv", "--video-scale", "2"}, "--video-scale needs --video FILE.mp4"},
      {{"--headless", "--video", "x.mp4", "--video-scale", "9"}, "--video-scale needs a whole number from 1 to 8"},
  };
  for (const Case& c : refused) {
    try {
      host::parse_options(c.args);
      // Reached only when the options were accepted. ADD_FAILURE records that and lets the
      // remaining cases run, and an exception of another type is not caught here.
      ADD_FAILURE() << c.message;
    } catch (const host::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
