// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/song_decompiler.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "formats/song/opcode_names.h"
#include "formats/song/program_walk.h"
#include "formats/song/song_checks.h"
#include "formats/song/song_compiler.h"
#include "formats/song/song_text_parser.h"
#include "music/opl.h"
#include "pc/little_endian.h"

namespace formats {
namespace {

// Writes a song's bytes as text and proves the result by compiling it again. header prints the
// songs and walks their rows, which collects the pattern numbers; printing the patterns collects
// the program numbers, so the three stages must run in that order. Each printed line marks the
// bytes it gives in covered_, and data(), which has to come last, writes the unmarked bytes that
// are not 0. If the text is too repetitive or does not compile back to the same bytes, the
// patterns and programs are written as data instead.
constexpr size_t DATA_BYTES_PER_LINE = 16;
constexpr size_t DATA_GAP = 4;  // zeros inside a run of data that are written along rather than split at

// The result is cut at 159 characters, so it is meant for single short lines; longer text is
// joined from several calls.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

std::string raw_line(const uint8_t* b) { return format("bytes 0x%02X 0x%02X 0x%02X 0x%02X", b[0], b[1], b[2], b[3]); }

class Decompiler {
 public:
  explicit Decompiler(SongView song) : song_(song), covered_(song.length, false) {}

  std::string run() {
    out_ = format("; %u bytes of AWS song, as hdemo-tool song decompile reads them.\nlength %u\n", song_.length,
                  song_.length);
    // Zeros left out of the data come back through the length line, which makes the compiler pad
    // the file.
    if (song_.length < AWS_ORDER_LIST) return out_ + data();
    header();
    order();
    // Kept from before the first pattern, so the fallback can drop the pattern and program lines
    // along with their marks.
    const std::string songs_and_rows = out_;
    const std::vector<bool> songs_and_rows_covered = covered_;
    // event() adds to programs_ during this loop, so the programs can only be written after it.
    for (uint8_t p : patterns_) pattern(p);
    for (uint8_t p : programs_) program(p);
    const std::string text = out_ + data();
    // Patterns that start inside one another give the same bytes again in each; past a few times the
    // song's length the lines are mostly repeats (and take long to compile), so the song goes as data.
    if (lines_cover_ <= REPEATS_ALLOWED * song_.length && compiles_back(text)) return text;
    // Should patterns and programs share bytes in a way their lines cannot give, they go as plain data.
    covered_ = songs_and_rows_covered;
    // The rows still name their patterns by number, which compiles without pattern blocks, and the
    // data carries the tables and items. If this does not compile back either, the fuller text is
    // returned.
    const std::string plain = songs_and_rows + data();
    return compiles_back(plain) ? plain : text;
  }

 private:
  // Marks the bytes a line gives, bit i of `mask` for the byte at offset + i. With 0xB, bytes 0, 1
  // and 3 are marked, and byte 2 goes out as data if it is not 0. lines_cover_ also counts bytes
  // marked before, which is how repeats show.
  void cover(uint16_t offset, uint8_t mask, unsigned count = 4) {
    for (unsigned i = 0; i < count; ++i) {
      const auto at = static_cast<uint16_t>(offset + i);
      if ((mask & (1 << i)) && at < song_.length) {
        covered_[at] = true;
        ++lines_cover_;
      }
    }
  }
  uint16_t word(uint16_t at) { return song_word(song_, at).value_or(0); }

  void header() {
    out_ += format("pattern-table at 0x%04X\nprogram-table at 0x%04X\n", word(AWS_PATTERN_TABLE_WORD),
                   word(AWS_PROGRAM_TABLE_WORD));
    cover(AWS_PROGRAM_TABLE_WORD, 0xF);
    // Song 0 always; the others when their table entries hold something and make a sound song, so that
    // table bytes the player never reads stay data.
    std::vector<uint8_t> filled;
    // An entry with start and tempo both 0 is taken as empty. Song 0 is left out here because it
    // is added below whatever it holds.
    for (int s = 1; s < AWS_SONGS; ++s) {
      if (start_of(s) != 0 || tempo_of(s) != 0) filled.push_back(static_cast<uint8_t>(s));
    }
    std::vector<uint8_t> songs = {0};
    for (uint8_t s : sound_songs(song_, filled)) songs.push_back(s);
    for (uint8_t s : songs) {
      out_ += format("song %d start %u tempo %u\n", s, start_of(s), tempo_of(s));
      cover(static_cast<uint16_t>(AWS_START_TABLE + 2 * s), 0x3, 2);
      cover(static_cast<uint16_t>(AWS_TEMPO_TABLE + 2 * s), 0x3, 2);
      // Adds this song's rows and patterns to the sets that order() and run() work through
      // afterwards.
      walk(start_of(s));
    }
  }
  uint16_t start_of(int song) { return word(static_cast<uint16_t>(AWS_START_TABLE + 2 * song)); }
  uint16_t tempo_of(int song) { return word(static_cast<uint16_t>(AWS_TEMPO_TABLE + 2 * song)); }

  // The rows song playing from `start` reaches, as the sequencer steps through them.
  void walk(uint16_t position) {
    std::set<uint16_t> seen;
    // Ends at the first row met twice, which is how a looping song stops. Position 65535 steps on
    // to 0, and this test ends that too.
    while (seen.insert(position).second) {
      const OrderRow row = read_order_row(song_, position);
      if (row.kind == OrderRowKind::OUTSIDE) return;
      rows_.insert(position);
      if (row.kind == OrderRowKind::JUMP) {
        position = row.jump_target;
        continue;
      }
      if (row.kind == OrderRowKind::ORDINARY) {
        for (int t = 0; t < AWS_TRACKS; ++t) {
          if (row.entries[2 * t] != AWS_SILENT_PATTERN) patterns_.insert(row.entries[2 * t]);
        }
      }
      position = static_cast<uint16_t>(position + 1);
    }
  }

  void order() {
    if (rows_.empty()) return;
    out_ += "\norder\n";
    // The position a row gets when no `at` comes before it. It is wider than 16 bits so that the
    // row after 65535 is 65536 and not 0. Rows 0, 1 and 5 need `at` only before the last.
    uint32_t next = 0;
    for (uint16_t position : rows_) {
      const OrderRow row = read_order_row(song_, position);
      if (position != next) out_ += format("  at %u\n", position);
      next = position + 1u;
      const auto at = static_cast<uint16_t>(AWS_ORDER_LIST + AWS_ORDER_ROW_BYTES * position);
      if (row.kind == OrderRowKind::SKIP) {
        const uint8_t* b = song_bytes(song_, at, 4);
        out_ += format("  skip 0x%02X 0x%02X\n", b[2], b[3]);
        cover(at, 0xF);
        continue;
      }
      if (row.kind == OrderRowKind::JUMP) {
        out_ += format("  jump %u\n", row.jump_target);
        cover(at, 0xF);
        cover(static_cast<uint16_t>(at + 4), 0x3, 2);
        continue;
      }
      std::string line = " ";
      // The last track with a pattern. Silent tracks behind it are left off the line, while one
      // before it is written as a dash to hold its column.
      int last = -1;
      for (int t = 0; t < AWS_TRACKS; ++t) {
        if (row.entries[2 * t] != AWS_SILENT_PATTERN) last = t;
      }
      for (int t = 0; t < AWS_TRACKS; ++t) {
        const uint8_t pattern = row.entries[2 * t];
        const auto transpose = static_cast<int8_t>(row.entries[2 * t + 1]);
        // Comes before the test that leaves tracks off, so their bytes are marked as well. A
        // silent track's transpose byte is not marked and goes out as data if it is not 0.
        cover(static_cast<uint16_t>(at + 2 * t), pattern == AWS_SILENT_PATTERN ? 0x1 : 0x3, 2);
        if (t > last) continue;
        if (pattern == AWS_SILENT_PATTERN) {
          line += " -";
        } else {
          // The transpose is signed and joined to the pattern: pattern 12 with byte 0xFD gives
          // 12-3. A transpose of 0 is left out.
          line += transpose ? format(" %u%+d", pattern, transpose) : format(" %u", pattern);
        }
      }
      out_ += line + "\n";
    }
    out_ += "end\n";
  }

  void pattern(uint8_t number) {
    const std::optional<uint16_t> start = pattern_start(song_, static_cast<uint16_t>(2 * number));
    // Without a table entry inside the file nothing is written or marked, and whatever bytes there
    // are stay with data().
    if (!start) return;
    out_ += format("\npattern %u at 0x%04X\n", number, *start);
    cover(static_cast<uint16_t>(word(AWS_PATTERN_TABLE_WORD) + 2 * number), 0x3, 2);
    for (uint32_t i = 0; i < AWS_EVENT_WALK_LIMIT; ++i) {
      const auto at = static_cast<uint16_t>(*start + AWS_EVENT_BYTES * i);
      const uint8_t* e = song_bytes(song_, at, AWS_EVENT_BYTES);
      // A pattern cut off here or by the walk limit has no end event. The compiler reports that,
      // so run() falls back to plain data.
      if (!e) break;
      out_ += "  " + event(e, at) + "\n";
      if (e[3] == EVENT_PATTERN_END || e[3] == EVENT_TRACK_END) break;
    }
    out_ += "end\n";
  }

  // Returns one event as text, marks the bytes that text gives and notes the program a note
  // starts. Values the named forms cannot express, such as a channel of OPL_CHANNELS or more, end
  // in the raw line, which gives all four bytes.
  std::string event(const uint8_t* e, uint16_t at) {
    const uint8_t type = e[3];
    if (is_note_event(type) && e[1] < OPL_CHANNELS) {
      programs_.insert(e[2]);
      const bool waits = event_kind(type) == EventKind::NOTE_THEN_WAIT;
      cover(at, waits ? 0xF : 0xE);
      std::string line = format("%s %u %u", note_name(event_note(type)).c_str(), e[1], e[2]);
      // Waits are stored one less than written: byte 3 prints as 4.
      return waits ? line + format(" %u", e[0] + 1u) : line;
    }
    if (is_note_event(type)) programs_.insert(e[2]);
    if (type == EVENT_PATTERN_END || type == EVENT_TRACK_END) {
      cover(at, 0x8);
      return type == EVENT_PATTERN_END ? "pattern-end" : "track-end";
    }
    if (is_rest_event(type)) {
      cover(at, 0x8);
      return type == 0x40 ? std::string("rest") : format("rest 0x%02X", type);
    }
    if (type == EVENT_WAIT) {
      cover(at, 0xC);
      return format("wait %u", e[2] + 1u);
    }
    if (type == EVENT_RELEASE && e[1] < OPL_CHANNELS) {
      cover(at, 0xA);
      return format("release %u", e[1]);
    }
    if (type == EVENT_MARKER && e[1] < 4) {
      cover(at, 0xE);
      return format("marker %u %u", e[1], e[2]);
    }
    cover(at, 0xF);
    return raw_line(e);
  }

  void program(uint8_t number) {
    const std::optional<uint16_t> start = program_start(song_, static_cast<uint16_t>(2 * number));
    if (!start) return;
    // Every command that can run, and the ones between them.
    std::set<uint16_t> reachable;
    for (const ReachedCommand& command : reachable_commands(song_, *start)) {
      // Indexes without bytes behind them cannot be written as commands.
      if (command.bytes) reachable.insert(command.index);
    }
    out_ += format("\nprogram %u at 0x%04X\n", number, *start);
    cover(static_cast<uint16_t>(word(AWS_PROGRAM_TABLE_WORD) + 2 * number), 0x3, 2);
    // Loop targets count commands from the program's start, so leaving out an unreached command
    // would shift those after it. If 0, 1 and 5 are reachable, 0 to 5 are all written.
    const uint16_t last = reachable.empty() ? 0 : *reachable.rbegin();
    for (uint32_t i = 0; i <= last && !reachable.empty(); ++i) {
      const auto at = static_cast<uint16_t>(*start + AWS_COMMAND_BYTES * i);
      const uint8_t* c = song_bytes(song_, at, 4);
      if (!c) break;
      out_ += "  " + command(c, at) + "\n";
    }
    out_ += "end\n";
  }

  // Each mask matches the operands printed, so a byte the command's words do not show is left to
  // data() instead of being lost.
  std::string command(const uint8_t* c, uint16_t at) {
    const unsigned w = pc::read_u16(c);
    const std::string name(opcode_name(c[3]));
    switch (c[3]) {
      case OP_STAY:
      case OP_SKIP_4:
      case OP_KEY_ON:
      case OP_KEY_OFF:
        cover(at, 0x8);
        return name;
      case OP_WAIT:
      case OP_SET_FREQUENCY:
        cover(at, 0xB);
        return format("%s %u", name.c_str(), w);
      case OP_HOLD:
        cover(at, 0x9);
        return format("%s %u", name.c_str(), c[0]);
      case OP_LOOP:
      case OP_LOOP_WHILE_HELD:
        cover(at, 0xF);
        return format("%s %u count %u", name.c_str(), w, c[2]);
      case OP_NOTE_FREQUENCY:
        cover(at, 0x9);
        return format("%s %d", name.c_str(), static_cast<int8_t>(c[0]));
      case OP_OPERATOR_REGISTER:
      case OP_CHANNEL_REGISTER:
      case OP_REGISTER:
        cover(at, 0xB);
        return format("%s 0x%02X 0x%02X", name.c_str(), c[0], c[1]);
      default:
        cover(at, 0xF);
        return raw_line(c);
    }
  }

  // The bytes no line above gives and that are not 0, in runs.
  std::string data() {
    std::string text;
    for (size_t at = 0; at < song_.length;) {
      // Zeros no line gives need no data, since the compiler fills gaps with 0.
      if (covered_[at] || song_.bytes[at] == 0) {
        ++at;
        continue;
      }
      size_t end = at + 1;
      // Up to four zeros in a row stay inside a run and a fifth ends it. The zeros at its end are
      // then trimmed, which stops at the latest at the run's first byte, as that is not 0.
      for (size_t gap = 0; end < song_.length && !covered_[end] && gap <= DATA_GAP; ++end) {
        gap = song_.bytes[end] == 0 ? gap + 1 : 0;
      }
      while (song_.bytes[end - 1] == 0) --end;
      text += format("\ndata at 0x%04zX", at);
      for (size_t i = at; i < end; ++i) {
        text += (i - at) % DATA_BYTES_PER_LINE ? " " : "\n ";
        text += format("%02X", song_.bytes[i]);
      }
      text += "\nend\n";
      at = end;
    }
    return text;
  }

  bool compiles_back(const std::string& text) const {
    const CompiledSong compiled = compile_song_text(text);
    // Given both ends of both ranges, std::equal returns false when the lengths differ and reads
    // past neither.
    return compiled.diagnostics.empty() &&
           std::equal(compiled.bytes.begin(), compiled.bytes.end(), song_.bytes, song_.bytes + song_.length) &&
           compiled.bytes.size() == song_.length;
  }

  static constexpr uint64_t REPEATS_ALLOWED = 4;

  SongView song_;
  std::vector<bool> covered_;
  uint64_t lines_cover_ = 0;  // bytes the lines so far stand for, counted once for each line
  std::string out_;
  // Filled by walk() for all songs together. As with the two sets below, each number is kept once
  // and comes out in ascending order.
  std::set<uint16_t> rows_;
  std::set<uint8_t> patterns_;
  std::set<uint8_t> programs_;
};

}  // namespace

std::string decompile_song(SongView song) { return Decompiler(song).run(); }

}  // namespace formats
