// SPDX-License-Identifier: GPL-3.0-or-later
// Song text: what the compiler makes of it, the faults it names, and decompiled text that compiles back
// to the same bytes, for the default songs and for files written without the compiler.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "formats/song/aws_writer.h"
#include "formats/song/song_compiler.h"
#include "formats/song/song_decompiler.h"
#include "music/song_layout.h"

namespace formats {
namespace {

std::string read_text(const std::string& path) {
  // A file that cannot be opened gives an empty string and no error here; the caller notices only
  // through its checks on the compiled result.
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One line per diagnostic, under the fixed name song.txt whatever the source was, so expected
// faults can be spelled in full, as in "song.txt:7:7: ...". An empty result means there were no
// diagnostics.
std::string all_faults(const CompiledSong& song) {
  std::string out;
  for (const Diagnostic& d : song.diagnostics) out += describe("song.txt", d) + "\n";
  return out;
}

// Passes on the vector's own storage with its length narrowed to 32 bits, so keep the vector alive
// and do not resize it while the view is in use.
SongView view(const std::vector<uint8_t>& bytes) { return {bytes.data(), static_cast<uint32_t>(bytes.size())}; }

// Decompiles and compiles again: the bytes must come back as they were.
void expect_round_trip(const std::vector<uint8_t>& bytes, const std::string& what) {
  // The text is kept in a variable because both failure messages print it: a mismatch in bytes is
  // hard to place without the statements that produced them.
  const std::string text = decompile_song(view(bytes));
  const CompiledSong again = compile_song_text(text);
  // A fatal assertion leaves only this helper, not the test that called it. It keeps the bytes of
  // a failed compilation from being compared, but the caller goes on to its next song or length.
  ASSERT_TRUE(again.diagnostics.empty()) << what << "\n" << all_faults(again) << text;
  EXPECT_EQ(again.bytes, bytes) << what << "\n" << text;
}

// File names inside HDEMO_SONGS_DIR; each also labels the failures of its song.
constexpr const char* DEFAULT_SONGS[] = {"songtit.txt", "songloc1.txt", "songloc2.txt"};

TEST(SongText, DefaultSongsCompileAndComeBackFromTheirBytes) {
  for (const char* name : DEFAULT_SONGS) {
    const CompiledSong song = compile_song_text(read_text(std::string(HDEMO_SONGS_DIR) + "/" + name));
    ASSERT_TRUE(song.diagnostics.empty()) << name << "\n" << all_faults(song);
    // 16000 bytes is the size of the player's song buffer, the same limit that the compiler names
    // in its "file larger than the song buffer" fault.
    EXPECT_LE(song.bytes.size(), 16000u) << name;
    expect_round_trip(song.bytes, name);
  }
}

TEST(SongText, TheDocumentedExampleCompiles) {
  const std::string doc = read_text(HDEMO_SONG_FORMAT_DOC);
  // The example is the first block whose opening fence has a newline straight after its three
  // backticks. Adding 4 steps over those four characters, and the second search starts behind them
  // so that it finds the closing fence.
  const size_t start = doc.find("```\n") + 4;
  const CompiledSong song = compile_song_text(doc.substr(start, doc.find("```\n", start) - start));
  ASSERT_TRUE(song.diagnostics.empty()) << all_faults(song);
  const SongRows rows = walk_song_rows(view(song.bytes), 0);
  // Two positions with a loop position of 0 mean that the walk from row 0 plays two rows and then
  // comes back to the first.
  EXPECT_EQ(rows.positions.size(), 2u);
  EXPECT_EQ(rows.loop_position, 0);
  expect_round_trip(song.bytes, "the documented example");
}

// Files laid out by the writer, with every event type, every opcode and bytes the player never reads.
TEST(SongText, FilesWrittenWithoutTheCompilerComeBackByteForByte) {
  // The writer hands out the numbers that tie the parts together: a program's number goes into
  // notes, a pattern's into rows and a row's into songs. So programs are built first, then
  // patterns, then the order list.
  AwsWriter w;
  // Every opcode that continues, the loops going forward so that the chain ends, then the ones that
  // wait.
  const std::vector<Item> every_opcode = {skip(),
                                          command(7, 1, 2, 3),
                                          command(8),
                                          command(9),
                                          command(10),
                                          command(15),
                                          word_command(OP_LOOP, 7, 3),
                                          word_command(OP_LOOP_WHILE_HELD, 8, 2),
                                          key_on(),
                                          key_off(),
                                          note_frequency(2),
                                          operator_register(0x40, 0x21),
                                          channel_register(0xC0, 1),
                                          set_frequency(0x1234),
                                          write_register(0xBD, 0),
                                          wait_command(0x8000),
                                          hold(7),
                                          command(OP_WAIT, 5, 0, 0x99),
                                          stay()};
  // The two loops in this program stand at commands 6 and 7 and name 7 and 8 as their targets,
  // each the command right behind it. A command inserted before them shifts both, and the targets
  // must be raised to match.
  const uint8_t full = w.program(every_opcode);
  // Five programs of one command each, all with different opcodes. Each must count as a stay,
  // since a program whose last command is anything else is reported as running out of the file.
  const uint8_t stays[] = {w.program({command(OP_STAY_3, 1, 2, 3)}), w.program({command(11)}),
                           w.program({command(12, 0xAA)}), w.program({command(13)}), w.program({command(14)})};
  const uint8_t held = w.program({note_frequency(0xF4), key_on(), command(OP_HOLD, 0, 0x55, 0x66),
                                  loop_while_held(1, 0), key_off(), command(OP_STAY, 9, 9, 9)});
  // The program numbers above are used here, so every program is reached by a note. Items spelled
  // out as four bytes carry values that the helper functions would not produce, and they too must
  // survive.
  std::vector<Item> events = {note(0, full, 30),
                              {0x77, 0x13, held, 12},  // a note with bytes it does not read: channel 0x13 is 3
                              note_and_wait(2, stays[0], 40, 3),
                              {0, 0x01, stays[1], 0x85},
                              rest(),
                              rest(0x7F),
                              rest(0xC0),
                              rest(0xF1),
                              rest(0xF6),
                              rest(0xFE),
                              {1, 2, 3, 0xFF},
                              wait_event(9),
                              release(2),
                              {0, 0x23, 0, EVENT_RELEASE},
                              marker(3, 0x42),
                              {0, 0xFE, 0x10, EVENT_MARKER},
                              note(4, stays[2], 0),
                              note(5, stays[3], 63),
                              note(6, stays[4], 20),
                              pattern_end()};
  const uint8_t every_event = w.pattern(events);
  // The item of four 9s lies behind track_end, where playing does not get to, yet its bytes belong
  // to the file and have to come back.
  const uint8_t parked = w.pattern({note(7, held, 24), track_end(), {9, 9, 9, 9}});
  // Only two of the row's four tracks are given. The second pairs its pattern with 0xFE, a
  // transpose of -2 when read as a signed byte.
  w.song(0, w.row({{every_event}, {parked, 0xFE}}), 3);
  w.raw_row({0xEF, 0xFE, 0x00, 0x02, 0xAB, 0xCD, 1, 2});  // passed over
  // The third byte pair is silent but has a transpose of 0x33. Text that wrote just a silent track
  // would bring it back as 0, so this value must be kept on its own.
  w.raw_row({1, 5, AWS_SILENT_PATTERN, 0x33, every_event, 12, AWS_SILENT_PATTERN, 0, 255, 0, 255, 0, 255, 0, 255, 0});
  w.raw_row({0xEF, 0xFE, 0x00, 0x01, 0x00, 0x00, 0xDE, 0xAD});  // jump to 0, with bytes behind it
  // This row lies behind the jump to row 0, so only the start of song 5 leads to it. No jump
  // follows it; its one pattern closes with track_end, not pattern_end.
  w.song(5, w.row({{parked}}), 0);
  std::vector<uint8_t> bytes = w.bytes();
  // Fills the first 20 bytes with the letters A to T. As all differ, a byte that is dropped, moved
  // or zeroed shows up in the comparison.
  for (int i = 0; i < 20; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>('A' + i);  // never read
  bytes[0x18] = 0x5A;
  bytes[0x5A] = 0x77;                          // the start table's entry 32
  bytes[w.pattern_table() + 2 * 100] = 0x12;   // an entry no row names
  bytes.insert(bytes.end(), {0, 0, 0xC3, 0});  // trailing bytes
  // Unlike the assertion within expect_round_trip, this one ends the whole test, so the
  // overlapping file below is not tried once this one fails to compile.
  ASSERT_TRUE(compile_song_text(decompile_song(view(bytes))).diagnostics.empty());
  expect_round_trip(bytes, "every event and opcode");

  // Patterns and programs that share bytes: one pattern starting inside another, a program inside a
  // pattern's bytes.
  AwsWriter shared;
  const uint8_t program = shared.program({key_on(), stay()});
  const uint8_t outer = shared.pattern({note(1, program, 5), note(2, program, 7), pattern_end()});
  // The second row names pattern 1 although only one pattern was written; its table entry is
  // filled in by hand below.
  shared.song(0, shared.row({{outer}, {1}}), 1);
  shared.jump_row(0);
  std::vector<uint8_t> overlapping = shared.bytes();
  // Table entries are words with the low byte first, so the entry of pattern 0 is put together
  // from two bytes.
  const uint16_t outer_start =
      static_cast<uint16_t>(overlapping[shared.pattern_table()] | overlapping[shared.pattern_table() + 1] << 8);
  // Items take 4 bytes, so adding 4 skips the first note: pattern 1 starts at note(2, program, 7)
  // and shares that note and the pattern_end with pattern 0.
  put_word(overlapping, shared.pattern_table() + 2, static_cast<uint16_t>(outer_start + 4));
  expect_round_trip(overlapping, "patterns that share bytes");
}

// Too short to hold the order list, a file is written as its bytes, and comes back from them.
TEST(SongText, FilesShorterThanTheOrderListComeBackByteForByte) {
  // Starts at length 0, so the empty file is covered, and stops one byte short of AWS_ORDER_LIST.
  for (uint32_t length = 0; length < AWS_ORDER_LIST; ++length) {
    std::vector<uint8_t> zeros(length, 0), mixed(length);
    // Gives 11, 48, 85 and so on, wrapping at 256: byte 7 is 270 - 256 = 14. Since 37 is odd, no
    // value repeats within 256 bytes, so a misplaced byte cannot go unnoticed.
    for (uint32_t i = 0; i < length; ++i) mixed[i] = static_cast<uint8_t>(i * 37 + 11);
    expect_round_trip(zeros, std::to_string(length) + " zero bytes");
    expect_round_trip(mixed, std::to_string(length) + " bytes");
  }
}

TEST(SongText, WhatTheTextWritesIsWhatThePlayerReads) {
  const CompiledSong song = compile_song_text(R"(
const MELODY 2
song 0 start top tempo 5
song 3 start 1 tempo 0x10
instrument tone
  modulator multiplier 2 key-scale-level 1 level 40 attack 12 decay 3 sustain 5 release 7 waveform 1 tremolo
  carrier level 0 attack 15 decay 2 sustain 1 release 9 sustained vibrato key-scale-rate
  feedback 5
  connection additive
  length 6
  step 2 pitch -12 volume 4
end
program raw
start:
  set-frequency 0x1234
  loop start count 3
  stay
end
pattern tune
  repeat 2
    C#4 MELODY tone 3
  end
  chord 3 raw C-2 E-2 G-2
  Bb3 MELODY 1
  release 3 4
  marker 1 200
  pattern-end
end
order
top:
  tune tune+12 - tune-1
  skip
  jump top
end
)");
  ASSERT_TRUE(song.diagnostics.empty()) << all_faults(song);
  const SongView v = view(song.bytes);
  EXPECT_EQ(song_tempo(v, 0), 5);
  EXPECT_EQ(song_tempo(v, 3), 16);
  EXPECT_EQ(song_start_position(v, 3), 1);
  const OrderRow row = read_order_row(v, 0);
  // Fatal, because the entries compared next mean pattern and transpose only in an ordinary row.
  ASSERT_EQ(row.kind, OrderRowKind::ORDINARY);
  // Four pairs of pattern and transpose: tune is 0, 0; tune+12 is 0, 12; the dash is 255, 0; and
  // tune-1 is 0, 255, the -1 stored as a byte.
  EXPECT_EQ(std::vector<uint8_t>(row.entries, row.entries + 8), (std::vector<uint8_t>{0, 0, 0, 12, 255, 0, 0, 255}));
  EXPECT_EQ(read_order_row(v, 1).kind, OrderRowKind::SKIP);
  EXPECT_EQ(read_order_row(v, 2).kind, OrderRowKind::JUMP);
  EXPECT_EQ(read_order_row(v, 2).jump_target, 0);

  const uint16_t tune = *pattern_start(v, 0);
  // A note number is 12 times the octave plus the semitone, so C#4 is 4 * 12 + 1 = 49 and Bb3 is
  // 36 + 10 = 46. Three rows are stored as a wait of 2, the repeat is written out twice, and the
  // chord takes channels 3, 4 and 5 in turn.
  const std::vector<Item> expected_events = {note_and_wait(2, 0, 49, 2),
                                             note_and_wait(2, 0, 49, 2),
                                             note(3, 1, 24),
                                             note(4, 1, 28),
                                             note(5, 1, 31),
                                             note(2, 1, 46),
                                             release(3),
                                             release(4),
                                             marker(1, 200),
                                             pattern_end()};
  // Runs over the expected items, not the pattern's, so that a pattern that is too short fails at
  // the fatal check before its missing item is read.
  for (size_t i = 0; i < expected_events.size(); ++i) {
    const auto e = song_item(v, tune, static_cast<uint16_t>(i));
    ASSERT_TRUE(e);
    EXPECT_EQ((Item{(*e)[0], (*e)[1], (*e)[2], (*e)[3]}), expected_events[i]) << "event " << i;
  }
  const uint16_t raw = *program_start(v, 2);
  const std::vector<Item> expected_raw = {set_frequency(0x1234), loop(0, 3), stay()};
  for (size_t i = 0; i < expected_raw.size(); ++i) {
    const auto c = song_item(v, raw, static_cast<uint16_t>(i));
    EXPECT_EQ((Item{(*c)[0], (*c)[1], (*c)[2], (*c)[3]}), expected_raw[i]) << "command " << i;
  }
  // The instrument: the operators as set, then key-on, the step and the fixed length.
  const uint16_t tone = *program_start(v, 0);
  std::vector<Item> commands;
  // Ends when no item can be read, so a program without its stay gives a failed comparison, not an
  // endless loop.
  for (uint16_t i = 0; const auto c = song_item(v, tone, i); ++i) {
    commands.push_back({(*c)[0], (*c)[1], (*c)[2], (*c)[3]});
    // What follows the stay belongs to other parts of the file and would be read as further
    // commands.
    if ((*c)[3] == OP_STAY) break;
  }
  // Settings are packed into register bytes: key-scale-level 1 and level 40 give 0x40 + 0x28 =
  // 0x68, feedback 5 and additive give 5 * 2 + 1 = 0x0B. A wait of n takes n + 1 ticks, so the
  // wait of 1 leads to the step at tick 2 and the wait of 3 to the key-off at tick 6. Pitch -12 is
  // stored as 0xF4.
  const std::vector<Item> expected_tone = {note_frequency(0),
                                           key_off(),
                                           write_register(0x01, 0x20),
                                           operator_register(0x20, 0x82),
                                           operator_register(0x23, 0x71),
                                           operator_register(0x40, 0x68),
                                           operator_register(0x43, 0x00),
                                           operator_register(0x60, 0xC3),
                                           operator_register(0x63, 0xF2),
                                           operator_register(0x80, 0x57),
                                           operator_register(0x83, 0x19),
                                           operator_register(0xE0, 0x01),
                                           operator_register(0xE3, 0x00),
                                           channel_register(0xC0, 0x0B),
                                           key_on(),
                                           wait_command(1),
                                           note_frequency(0xF4),
                                           key_on(),
                                           operator_register(0x43, 0x04),
                                           wait_command(3),
                                           key_off(),
                                           stay()};
  EXPECT_EQ(commands, expected_tone);
}

// Each check of the compiler, and faults of the text itself, with the place and words they must give.
TEST(SongText, FaultsAreNamedByLineAndColumn) {
  const std::string song_head = "song 0 start 0 tempo 3\n";
  const std::string tone = "program p\n  key-on\n  stay\nend\n";
  // The fault is a part of the output, not all of it: it may leave out the place or the end of a
  // message.
  struct Case {
    const char* what;
    std::string text;
    const char* fault;
  };
  // Values sit right at a limit where they can: G-4 is 55, plus 5 for the row and 12 for the
  // program gives index 72; one byte at 0x3E80, which is 16000, makes a file of 16001; and a
  // length of 2 is refused because the step is already at tick 2.
  const Case cases[] = {
      {"channel above 8", song_head + tone + "pattern a\n  C-4 9 p\n  pattern-end\nend\norder\n  a\n  jump 0\nend\n",
       "song.txt:7:7: a channel must lie between 0 and 8, not 9"},
      {"channel above 8 in raw bytes",
       song_head + tone + "pattern a\n  bytes 0 9 0 0x20\n  pattern-end\nend\norder\n  a\n  jump 0\nend\n",
       "song.txt:7:3: channel 9 does not exist: the channels are 0 to 8"},
      {"note frequency past the table",
       song_head + "program p\n  note-frequency 12\n  key-on\n  stay\nend\n" +
           "pattern a\n  G-4 0 p\n  pattern-end\nend\norder\n  a+5\n  jump 0\nend\n",
       "song.txt:8:3: C-5 (transpose included) with note offset 12 of program 0 gives frequency index 72"},
      {"undefined opcode",
       song_head + "program p\n  bytes 0 0 0 23\nend\n" +
           "pattern a\n  C-4 0 p\n  pattern-end\nend\norder\n  a\n  jump 0\nend\n",
       "song.txt:3:3: opcode 23 is not defined: the opcodes are 0 to 22"},
      {"start row not written", "song 0 start 40 tempo 3\n" + tone,
       "song.txt:1:1: the song reaches order row 40, which the text does not write"},
      {"order list without an end", song_head + tone + "pattern a\n  pattern-end\nend\norder\n  a\nend\n",
       "song.txt:10:3: the song reaches order row 1, which the text does not write"},
      {"pattern table entry outside the file",
       song_head + "pattern-table at 0x3000\n" + tone + "order\n  7\n  jump 0\nend\n",
       "song.txt:8:3: pattern 7 has no table entry inside the file"},
      {"program running out of the file",
       song_head + "pattern a\n  C-4 0 p\n  pattern-end\nend\nprogram p\n  key-on\nend\norder\n  a\n  jump 0\nend\n",
       "song.txt:7:3: program 0 runs out of the file: its last command must be a stay"},
      {"file larger than the song buffer", song_head + tone + "data at 0x3E80\n  01\nend\n",
       "song.txt:7:3: the file is 16001 bytes, more than the 16000 of the player's song buffer"},
      {"endless loop",
       song_head + "program p\ntop:\n  skip\n  loop top count 0\n  stay\nend\n" +
           "pattern a\n  C-4 0 p\n  pattern-end\nend\norder\n  a\n  jump 0\nend\n",
       "song.txt:5:3: program 0 can run round its commands for ever without yielding"},
      {"endless loop through a shared counter",
       song_head + "program p\ntop:\n  skip\n  loop top count 2\n  loop top count 3\n  stay\nend\n" +
           "pattern a\n  C-4 0 p\n  pattern-end\nend\norder\n  a\n  jump 0\nend\n",
       "program 0 can run round its commands for ever without yielding"},
      {"jump chain without an ordinary row",
       song_head + tone + "pattern a\n  pattern-end\nend\norder\n  a\nloop:\n  jump back\nback:\n  jump loop\nend\n",
       "song.txt:12:3: the jump rows from order row 1 go round without reaching an ordinary row"},
      {"pattern without an end", song_head + tone + "pattern a\n  C-4 0 p\nend\norder\n  a\n  jump 0\nend\n",
       "song.txt:6:9: pattern \"a\" has no pattern-end or track-end"},
      {"unknown statement", song_head + "tune a\n", "song.txt:2:1: \"tune\" is not a statement"},
      {"not a note", song_head + tone + "pattern a\n  H-4 0 p\n  pattern-end\nend\n",
       "song.txt:7:3: \"H-4\" is not an event"},
      {"note too high for an event", song_head + tone + "pattern a\n  E-5 0 p\n  pattern-end\nend\n",
       "song.txt:7:3: note E-5 is above D#5, the highest an event holds"},
      {"missing end", song_head + "pattern a\n  pattern-end\n", "song.txt:2:1: \"pattern\" has no \"end\""},
      {"repeats inside repeats past the song buffer",
       song_head + "pattern a\n  repeat 1024\n  repeat 1024\n  rest\n  end\n  end\n  pattern-end\nend\n",
       "song.txt:3:3: the repeats make more than 4000 events or rows, more than the 16000 bytes"},
      {"unknown program", song_head + "pattern a\n  C-4 0 flute\n  pattern-end\nend\norder\n  a\n  jump 0\nend\n",
       "song.txt:3:9: there is no program named \"flute\""},
      {"unknown pattern", song_head + "order\n  intro\nend\n", "song.txt:3:3: there is no pattern named \"intro\""},
      {"unknown label", "song 0 start begin tempo 3\n", "song.txt:1:14: there is no order label \"begin\""},
      {"pattern defined twice", song_head + "pattern a\n  pattern-end\nend\npattern a\n  pattern-end\nend\n",
       "song.txt:5:9: pattern \"a\" is defined twice"},
      {"bad number", "song 0 start 0 tempo fast\n", "song.txt:1:22: a tempo must be a number, not \"fast\""},
      {"rows out of range", song_head + tone + "pattern a\n  C-4 0 p 300\n  pattern-end\nend\n",
       "song.txt:7:11: a count of rows must lie between 1 and 256, not 300"},
      {"label given twice", song_head + "program p\nx:\nx:\n  stay\nend\n", "song.txt:4:1: label \"x\" is given twice"},
      {"byte given twice", song_head + tone + "data at 0x14\n  01\nend\n",
       "song.txt:7:3: byte 0x0014 is given twice: as 1 here and as"},
      {"no song", tone, "song.txt:1:1: the text defines no song"},
      {"operator setting unknown", song_head + "instrument i\n  carrier loudness 3\nend\n",
       "song.txt:3:11: \"loudness\" is not an operator setting"},
      {"length within the steps", song_head + "instrument i\n  length 2\n  step 2 pitch 1\nend\n",
       "song.txt:2:1: the instrument's length must be longer than its steps (2 ticks)"},
  };
  for (const Case& c : cases) {
    const std::string faults = all_faults(compile_song_text(c.text));
    // Further faults in the same text are allowed, so a case does not have to be correct in every
    // other respect.
    EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ": got\n" << faults;
  }
}

TEST(SongText, AnEmptyRepeatWritesNoRows) {
  // Empty repeats stand both before and after the only pattern row. If either wrote a row, the
  // jump would no longer be row 1.
  const CompiledSong song = compile_song_text(
      "song 0 start 0 tempo 3\npattern a\n  pattern-end\nend\n"
      "order\n  repeat 2\n  end\n  a\n  repeat 3\n  end\n  jump 0\nend\n");
  ASSERT_TRUE(song.diagnostics.empty()) << all_faults(song);
  const SongView v = view(song.bytes);
  EXPECT_EQ(read_order_row(v, 0).kind, OrderRowKind::ORDINARY);
  EXPECT_EQ(read_order_row(v, 1).kind, OrderRowKind::JUMP);
}

TEST(SongText, EveryFaultOfARunIsNamed) {
  const CompiledSong song = compile_song_text(
      "song 0 start 0 tempo x\npattern a\n  C-4 12 p\n  bogus\n  pattern-end\nend\norder\n  a b\n  jump 0\nend\n");
  const std::string faults = all_faults(song);
  // Only places are compared, so messages can be reworded freely, but moving any text in the song
  // above changes them.
  for (const char* fault : {"song.txt:1:22:", "song.txt:3:7:", "song.txt:4:3:", "song.txt:8:5:"}) {
    EXPECT_NE(faults.find(fault), std::string::npos) << fault << "\n" << faults;
  }
}

}  // namespace
}  // namespace formats
