#pragma once
// The AWS song format, read through bounded views. A song file is addressed by 16-bit offsets from its
// first byte; every read here checks that the bytes lie inside the part of the file that is really there,
// so an offset taken from a malformed song can never reach past it. The player reads the loaded song
// through these helpers, and the song tools read files given to them the same way.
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

// Event types (byte 3 of a pattern event) that are not ranges.
inline constexpr uint8_t EVENT_PATTERN_END = 0xF0;
inline constexpr uint8_t EVENT_WAIT = 0xF3;
inline constexpr uint8_t EVENT_TRACK_END = 0xF4;
inline constexpr uint8_t EVENT_RELEASE = 0xF5;
inline constexpr uint8_t EVENT_MARKER = 0xFD;

// Instrument program opcodes (byte 3 of a command). 11 to 14 stay as 0 and 3 do; 7 to 10 and 15 skip
// as 4 does; OPCODE_COUNT and above are undefined.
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

// How the sequencer and the interpreter treat event types and opcodes.
inline constexpr bool is_note_event(uint8_t type) { return type < 0x40 || (type >= 0x80 && type < 0xC0); }
inline constexpr bool is_rest_event(uint8_t type) {
  return (type >= 0x40 && type < 0x80) || (type >= 0xC0 && type < 0xF0) || type == 0xF1 || type == 0xF2 ||
         (type >= 0xF6 && type <= 0xFC) || type >= 0xFE;
}
inline constexpr bool is_stay_opcode(uint8_t opcode) {
  return opcode == OP_STAY || opcode == OP_STAY_3 || (opcode >= 11 && opcode <= 14);
}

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
