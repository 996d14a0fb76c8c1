// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/song_listing.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

#include "formats/song/opcode_names.h"
#include "music/song_layout.h"
#include "pc/little_endian.h"

namespace formats {
namespace {

// Prints songs for reading, as a table of songs or as a full dump. songs_of decides which entries
// of the song tables count, and song_numbers, song_info and song_dump all build on it, so they
// agree on the songs. The dump works downwards: the songs give the rows, the printed rows give the
// patterns, and the printed events give the programs, so each stage has to finish before the next
// begins. Bytes outside the file are reported in the listing and end only the part being printed.
constexpr double MUSIC_TICKS_PER_SECOND = 1'193'182.0 / 21'845.0;
// Listings stop a pattern or program that has not ended after this many items.
constexpr uint16_t MAX_ITEMS = 256;

// Cuts what it formats at 159 characters; fixed text is appended to `out` directly.
template <typename... Args>
void print(std::string& out, const char* format, Args... args) {
  char line[160];
  std::snprintf(line, sizeof line, format, args...);
  out += line;
}

struct SongEntry {
  uint8_t number;
  uint16_t start;
  uint16_t tempo;
  SongRows rows;
};

std::vector<SongEntry> songs_of(SongView song) {
  std::vector<SongEntry> songs;
  for (int s = 0; s < AWS_SONGS; ++s) {
    const auto number = static_cast<uint8_t>(s);
    const auto start = song_start_position(song, number);
    const auto tempo = song_tempo(song, number);
    // The song tables run off the end of the file here, so the remaining entries are not tried.
    if (!start || !tempo) break;
    // A later entry with start and tempo both 0 is an unused slot, but song 0 is kept even then.
    if (s > 0 && *start == 0 && *tempo == 0) continue;
    songs.push_back({number, *start, *tempo, walk_song_rows(song, number)});
  }
  return songs;
}

// The countdown is a signed 16-bit number decremented in 16 bits: from 0x8000 (-32768) it wraps to
// 32767 and runs out 32,769 ticks later; from 0x8001 to 0xFFFF it is below zero on the next tick.
unsigned wait_ticks(unsigned word) {
  // The wait ends when the count drops below zero, one tick more than the number itself: 0 waits 1
  // tick, 5 waits 6 and 0x7FFF waits 32,768.
  if (word < 0x8000) return word + 1;
  return word == 0x8000 ? 32769u : 1u;
}

// Opcodes without a word of their own are listed by what they act as.
std::string_view listed_name(uint8_t opcode) {
  if (const std::string_view name = opcode_name(opcode); !name.empty()) return name;
  if (is_stay_opcode(opcode)) return "stay";
  // Below OPCODE_COUNT an opcode with no name that does not act as stay is passed over by the
  // player; from there on it is undefined.
  return opcode < OPCODE_COUNT ? "skip" : "undefined";
}

void print_command(std::string& out, uint16_t index, const std::array<uint8_t, 4>& c) {
  const unsigned word = pc::read_u16(c.data());
  // The name is copied to a string because %s needs a terminating zero, which a string_view does
  // not promise.
  print(out, "    %3u  %-17s", index, std::string(listed_name(c[3])).c_str());
  switch (c[3]) {
    case OP_WAIT:
      print(out, " %u ticks\n", wait_ticks(word));
      break;
    case OP_HOLD:
      print(out, " count %u\n", c[0]);
      break;
    case OP_LOOP:
    case OP_LOOP_WHILE_HELD:
      print(out, " to %u, count %u\n", word, c[2]);
      break;
    case OP_NOTE_FREQUENCY:
      // The byte is signed: 0xFB prints as -5.
      print(out, " note %+d\n", static_cast<int8_t>(c[0]));
      break;
    case OP_OPERATOR_REGISTER:
      // The offset stays symbolic, because a program is listed on its own, without a channel to
      // work it out from.
      print(out, " 0x%02X+op = 0x%02X\n", c[0], c[1]);
      break;
    case OP_CHANNEL_REGISTER:
      print(out, " 0x%02X+ch = 0x%02X\n", c[0], c[1]);
      break;
    case OP_SET_FREQUENCY:
      print(out, " 0x%04X\n", word);
      break;
    case OP_REGISTER:
      print(out, " 0x%02X = 0x%02X\n", c[0], c[1]);
      break;
    default:
      print(out, " (%02X %02X %02X %02X)\n", c[0], c[1], c[2], c[3]);
      break;
  }
}

// Prints one event; returns the program it starts, if any.
std::optional<uint8_t> print_event(std::string& out, uint16_t index, const std::array<uint8_t, 4>& e) {
  const uint8_t type = e[3];
  print(out, "    %3u  ", index);
  if (is_note_event(type)) {
    // Only the low four bits of the channel byte are shown, so 0x13 is listed as channel 3.
    print(out, "note %-2u channel %u program %u", event_note(type), e[1] & 0x0F, e[2]);
    if (event_kind(type) == EventKind::NOTE_THEN_WAIT) print(out, ", then wait %u rows", e[0] + 1);
    out += "\n";
    return e[2];
  }
  switch (type) {
    case EVENT_PATTERN_END:
      out += "pattern end\n";
      break;
    case EVENT_WAIT:
      print(out, "wait %u rows\n", e[2] + 1);
      break;
    case EVENT_TRACK_END:
      out += "track end\n";
      break;
    case EVENT_RELEASE:
      print(out, "release channel %u\n", e[1] & 0x0F);
      break;
    case EVENT_MARKER:
      // The word spans bytes 2 and 3, so its high byte is the event's own type and only the low
      // byte varies between markers.
      print(out, "marker %u = 0x%04X\n", e[1] & 3, pc::read_u16(e.data() + 2));
      break;
    default:
      print(out, "rest (0x%02X)\n", type);
      break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint8_t> song_numbers(SongView song) {
  std::vector<uint8_t> numbers;
  for (const SongEntry& s : songs_of(song)) numbers.push_back(s.number);
  return numbers;
}

std::string song_info(SongView song) {
  std::string out;
  print(out, "%u bytes loaded\n", song.length);
  const auto songs = songs_of(song);
  // Song 0 is never skipped as unused, so the list is empty only when its own table entries lie
  // outside the file.
  if (songs.empty()) return out + std::string(NO_SONGS) + "\n";
  out += "song  start  tempo  rows/s  rows  loops to\n";
  for (const SongEntry& s : songs) {
    // A row lasts tempo + 1 ticks: tempo 5 gives 54.62 / 6, about 9.10 rows a second.
    print(out, "%4u  %5u  %5u  %6.2f  %4zu", s.number, s.start, s.tempo, MUSIC_TICKS_PER_SECOND / (s.tempo + 1.0),
          s.rows.positions.size());
    if (s.rows.loop_position) {
      print(out, "  %u\n", *s.rows.loop_position);
    } else {
      out += "  (ends)\n";
    }
  }
  return out;
}

std::string song_dump(SongView song) {
  std::string out;
  std::set<uint16_t> positions;
  for (const SongEntry& s : songs_of(song)) {
    // The start is added by itself, so it is listed even if the walk recorded no row there.
    positions.insert(s.start);
    positions.insert(s.rows.positions.begin(), s.rows.positions.end());
  }
  std::set<uint8_t> patterns;
  out += "order list\n";
  if (!positions.empty()) {
    // The rows between the first and last that a song plays, and the row after, where a loop's jump is.
    const uint16_t last =
        *positions.rbegin() == UINT16_MAX ? UINT16_MAX : static_cast<uint16_t>(*positions.rbegin() + 1);
    // The counter is wider than 16 bits because a 16-bit one could never pass a `last` of 65535,
    // and the loop would not end.
    for (uint32_t p = *positions.begin(); p <= last; ++p) {
      const OrderRow row = read_order_row(song, static_cast<uint16_t>(p));
      print(out, "  %5u  ", p);
      switch (row.kind) {
        case OrderRowKind::JUMP:
          print(out, "jump to %u\n", row.jump_target);
          break;
        case OrderRowKind::SKIP:
          out += "skipped\n";
          break;
        case OrderRowKind::OUTSIDE:
          out += "(outside the file)\n";
          break;  // and so is every later row
        case OrderRowKind::ORDINARY:
          for (int t = 0; t < AWS_TRACKS; ++t) {
            const uint8_t pattern = row.entries[2 * t];
            const uint8_t transpose = row.entries[2 * t + 1];
            if (pattern == AWS_SILENT_PATTERN) {
              out += "  ---    ";
            } else {
              // Three columns for the pattern and four for the signed transpose, as wide as the
              // dashes of a silent track, so the tracks line up.
              print(out, "  %3u%+-4d", pattern, static_cast<int8_t>(transpose));
              // Rows between the songs' own are printed too, so patterns named only there are also
              // listed below.
              patterns.insert(pattern);
            }
          }
          out += "\n";
          break;
      }
      // The break inside the switch leaves only the switch; this one leaves the loop.
      if (row.kind == OrderRowKind::OUTSIDE) break;
    }
  }
  std::set<uint8_t> programs;
  for (uint8_t pattern : patterns) {
    const auto start = pattern_start(song, static_cast<uint16_t>(2 * pattern));
    print(out, "pattern %u", pattern);
    if (!start) {
      out += ": table entry outside the file\n";
      continue;
    }
    print(out, " at 0x%04X\n", *start);
    for (uint16_t i = 0; i < MAX_ITEMS; ++i) {
      const auto event = song_item(song, *start, i);
      if (!event) {
        out += "         (runs out of the file)\n";
        break;
      }
      if (const auto program = print_event(out, i, *event)) programs.insert(*program);
      // Tested after printing, so the end event itself appears in the listing.
      if ((*event)[3] == EVENT_PATTERN_END || (*event)[3] == EVENT_TRACK_END) break;
    }
  }
  for (uint8_t program : programs) {
    const auto start = program_start(song, static_cast<uint16_t>(2 * program));
    print(out, "program %u", program);
    if (!start) {
      out += ": table entry outside the file\n";
      continue;
    }
    print(out, " at 0x%04X\n", *start);
    for (uint16_t i = 0; i < MAX_ITEMS; ++i) {
      const auto command = song_item(song, *start, i);
      if (!command) {
        out += "         (runs out of the file)\n";
        break;
      }
      print_command(out, i, *command);
      // Loops do not stop the listing: what follows one is printed too, up to a stay, an undefined
      // opcode, the end of the file or MAX_ITEMS.
      if (is_stay_opcode((*command)[3]) || (*command)[3] >= OPCODE_COUNT) break;
    }
  }
  return out;
}

}  // namespace formats
