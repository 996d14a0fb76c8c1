// SPDX-License-Identifier: GPL-3.0-or-later
// Where an atomic file's bytes go when its target is not a plain file, and the registry that lets a
// signal remove the temporary files still being written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "io/atomic_file.h"
#include "io/pending_temporaries.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path = fs::temp_directory_path() / ("hdemo-targets-" + std::to_string(getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_whole(const fs::path& target, const std::string& text) {
  io::AtomicFile file(target);
  file.write(text);
  file.commit();
}

TEST(AtomicFileTargets, ALinkIsFollowedADeviceWrittenDirectlyAndAFolderRefused) {
  Folder folder;
  // A link, even through another link and to a file not there yet, keeps being a link.
  fs::create_symlink("real.txt", folder.path / "link.txt");
  fs::create_symlink(folder.path / "link.txt", folder.path / "link2.txt");
  write_whole(folder.path / "link2.txt", "through two links");
  EXPECT_TRUE(fs::is_symlink(folder.path / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(folder.path / "link2.txt"));
  EXPECT_EQ(contents(folder.path / "real.txt"), "through two links");

  // A device is opened and written, never replaced; a header rewritten there does no harm.
  {
    io::AtomicFile null("/dev/null");
    EXPECT_TRUE(null.direct());
    null.write("bytes");
    null.write_at(0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("B"), 1));
    null.commit();
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // A full device fails as a full disk does.
  io::AtomicFile full("/dev/full");
  EXPECT_THROW(full.write("bytes"), std::runtime_error);

  // A pipe keeps what was written first: it cannot seek.
  const fs::path fifo = folder.path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    io::AtomicFile piped(fifo);
    piped.write("header and data");
    piped.write_at(0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("H"), 1));
    piped.commit();
    _exit(0);
  }
  EXPECT_EQ(contents(fifo), "header and data");
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::is_regular_file(fifo));

  fs::create_directory(folder.path / "a folder");
  try {
    io::AtomicFile refused(folder.path / "a folder");
    ADD_FAILURE() << "a folder was taken as a target";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("a folder: cannot write: Is a directory"), std::string::npos) << e.what();
  }
  fs::create_symlink("loop", folder.path / "loop");
  EXPECT_THROW(io::AtomicFile(folder.path / "loop"), std::runtime_error);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 6)
      << "no temporary file is left beside the targets";
}

TEST(AtomicFileTargets, DashIsStandardOutput) {
  Folder folder;
  const fs::path captured = folder.path / "stdout.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!freopen(captured.c_str(), "w", stdout)) _exit(2);
    write_whole("-", "to standard output");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(contents(captured), "to standard output");
  EXPECT_FALSE(fs::exists("-"));
}

// On a signal the handler removes every temporary file still registered and ends the program with the
// signal's status; a committed file stays.
TEST(PendingTemporaries, ASignalRemovesTheTemporaryFilesAndEndsTheProgram) {
  Folder folder;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      io::remove_temporaries_on_signals();
      write_whole(folder.path / "kept.txt", "whole");
      io::AtomicFile first(folder.path / "first.bin");
      io::AtomicFile second(folder.path / "second.bin");
      first.write("partial");
      std::raise(signal_number);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
    EXPECT_EQ(contents(folder.path / "kept.txt"), "whole");
  }
}

}  // namespace
