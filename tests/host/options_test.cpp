// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/options.h"
#include "scratch_folder.h"

namespace {

using host::Options;
using host::parse_options;
using Arguments = std::vector<std::string>;

// Feeds argument lists to parse_options and checks the Options that come back, or the text of the
// UsageError thrown for a bad line. Values may follow an option as the next argument or after an
// equals sign, and both forms are mixed here. Lists given in several pieces are joined, and
// options left out keep their defaults or stay empty.
TEST(Options, ReadsEveryOptionInBothSpellings) {
  Options o = parse_options({"--headless", "--fullscreen", "--scale", "4", "--speed=2.5", "--frames", "out",
                             "--every=70", "--at", "300,10,10", "--changed", "--keys", "esc@95.5,enter@10",
                             "--keys=x@11", "--passes", "2", "--duration=12.5", "show.dat"});
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scale, 4);
  EXPECT_DOUBLE_EQ(o.speed, 2.5);
  EXPECT_EQ(o.frames_dir, std::filesystem::path("out"));
  EXPECT_EQ(o.frames.every, 70u);
  // Retrace numbers come out sorted and without repeats: 300,10,10 gives 10 and 300.
  EXPECT_EQ(o.frames.at, (std::vector<uint64_t>{10, 300}));
  EXPECT_TRUE(o.frames.changed);
  // The second --keys adds to the first, two entries and then one, so x is at index 2.
  ASSERT_EQ(o.keys.size(), 3u);
  EXPECT_EQ(o.keys[2].key.ascii, 'x');
  EXPECT_EQ(o.passes, 2);
  EXPECT_EQ(o.duration, pc::units_from_seconds(12.5));
  EXPECT_EQ(o.archive, std::filesystem::path("show.dat"));
}

// --at given twice adds up, and @FILE reads numbers separated by commas, spaces and line ends.
TEST(Options, RetraceListsAddUpAndComeFromAFile) {
  ScratchFolder scratch;
  const std::filesystem::path list = scratch.path() / "retraces.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // parser opens the file.
  std::ofstream(list) << "70\n140, 210\n\n  7\n";
  Options o = parse_options({"--frames", "d", "--at", "300,10", "--at", "@" + list.string(), "--at=10"});
  // 10 is given twice on the command line and appears once; the file's blank line and indented 7
  // do no harm.
  EXPECT_EQ(o.frames.at, (std::vector<uint64_t>{7, 10, 70, 140, 210, 300}));
  // Opening the file again empties it, so the -1 alone is at fault.
  std::ofstream(list) << "70\n-1\n";
  EXPECT_THROW(parse_options({"--frames", "d", "--at", "@" + list.string()}), host::UsageError);
  // /dev/zero opens but never ends, so it has to be refused rather than read to its end. The
  // message names the file without the leading @, hence substr(1).
  for (const std::string& missing : {"@" + (scratch.path() / "none.txt").string(), std::string("@/dev/zero")}) {
    try {
      parse_options({"--frames", "d", "--at", missing});
      ADD_FAILURE() << missing << " was read";
    } catch (const host::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find("cannot read the retraces of '" + missing.substr(1) + "'"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(Options, DefaultsRunTheShowInAWindowUntilEsc) {
  Options o = parse_options({});
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.speed, 1.0);
  EXPECT_EQ(o.passes, 0);
  // These stay unset rather than zero or empty, so a host can tell that nothing was asked for.
  EXPECT_FALSE(o.duration);
  EXPECT_FALSE(o.archive);
  EXPECT_FALSE(o.frames_dir);
}

TEST(Options, ADoubleDashEndsTheOptions) {
  // Without the bare double dash this name would be refused as an unknown option.
  EXPECT_EQ(parse_options({"--", "--odd-name.dat"}).archive, std::filesystem::path("--odd-name.dat"));
}

TEST(Options, RejectsBadCommandLinesWithAMessageNamingTheFault) {
  struct Case {
    Arguments arguments;
    std::string message_part;
  };
  // The --every and --at cases also give --frames, so that the bad value is what gets refused and
  // not the missing folder. Retraces count from 1, which makes --at 0 an error. Where only the
  // option's name is listed, the rest of the wording is free to change.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 10"},
      {{"--scale", "3x"}, "not '3x'"},
      {{"--speed", "0"}, "--speed needs a number from 0.01 up"},
      {{"--speed", "nan"}, "--speed"},
      // Slower still, the cost of one screen of work would overflow the machine's clock.
      {{"--speed", "1e-300"}, "--speed needs a number from 0.01 up"},
      {{"--every", "0", "--frames", "d"}, "--every"},
      {{"--at", "5,,6", "--frames", "d"}, "--at"},
      {{"--at", "0", "--frames", "d"}, "--at"},
      {{"--passes", "-1"}, "--passes"},
      {{"--duration", "-3"}, "--duration"},
      {{"--duration", "1e30"}, "--duration"},
      {{"--keys", "esc"}, "expected KEY@SECONDS"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--every", "70"}, "need --frames DIR"},
      {{"a.dat", "b.dat"}, "only one archive"},
      {{"--look", "blurry"}, "--look needs sharp, smooth or scanlines, not 'blurry'"},
      {{"--look", "sharp", "--headless"}, "--look is for the window, not --headless"},
  };
  for (const Case& c : cases) {
    try {
      parse_options(c.arguments);
      ADD_FAILURE() << c.arguments[0] << " was accepted";
    } catch (const host::UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos) << e.what();
    }
  }
}

TEST(Options, LookNamesEachWayToScaleTheWindow) {
  EXPECT_FALSE(parse_options({}).look);
  // Going through LOOKS ties the parser to look_name: a look added to the list must be accepted
  // under the name it prints.
  for (host::Look look : host::LOOKS)
    EXPECT_EQ(parse_options({"--look", host::look_name(look)}).look, look) << host::look_name(look);
  EXPECT_STREQ(host::look_name(host::Look::SCANLINES), "scanlines");
}

TEST(Options, HelpListsEveryOption) {
  // F9 is a key and not an option, but the help has to mention it too.
  std::string help = host::usage_text();
  for (const char* option : {"--help", "--version", "--fullscreen", "--scale", "--speed", "--headless", "--frames",
                             "--every", "--at", "--changed", "--keys", "--passes", "--duration", "--look", "F9"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
