// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/song_checks.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "assets/working_buffers.h"
#include "formats/song/program_walk.h"
#include "formats/song/song_text_parser.h"
#include "music/opl.h"

namespace formats {
namespace {

uint16_t row_offset(uint16_t position) {
  return static_cast<uint16_t>(AWS_ORDER_LIST + AWS_ORDER_ROW_BYTES * position);
}

// What checking a program found out: whether it is sound, whether a fault was found in it, and the note
// offsets of its reachable note-frequency commands.
struct ProgramFacts {
  bool sound = false;
  bool faulty = false;
  std::set<uint8_t> note_offsets;
};

// What walking a pattern with one transpose found out.
struct PatternFacts {
  bool ends = false;  // in a pattern end
  bool faulty = false;
};

class Checker {
 public:
  Checker(SongView song, const std::set<uint16_t>* written_rows, std::vector<SongFault>& faults)
      : song_(song), written_rows_(written_rows), faults_(faults) {}

  // Every fault met so far, those already reported included: a song is sound when checking it meets
  // none, also where the patterns and programs it shares with songs checked before are not walked again.
  uint64_t faults_met() const { return faults_met_; }

  void check_song(uint8_t number) {
    const auto start_word = static_cast<uint16_t>(AWS_START_TABLE + 2 * number);
    const std::optional<uint16_t> start = song_start_position(song_, number);
    if (!start || !song_tempo(song_, number)) {
      fault(start_word, "song " + std::to_string(number) + "'s start and tempo lie outside the file");
      return;
    }
    std::set<uint16_t> played;
    std::optional<uint16_t> position = chase(*start, start_word);
    while (position && played.insert(*position).second) {
      if (!check_row(*position)) return;  // the row never ends: nothing after it is played
      position = chase(static_cast<uint16_t>(*position + 1), row_offset(*position));
    }
  }

 private:
  void fault(uint16_t offset, std::string message) {
    ++faults_met_;
    if (reported_.insert({offset, message}).second) faults_.push_back({offset, std::move(message)});
  }

  // The ordinary row that playing from `position` reaches; `from` is the byte that led there.
  std::optional<uint16_t> chase(uint16_t position, uint16_t from) {
    std::set<uint16_t> seen;
    for (;;) {
      if (written_rows_ && !written_rows_->count(position)) {
        fault(from, "the song reaches order row " + std::to_string(position) +
                        ", which the text does not write: end the order list with a jump row, or park every "
                        "track on a track-end");
        return std::nullopt;
      }
      const OrderRow row = read_order_row(song_, position);
      if (row.kind == OrderRowKind::ORDINARY) return position;
      if (row.kind == OrderRowKind::OUTSIDE) {
        fault(from, "order row " + std::to_string(position) + " lies outside the file");
        return std::nullopt;
      }
      if (!seen.insert(position).second) {
        fault(row_offset(position), "the jump rows from order row " + std::to_string(position) +
                                        " go round without reaching an ordinary row");
        return std::nullopt;
      }
      from = row_offset(position);
      position = row.kind == OrderRowKind::JUMP ? row.jump_target : static_cast<uint16_t>(position + 1);
    }
  }

  // Checks the patterns of an ordinary row; false when no track can end the row.
  bool check_row(uint16_t position) {
    const OrderRow row = read_order_row(song_, position);
    bool ends = false;
    for (int t = 0; t < AWS_TRACKS; ++t) {
      const uint8_t pattern = row.entries[2 * t];
      if (pattern == AWS_SILENT_PATTERN) continue;
      ends |= check_pattern(pattern, row.entries[2 * t + 1], static_cast<uint16_t>(row_offset(position) + 2 * t));
    }
    return ends;
  }

  // Checks the pattern as the track plays it with this transpose; true when it ends in a pattern end.
  bool check_pattern(uint8_t number, uint8_t transpose, uint16_t from) {
    const std::optional<uint16_t> start = pattern_start(song_, static_cast<uint16_t>(2 * number));
    if (!start) {
      fault(from, pattern_name(number) + " has no table entry inside the file");
      return false;
    }
    if (!song_bytes(song_, *start, AWS_EVENT_BYTES)) {
      fault(from, pattern_name(number) + " runs out of the file before a pattern-end or track-end");
      return false;
    }
    // A pattern plays alike with the same transpose from every row and song that names it: once walked,
    // its faults are reported and only whether it ends and whether it has faults matter. Walking it again
    // for each row would take rows x events, which a small file can make millions.
    std::optional<PatternFacts>& known = patterns_[number * 256u + transpose];
    if (known) {
      if (known->faulty) ++faults_met_;
      return known->ends;
    }
    const uint64_t before = faults_met_;
    const bool ends = walk_pattern(pattern_name(number), *start, transpose);
    known = PatternFacts{ends, faults_met_ != before};
    return ends;
  }

  static std::string pattern_name(uint8_t number) { return "pattern " + std::to_string(number); }

  bool walk_pattern(const std::string& name, uint16_t start, uint8_t transpose) {
    for (uint16_t i = 0;; ++i) {
      const auto at = static_cast<uint16_t>(start + AWS_EVENT_BYTES * i);
      const uint8_t* e = song_bytes(song_, at, AWS_EVENT_BYTES);
      if (!e || i == AWS_EVENT_WALK_LIMIT) {
        fault(static_cast<uint16_t>(at - AWS_EVENT_BYTES),
              name + " runs out of the file before a pattern-end or track-end");
        return false;
      }
      const uint8_t type = e[3];
      if (type == EVENT_PATTERN_END) return true;
      if (type == EVENT_TRACK_END) return false;
      if ((is_note_event(type) || type == EVENT_RELEASE) && (e[1] & 0x0F) >= OPL_CHANNELS) {
        fault(at, "channel " + std::to_string(e[1] & 0x0F) + " does not exist: the channels are 0 to 8");
      }
      if (is_note_event(type)) check_note(at, static_cast<uint8_t>(event_note(type) + transpose), e[2]);
    }
  }

  void check_note(uint16_t at, uint8_t note, uint8_t program) {
    const ProgramFacts& facts = check_program(program, at);
    for (uint8_t offset : facts.note_offsets) {
      const auto index = static_cast<uint8_t>(note + offset);
      if (index >= NOTE_FREQUENCY_COUNT) {
        std::string played = note < NOTE_FREQUENCY_COUNT ? note_name(note) : "note " + std::to_string(note);
        fault(at, played + " (transpose included) with note offset " + std::to_string(static_cast<int8_t>(offset)) +
                      " of program " + std::to_string(program) + " gives frequency index " + std::to_string(index) +
                      ": the note table has 72 entries (up to B-5)");
      }
    }
  }

  const ProgramFacts& check_program(uint8_t number, uint16_t from) {
    std::optional<ProgramFacts>& known = programs_[number];
    if (known) {
      if (known->faulty) ++faults_met_;
      return *known;
    }
    ProgramFacts& facts = known.emplace();
    const uint64_t before = faults_met_;
    walk_program(number, from, facts);
    facts.faulty = faults_met_ != before;
    return facts;
  }

  void walk_program(uint8_t number, uint16_t from, ProgramFacts& facts) {
    const std::string name = "program " + std::to_string(number);
    const std::optional<uint16_t> start = program_start(song_, static_cast<uint16_t>(2 * number));
    if (!start) {
      fault(from, name + " has no table entry inside the file");
      return;
    }
    std::map<uint16_t, const uint8_t*> reachable;
    bool sound = true;
    for (const ReachedCommand& command : reachable_commands(song_, *start)) {
      const uint8_t* c = command.bytes;
      if (!c) {
        fault(command.index ? static_cast<uint16_t>(command.offset - AWS_COMMAND_BYTES) : from,
              name + " runs out of the file: its last command must be a stay");
        sound = false;
        continue;
      }
      reachable[command.index] = c;
      if (c[3] >= OPCODE_COUNT) {
        fault(command.offset, "opcode " + std::to_string(c[3]) + " is not defined: the opcodes are 0 to 22");
        sound = false;
        continue;
      }
      if (c[3] == OP_NOTE_FREQUENCY) facts.note_offsets.insert(c[0]);
    }
    if (sound) sound = check_chains(name, *start, reachable);
    facts.sound = sound;
  }

  // Every chain of commands that continue must come to a command that yields, whatever the gate and
  // the repeat counter left by an earlier note: the states (command, counter, gate) and the step to the
  // next one form a graph in which each state has at most one successor, and a cycle is a chain that
  // never ends.
  bool check_chains(const std::string& name, uint16_t start, const std::map<uint16_t, const uint8_t*>& reachable) {
    const std::vector<std::pair<uint16_t, const uint8_t*>> commands(reachable.begin(), reachable.end());
    // Only a loop goes back: without one a chain runs on to ever later commands, and 16384 of them would
    // take more than the song buffer.
    if (std::none_of(commands.begin(), commands.end(), [](const auto& command) {
          return command.second[3] == OP_LOOP || command.second[3] == OP_LOOP_WHILE_HELD;
        })) {
      return true;
    }
    std::map<uint16_t, uint32_t> dense;
    for (uint32_t i = 0; i < commands.size(); ++i) dense.emplace(commands[i].first, i);
    constexpr uint32_t NONE = UINT32_MAX;
    constexpr uint32_t STATES_PER_COMMAND = 512;  // 256 counter values, gate down or up
    // Each command's next command and loop target by their places in `commands`, looked up once rather
    // than for each of its states.
    std::vector<uint32_t> following_of(commands.size(), NONE), target_of(commands.size(), NONE);
    for (uint32_t i = 0; i < commands.size(); ++i) {
      const auto [index, c] = commands[i];
      if (auto f = dense.find(next_command(index)); f != dense.end()) {
        following_of[i] = f->second;
      }
      if (auto t = dense.find(loop_target(c)); t != dense.end()) {
        target_of[i] = t->second;
      }
    }
    auto state = [&](uint32_t command, uint8_t counter, bool gate) {
      return command == NONE ? NONE : command * STATES_PER_COMMAND + counter * 2u + gate;
    };
    auto next = [&](uint32_t s) -> uint32_t {
      const bool gate = s % 2;
      const auto counter = static_cast<uint8_t>(s / 2 % 256);
      const uint32_t command = s / STATES_PER_COMMAND;
      const uint8_t* c = commands[command].second;
      const uint32_t following = following_of[command];
      const uint32_t target = target_of[command];
      switch (c[3]) {
        case OP_WAIT:
          return NONE;
        case OP_HOLD:
          if (!gate) return state(following, counter, gate);
          return counter == 1 ? state(following, 0, gate) : NONE;
        case OP_LOOP_WHILE_HELD:
          if (!gate) return state(following, counter, gate);
          [[fallthrough]];
        case OP_LOOP:
          if (counter == 0) return state(target, c[2], gate);
          return counter == 1 ? state(following, 0, gate) : state(target, static_cast<uint8_t>(counter - 1), gate);
        default:
          return is_stay_opcode(c[3]) ? NONE : state(following, counter, gate);
      }
    };
    const auto states = static_cast<uint32_t>(commands.size()) * STATES_PER_COMMAND;
    std::vector<uint8_t> mark(states, 0);  // 0 not seen, 1 on the chain being followed, 2 known to end
    std::vector<uint32_t> chain;
    for (uint32_t first = 0; first < states; ++first) {
      chain.clear();
      uint32_t at = first;
      while (at != NONE && mark[at] == 0) {
        mark[at] = 1;
        chain.push_back(at);
        at = next(at);
      }
      if (at != NONE && mark[at] == 1) {
        // Named at a loop of the cycle, the command that goes back.
        uint32_t loop_state = at;
        for (uint32_t s = next(at); s != at; s = next(s)) {
          const uint8_t opcode = commands[s / STATES_PER_COMMAND].second[3];
          if (opcode == OP_LOOP || opcode == OP_LOOP_WHILE_HELD) loop_state = s;
        }
        fault(static_cast<uint16_t>(start + AWS_COMMAND_BYTES * commands[loop_state / STATES_PER_COMMAND].first),
              name +
                  " can run round its commands for ever without yielding: every loop needs a wait, a stay or a "
                  "hold that waits inside it");
        return false;
      }
      for (uint32_t c : chain) mark[c] = 2;
    }
    return true;
  }

  SongView song_;
  const std::set<uint16_t>* written_rows_;
  std::vector<SongFault>& faults_;
  std::set<std::pair<uint16_t, std::string>> reported_;
  uint64_t faults_met_ = 0;
  std::array<std::optional<ProgramFacts>, 256> programs_;
  std::vector<std::optional<PatternFacts>> patterns_ =
      std::vector<std::optional<PatternFacts>>(256 * 256);  // by pattern and transpose
};

}  // namespace

std::vector<SongFault> check_song_file(SongView song, const std::vector<uint8_t>& song_numbers,
                                       const std::set<uint16_t>* written_rows) {
  std::vector<SongFault> faults;
  if (song.length > SONG_BUFFER_BYTES) {
    faults.push_back({static_cast<uint16_t>(SONG_BUFFER_BYTES),
                      "the file is " + std::to_string(song.length) + " bytes, more than the " +
                          std::to_string(SONG_BUFFER_BYTES) + " of the player's song buffer"});
    return faults;
  }
  Checker checker(song, written_rows, faults);
  for (uint8_t number : song_numbers) checker.check_song(number);
  return faults;
}

std::vector<uint8_t> sound_songs(SongView song, const std::vector<uint8_t>& song_numbers) {
  std::vector<uint8_t> sound;
  if (song.length > SONG_BUFFER_BYTES) return sound;
  std::vector<SongFault> faults;
  Checker checker(song, nullptr, faults);
  for (uint8_t number : song_numbers) {
    const uint64_t before = checker.faults_met();
    checker.check_song(number);
    if (checker.faults_met() == before) sound.push_back(number);
  }
  return sound;
}

}  // namespace formats
