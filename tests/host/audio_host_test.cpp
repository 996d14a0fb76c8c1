// SPDX-License-Identifier: GPL-3.0-or-later
// The hosts' sound: its options and the sound files of a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "host/options.h"
#include "host/outputs/audio_files.h"
#include "host/setup_error.h"
#include "scratch_folder.h"

namespace {

using host::parse_options;
using pc::UNITS_PER_SECOND;

// Checks the sound options as the command line gives them, then runs a RunSound and an AudioFiles
// side by side the way a host does. Register writes go to both with the same virtual time, and
// finish() comes last on both, at the same end time. Until then the sound collects in hidden files
// beside the targets, so the second test looks at the folder during the run and again after the
// end.
TEST(AudioOptions, ReadTheBackEndLoudnessAndFiles) {
  const host::Options o =
      parse_options({"--opl", "dosbox", "--volume=35", "--mute", "--wav", "a.wav", "--dro=b.dro", "--vgm", "c.vgm"});
  EXPECT_EQ(o.audio.backend, audio::OplBackend::dosbox);
  EXPECT_EQ(o.audio.volume_percent, 35);
  EXPECT_TRUE(o.audio.mute);
  EXPECT_EQ(o.wav_file, std::filesystem::path("a.wav"));
  EXPECT_EQ(o.dro_file, std::filesystem::path("b.dro"));
  EXPECT_EQ(o.vgm_file, std::filesystem::path("c.vgm"));
  const host::Options defaults = parse_options({});
  EXPECT_EQ(defaults.audio.backend, audio::OplBackend::nuked);
  EXPECT_EQ(defaults.audio.volume_percent, 100);
  EXPECT_FALSE(defaults.audio.silent());
  EXPECT_FALSE(defaults.wav_file || defaults.dro_file || defaults.vgm_file);

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is searched for as a part of the error text. 201 and -1 lie just outside the
  // range 0 to 200.
  const Case refused[] = {
      {{"--opl", "adlib"}, "--opl needs nuked, mame, dosbox or none, not 'adlib'"},
      {{"--volume", "201"}, "--volume needs a whole number from 0 to 200"},
      {{"--volume", "-1"}, "--volume needs a whole number from 0 to 200"},
      {{"--wav="}, "--wav needs a file name"},
      {{"--mute=yes"}, "--mute takes no value"},
  };
  for (const Case& c : refused) {
    try {
      parse_options(c.args);
      ADD_FAILURE() << c.message;
    } catch (const host::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The bytes of the hidden files beside the targets, where the sound goes while the run lasts.
uintmax_t bytes_aside(const std::filesystem::path& folder) {
  // Subfolders are not entered, and the targets have no leading dot, so a finished file adds
  // nothing here.
  uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().front() == '.') bytes += entry.file_size();
  return bytes;
}

TEST(AudioFiles, StreamEveryFileAsideAndPutItInPlaceAtTheEndNamingOneThatFails) {
  ScratchFolder scratch;
  pc::Machine machine;
  host::Options options;
  options.wav_file = scratch.path() / "run.wav";
  options.dro_file = scratch.path() / "run.dro";
  options.vgm_file = scratch.path() / "missing" / "run.vgm";
  host::RunSound sound(options.audio);
  EXPECT_THROW(host::AudioFiles(options, machine, sound), host::SetupError) << "a missing folder is known at the start";
  options.vgm_file = scratch.path() / "run.vgm";
  host::RunSound run_sound(options.audio);
  host::AudioFiles files(options, machine, run_sound);
  // Both objects must hear the same writes at the same times, or the recorded sound and the
  // recorded register writes would drift apart.
  auto write = [&](pc::VirtualTime time, uint8_t reg, uint8_t value) {
    run_sound.on_opl_write(time, reg, value);
    files.on_opl_write(time, reg, value);
  };
  write(0, 0x20, 0x01);
  // Ten seconds of sound reach the disk during the run, not only at its end.
  constexpr int WRITES = 8192;
  // Multiplying before dividing keeps the steps even, about 1.2 ms apart, and puts the last write
  // at exactly ten seconds.
  for (int i = 1; i <= WRITES; ++i) write(i * 10 * UNITS_PER_SECOND / WRITES, 0xB0, 0x31);
  EXPECT_GT(bytes_aside(scratch.path()), 6u * 2u * 49'716u);  // less what the writer still buffers
  EXPECT_GT(files.bytes_written(), 8u * 2u * 49'716u);
  EXPECT_FALSE(std::filesystem::exists(*options.wav_file));
  // The folder is made after the constructor has accepted the target, so the fault can show up
  // only when the file is put in place.
  std::filesystem::create_directory(scratch.path() / "run.vgm");  // a folder in the way: the write fails
  // One second past the last write: the WAV must be filled up to the end of the run, 11 seconds
  // and not 10.
  run_sound.finish(11 * UNITS_PER_SECOND);
  const std::optional<std::string> error = files.finish(11 * UNITS_PER_SECOND);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("run.vgm"), std::string::npos) << *error;
  EXPECT_EQ(std::filesystem::file_size(*options.wav_file), 44u + 11u * 2u * 49'716u);  // mono 16-bit
  EXPECT_GT(std::filesystem::file_size(*options.dro_file), 26u);
  EXPECT_TRUE(host::AudioFiles(host::Options{}, machine, sound).empty());

  // A WAV that --duration makes longer than 4 GiB is refused before the run.
  host::Options too_long;
  too_long.wav_file = scratch.path() / "long.wav";
  // At 2 * 49,716 bytes a second, 43,200 seconds make 4,295,462,400 bytes, just over the
  // 4,294,967,296 of 4 GiB; 43,000 seconds make 4,275,576,000 and fit.
  too_long.duration = 43'200 * UNITS_PER_SECOND;  // 12 hours
  EXPECT_THROW(host::AudioFiles(too_long, machine, sound), host::SetupError);
  too_long.duration = 43'000 * UNITS_PER_SECOND;
  EXPECT_NO_THROW(host::AudioFiles(too_long, machine, sound));
}

}  // namespace
