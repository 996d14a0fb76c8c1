// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test with a folder of its own that holds the fixture song as a file; the folder is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/fixture_song.h"

namespace song_test {

class FixtureSongFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("hdemo_song_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    song_path_ = dir_ / "fixture.aws";
    audio_test::write_fixture_song(song_path_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::filesystem::path song_path_;
};

}  // namespace song_test
