// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "host/key_names.h"
#include "host/key_schedule.h"

namespace {

// Checks how key names become keystrokes and how a schedule of KEY@SECONDS entries becomes a list
// of keys with virtual times. A keystroke counts as equal when both its ASCII code and its scan
// code agree, since extended keys share the ASCII code 0 and differ only in the scan code.
bool same(pc::KeyStroke a, pc::KeyStroke b) { return a.ascii == b.ascii && a.scan == b.scan; }

TEST(KeyNames, NamedCharacterAndExtendedKeys) {
  struct Case {
    const char* name;
    pc::KeyStroke key;
  };
  // Names of keys match in any case, but a single character stands for itself: x and X share a
  // scan code and differ in ASCII. The comma needs a name because it separates schedule entries.
  const Case cases[] = {
      {"esc", {27, 0x01}}, {"ENTER", {13, 0x1C}}, {"space", {' ', 0x39}}, {"f1", {0, 0x3B}},
      {"F10", {0, 0x44}},  {"up", {0, 0x48}},     {"right", {0, 0x4D}},   {"x", {'x', 0x2D}},
      {"X", {'X', 0x2D}},  {"1", {'1', 0x02}},    {"/", {'/', 0x35}},     {"comma", {',', 0x33}},
  };
  for (const Case& c : cases) {
    std::optional<pc::KeyStroke> key = host::key_from_name(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_TRUE(same(*key, c.key)) << c.name;
  }
  for (const char* unknown : {"", "f11", "escape!", "\x01"}) EXPECT_FALSE(host::key_from_name(unknown)) << unknown;
}

TEST(KeySchedule, ReadsKeysAtSecondsOfVirtualTime) {
  // In "@@0" the first @ is the key and the second the separator. The list keeps the order
  // written: esc at 95.5 s stays ahead of enter at 10 s.
  std::vector<host::ScheduledKey> keys = host::parse_key_schedule("esc@95.5,enter@10,x@11,@@0,f1@0.25");
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0].at, pc::units_from_seconds(95.5));
  EXPECT_TRUE(same(keys[0].key, pc::KEY_ESC));
  EXPECT_TRUE(same(keys[1].key, pc::KEY_ENTER));
  EXPECT_EQ(keys[3].key.ascii, '@');
  EXPECT_EQ(keys[3].at, 0);
  EXPECT_TRUE(same(keys[4].key, {0, 0x3B}));
}

TEST(KeySchedule, RejectsABadEntryByName) {
  // "esc@1," fails for the empty entry after its comma.
  for (const char* schedule : {"", "esc", "esc@", "esc@-1", "esc@1s", "esc@inf", "nokey@1", "esc@1,", "esc@1e9"}) {
    try {
      host::parse_key_schedule(schedule);
      ADD_FAILURE() << schedule << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("bad key schedule entry"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
