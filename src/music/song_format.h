// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The AWS song format, read through bounded views. A song file is addressed by 16-bit offsets from its
// first byte; every read here checks that the bytes lie inside the part of the file that is really there,
// so an offset taken from a malformed song can never reach past it. The player reads the loaded song
// through these helpers, and the song tools read files given to them the same way.
#include <array>
#include <cstdint>
#include <optional>

// Header words and tables.
inline constexpr uint16_t AWS_PROGRAM_TABLE_WORD = 0x14;
inline constexpr uint16_t AWS_PATTERN_TABLE_WORD = 0x16;
inline constexpr uint16_t AWS_START_TABLE = 0x1A;
inline constexpr uint16_t AWS_TEMPO_TABLE = 0x9A;
inline constexpr uint16_t AWS_ORDER_LIST = 0xDA;
inline constexpr uint16_t AWS_ORDER_ROW_BYTES = 16;
inline constexpr int AWS_SONGS = 32;
inline constexpr int AWS_TRACKS = 8;
inline constexpr uint16_t AWS_EVENT_BYTES = 4;
inline constexpr uint16_t AWS_COMMAND_BYTES = 4;
inline constexpr uint8_t AWS_SILENT_PATTERN = 255;

// An order row that starts with EF FE is no ordinary row: followed by 00 01 it is a jump row, whose
// bytes 4 and 5 hold the position to go on at, high byte first; followed by anything else, a skip row.
inline constexpr std::array<uint8_t, 4> AWS_JUMP_ROW_MARK = {0xEF, 0xFE, 0x00, 0x01};

// The events of a pattern are found by a 16-bit byte offset from its start: a walk through them that has
// read this many has read every event it can reach, and would read them again for ever.
inline constexpr uint32_t AWS_EVENT_WALK_LIMIT = 0x10000 / AWS_EVENT_BYTES;

// Event types (byte 3 of a pattern event) that are not ranges.
inline constexpr uint8_t EVENT_PATTERN_END = 0xF0;
inline constexpr uint8_t EVENT_WAIT = 0xF3;
inline constexpr uint8_t EVENT_TRACK_END = 0xF4;
inline constexpr uint8_t EVENT_RELEASE = 0xF5;
inline constexpr uint8_t EVENT_MARKER = 0xFD;

// What the sequencer does with an event, by its type.
enum class EventKind : uint8_t {
  NOTE,            // 0x00 to 0x3F: starts a note on the channel in byte 1, then reads the next event
  NOTE_THEN_WAIT,  // 0x80 to 0xBF: starts a note, then lets byte 0 more rows pass
  PATTERN_END,     // ends the order row for every track
  WAIT,            // lets byte 2 more rows pass
  TRACK_END,       // parks the track on this event
  RELEASE,         // drops the gate of the channel in byte 1, then reads the next event
  MARKER,          // leaves bytes 2 and 3 in marker slot byte 1 & 3, then reads the next event
  REST,            // every other type: ends the row
};

// The one reading of every event type, which the sequencer and the song tools share.
inline constexpr std::array<EventKind, 256> EVENT_KINDS = [] {
  std::array<EventKind, 256> kinds{};
  for (int type = 0; type < 256; ++type) {
    kinds[type] = type < 0x40                   ? EventKind::NOTE
                  : type >= 0x80 && type < 0xC0 ? EventKind::NOTE_THEN_WAIT
                                                : EventKind::REST;
  }
  kinds[EVENT_PATTERN_END] = EventKind::PATTERN_END;
  kinds[EVENT_WAIT] = EventKind::WAIT;
  kinds[EVENT_TRACK_END] = EventKind::TRACK_END;
  kinds[EVENT_RELEASE] = EventKind::RELEASE;
  kinds[EVENT_MARKER] = EventKind::MARKER;
  return kinds;
}();
constexpr EventKind event_kind(uint8_t type) { return EVENT_KINDS[type]; }
// The note number a note event starts, before its track's transpose.
constexpr uint8_t event_note(uint8_t type) { return type & 0x3F; }

// Instrument program opcodes (byte 3 of a command) by the names the song tools write them with. The
// opcodes not named here act as one of these (COMMAND_KINDS); OPCODE_COUNT and above are undefined.
enum Opcode : uint8_t {
  OP_STAY = 0,
  OP_WAIT = 1,
  OP_HOLD = 2,
  OP_STAY_3 = 3,
  OP_SKIP_4 = 4,
  OP_LOOP = 5,
  OP_LOOP_WHILE_HELD = 6,
  OP_KEY_ON = 16,
  OP_KEY_OFF = 17,
  OP_NOTE_FREQUENCY = 18,
  OP_OPERATOR_REGISTER = 19,
  OP_CHANNEL_REGISTER = 20,
  OP_SET_FREQUENCY = 21,
  OP_REGISTER = 22,
  OPCODE_COUNT = 23,
};

// What the instrument interpreter does with a command, by its opcode.
enum class CommandKind : uint8_t {
  STAY,               // rests on the command: the channel's program goes no further this tick
  WAIT,               // waits the word in bytes 0 and 1 plus one ticks, then goes on
  HOLD,               // holds for byte 0 ticks while the gate is up
  SKIP,               // does nothing and goes on
  LOOP,               // jumps to command (bytes 0 and 1) byte 2 more times
  LOOP_WHILE_HELD,    // the same while the gate is up; goes on once it is down
  KEY_ON,             // writes the frequency with the key-on bit
  KEY_OFF,            // writes the frequency's high byte without it
  NOTE_FREQUENCY,     // takes the frequency of the note plus byte 0
  OPERATOR_REGISTER,  // writes byte 1 to byte 0 plus the channel's first operator
  CHANNEL_REGISTER,   // writes byte 1 to byte 0 plus the channel number
  SET_FREQUENCY,      // takes bytes 0 and 1 as the frequency word
  REGISTER,           // writes byte 1 to register byte 0
  UNDEFINED,          // no opcode of the format: the interpreter rests on it as on a stay
};

// The one reading of every opcode, which the interpreter and the song tools share.
inline constexpr std::array<CommandKind, 256> COMMAND_KINDS = [] {
  using enum CommandKind;
  std::array<CommandKind, 256> kinds{};
  kinds.fill(UNDEFINED);
  for (int opcode : {int{OP_STAY}, int{OP_STAY_3}, 11, 12, 13, 14}) kinds[opcode] = STAY;
  for (int opcode : {int{OP_SKIP_4}, 7, 8, 9, 10, 15}) kinds[opcode] = SKIP;
  kinds[OP_WAIT] = WAIT;
  kinds[OP_HOLD] = HOLD;
  kinds[OP_LOOP] = LOOP;
  kinds[OP_LOOP_WHILE_HELD] = LOOP_WHILE_HELD;
  kinds[OP_KEY_ON] = KEY_ON;
  kinds[OP_KEY_OFF] = KEY_OFF;
  kinds[OP_NOTE_FREQUENCY] = NOTE_FREQUENCY;
  kinds[OP_OPERATOR_REGISTER] = OPERATOR_REGISTER;
  kinds[OP_CHANNEL_REGISTER] = CHANNEL_REGISTER;
  kinds[OP_SET_FREQUENCY] = SET_FREQUENCY;
  kinds[OP_REGISTER] = REGISTER;
  return kinds;
}();
constexpr CommandKind command_kind(uint8_t opcode) { return COMMAND_KINDS[opcode]; }

// The classes the song tools check and list by, read from the same tables.
constexpr bool is_note_event(uint8_t type) {
  return event_kind(type) == EventKind::NOTE || event_kind(type) == EventKind::NOTE_THEN_WAIT;
}
constexpr bool is_rest_event(uint8_t type) { return event_kind(type) == EventKind::REST; }
constexpr bool is_stay_opcode(uint8_t opcode) { return command_kind(opcode) == CommandKind::STAY; }

// The bytes of a song file that are present: the first `length` bytes from `bytes`.
struct SongView {
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;
};

// The `count` bytes at `offset`, or nullptr when any of them lies outside the view.
const uint8_t* song_bytes(SongView song, uint16_t offset, uint16_t count);
// The little-endian word at `offset`, or nothing when it lies outside the view.
std::optional<uint16_t> song_word(SongView song, uint16_t offset);

// Song s's tempo and the order position it starts at.
std::optional<uint16_t> song_tempo(SongView song, uint8_t song_number);
std::optional<uint16_t> song_start_position(SongView song, uint8_t song_number);

// Where pattern_offset / 2's first event lies (pattern table entry), and likewise for programs.
std::optional<uint16_t> pattern_start(SongView song, uint16_t pattern_offset);
std::optional<uint16_t> program_start(SongView song, uint16_t program_offset);

// One row of the order list, classified. Jump rows name the position to continue at; skip rows are
// passed over; ordinary rows carry an entry per track; a row that is not (wholly) in the file is OUTSIDE.
enum class OrderRowKind { ORDINARY, JUMP, SKIP, OUTSIDE };
struct OrderRow {
  OrderRowKind kind = OrderRowKind::OUTSIDE;
  uint16_t jump_target = 0;
  const uint8_t* entries = nullptr;  // ORDINARY: AWS_TRACKS pairs of pattern number and transpose
};
OrderRow read_order_row(SongView song, uint16_t position);

// The ordinary row that playing from `position` comes to, chasing jump and skip rows; nothing is found
// when the rows leave the file or chase each other for ever.
std::optional<uint16_t> find_ordinary_row(SongView song, uint16_t position);
