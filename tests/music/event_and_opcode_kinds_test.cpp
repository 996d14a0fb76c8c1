// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer and the instrument interpreter read every byte value as the format's tables say: each
// event type and each opcode, played once, does what its kind does. The song tools classify by the same
// tables, so the player and the tools cannot read a song two ways.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "aws_builder.h"
#include "player_fixture.h"

namespace music_test {
namespace {

std::string text(const char* format, auto... values) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

std::string channel_text(const ChannelState& c) {
  return text("note %u program %d gate %u", c.note, c.program_offset, c.gate);
}

std::string writes_text(const std::vector<OplWrite>& writes) {
  std::string out = "writes";
  for (const OplWrite& w : writes) out += text(" %02X=%02X", w.reg, w.value);
  return out;
}

// One row of an event with bytes 2, 1, 3 and the type, followed by a note on channel 2 and a track end,
// the next order row silent; channel 1 has its gate up and no program. What an event of each kind does
// to the track, the two channels and marker slot 1:
std::string expected_event_effect(EventKind kind, uint8_t type) {
  const std::string untouched = "note 0 program -1 gate 1";
  const std::string started = text("note %u program 6 gate 1", type & 0x3F);
  const std::string next_note = "note 5 program 0 gate 1";
  const std::string idle = "note 0 program -1 gate 0";
  switch (kind) {
    case EventKind::NOTE:
      return "order 0 at 8 wait -1 | " + started + " | " + next_note + " | marker 0";
    case EventKind::NOTE_THEN_WAIT:
      return "order 0 at 4 wait 2 | " + started + " | " + idle + " | marker 0";
    case EventKind::PATTERN_END:
      return "order 1 at 0 wait -1 | " + untouched + " | " + idle + " | marker 0";
    case EventKind::WAIT:
      return "order 0 at 4 wait 3 | " + untouched + " | " + idle + " | marker 0";
    case EventKind::TRACK_END:
      return "order 0 at 0 wait -1 | " + untouched + " | " + idle + " | marker 0";
    case EventKind::RELEASE:
      return "order 0 at 8 wait -1 | note 0 program -1 gate 0 | " + next_note + " | marker 0";
    case EventKind::MARKER:
      return "order 0 at 8 wait -1 | " + untouched + " | " + next_note + text(" | marker %X", 3 | type << 8);
    case EventKind::REST:
      return "order 0 at 4 wait 0 | " + untouched + " | " + idle + " | marker 0";
  }
  return "";
}

// One tick of a program on channel 3 (first operator 0x08, note 10, frequency 0x0ABC) whose first
// command has bytes 2, 0, 3 and the opcode, followed by writes of 1 to 0x21 and 2 to 0x22 and a stay.
// What a command of each kind does, with the gate up or down:
std::string expected_command_effect(CommandKind kind, bool gate) {
  const std::string rest = " 21=01 22=02 | at 12 repeat 0 frequency 0ABC countdown -1";
  switch (kind) {
    case CommandKind::STAY:
    case CommandKind::UNDEFINED:
      return "writes | at 0 repeat 0 frequency 0ABC countdown -1";
    case CommandKind::WAIT:
      return "writes | at 4 repeat 0 frequency 0ABC countdown 2";
    case CommandKind::HOLD:
      return gate ? "writes | at 0 repeat 2 frequency 0ABC countdown -1" : "writes" + rest;
    case CommandKind::SKIP:
      return "writes" + rest;
    case CommandKind::LOOP:
      return "writes 22=02 | at 12 repeat 3 frequency 0ABC countdown -1";
    case CommandKind::LOOP_WHILE_HELD:
      return gate ? "writes 22=02 | at 12 repeat 3 frequency 0ABC countdown -1" : "writes" + rest;
    case CommandKind::KEY_ON:
      return "writes A3=BC B3=2A" + rest;
    case CommandKind::KEY_OFF:
      return "writes B3=0A" + rest;
    case CommandKind::NOTE_FREQUENCY:
      return "writes 21=01 22=02 | at 12 repeat 0 frequency 096B countdown -1";  // note 12
    case CommandKind::OPERATOR_REGISTER:
      return "writes 0A=00" + rest;
    case CommandKind::CHANNEL_REGISTER:
      return "writes 05=00" + rest;
    case CommandKind::SET_FREQUENCY:
      return "writes 21=01 22=02 | at 12 repeat 0 frequency 0002 countdown -1";
    case CommandKind::REGISTER:
      return "writes 02=00" + rest;
  }
  return "";
}

class KindsTest : public PlayerTest {};

TEST_F(KindsTest, EveryEventTypeDoesWhatItsKindDoes) {
  for (int value = 0; value < 256; ++value) {
    const auto type = static_cast<uint8_t>(value);
    reset_player();
    AwsBuilder b;
    uint8_t p = b.pattern({{2, 1, 3, type}, note(2, 0, 5), track_end()});
    b.song(0, b.row({{p}}), 0);
    b.row({});
    start(b.bytes());
    channels[1].gate = 1;
    sequencer_tick();
    const std::string seen =
        text("order %u at %u wait %d | ", order_position, tracks[0].event_offset, tracks[0].wait_rows) +
        channel_text(channels[1]) + " | " + channel_text(channels[2]) + text(" | marker %X", marker_slots[1]);
    EXPECT_EQ(seen, expected_event_effect(event_kind(type), type)) << "event type 0x" << std::hex << value;
  }
}

TEST_F(KindsTest, EveryOpcodeDoesWhatItsKindDoes) {
  for (int value = 0; value < 256; ++value) {
    const auto opcode = static_cast<uint8_t>(value);
    for (bool gate : {true, false}) {
      reset_player();
      AwsBuilder b;
      b.program({command(opcode, 2, 0, 3), write_register(0x21, 1), write_register(0x22, 2), stay()});
      b.song(0, b.row({}), 0);
      start(b.bytes());
      start_program(3, 0, 10);
      channels[3].gate = gate;
      channels[3].frequency = 0x0ABC;
      tick();
      const ChannelState& c = channels[3];
      const std::string seen =
          writes_text(opl.take()) + text(" | at %u repeat %u frequency %04X countdown %d", c.command_offset,
                                         c.repeat_counter, c.frequency, c.countdown);
      EXPECT_EQ(seen, expected_command_effect(command_kind(opcode), gate))
          << "opcode " << value << (gate ? ", gate up" : ", gate down");
    }
  }
}

}  // namespace
}  // namespace music_test
