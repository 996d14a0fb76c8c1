// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/instruments.h"

#include "music/cycle_watch.h"
#include "music/song_data.h"
#include "pc/little_endian.h"
#include "pc/opl2_registers.h"

ChannelState channels[OPL_CHANNELS] = {
    {0, 0, 0, 0, 0, 0, 0, operator_offsets[0]}, {0, 0, 0, 0, 0, 0, 0, operator_offsets[1]},
    {0, 0, 0, 0, 0, 0, 0, operator_offsets[2]}, {0, 0, 0, 0, 0, 0, 0, operator_offsets[3]},
    {0, 0, 0, 0, 0, 0, 0, operator_offsets[4]}, {0, 0, 0, 0, 0, 0, 0, operator_offsets[5]},
    {0, 0, 0, 0, 0, 0, 0, operator_offsets[6]}, {0, 0, 0, 0, 0, 0, 0, operator_offsets[7]},
    {0, 0, 0, 0, 0, 0, 0, operator_offsets[8]},
};

namespace {

enum class Step { CONTINUE, YIELD };

constexpr uint16_t KEY_ON_BIT = 0x2000;
constexpr uint16_t FREQUENCY_MASK = 0x1FFF;

void advance(ChannelState& channel) {
  channel.command_offset = static_cast<uint16_t>(channel.command_offset + AWS_COMMAND_BYTES);
}

// The counting commands share repeat_counter: a count is loaded when none is running, and a count
// that was left early stays for the next counting command to finish.
Step loop(ChannelState& channel, uint16_t target, uint8_t count) {
  if (channel.repeat_counter == 0) {
    channel.repeat_counter = count;
  } else if (--channel.repeat_counter == 0) {
    advance(channel);
    return Step::CONTINUE;
  }
  channel.command_offset = static_cast<uint16_t>(target * AWS_COMMAND_BYTES);
  return Step::CONTINUE;
}

Step hold(ChannelState& channel, uint8_t count) {
  if (channel.gate == 0) {
    advance(channel);
    return Step::CONTINUE;
  }
  if (channel.repeat_counter == 0) {
    channel.repeat_counter = count;
    return Step::YIELD;
  }
  if (--channel.repeat_counter != 0) return Step::YIELD;
  advance(channel);
  return Step::CONTINUE;
}

Step execute(const uint8_t* command, uint8_t c, ChannelState& channel) {
  uint8_t b0 = command[0], b1 = command[1], b2 = command[2];
  const uint16_t w = pc::read_u16(command);
  switch (command_kind(command[3])) {
    case CommandKind::WAIT:
      channel.countdown = static_cast<int16_t>(w);
      advance(channel);
      return Step::YIELD;
    case CommandKind::HOLD:
      return hold(channel, b0);
    case CommandKind::LOOP:
      return loop(channel, w, b2);
    case CommandKind::LOOP_WHILE_HELD:
      if (channel.gate != 0) return loop(channel, w, b2);
      break;
    case CommandKind::SKIP:
      break;
    case CommandKind::KEY_ON: {
      auto value = static_cast<uint16_t>(channel.frequency | KEY_ON_BIT);
      opl_write(static_cast<uint8_t>(pc::OPL_FREQUENCY_LOW_BASE + c), static_cast<uint8_t>(value & 0xFF));
      opl_write(static_cast<uint8_t>(pc::OPL_KEY_ON_BASE + c), static_cast<uint8_t>(value >> 8));
      break;
    }
    case CommandKind::KEY_OFF:
      opl_write(static_cast<uint8_t>(pc::OPL_KEY_ON_BASE + c), static_cast<uint8_t>(channel.frequency >> 8));
      opl_data_delay();
      break;
    case CommandKind::NOTE_FREQUENCY: {
      // Note numbers past the table's end have no frequency; the channel keeps the one it had.
      auto index = static_cast<uint8_t>(channel.note + b0);
      if (index < NOTE_FREQUENCY_COUNT) channel.frequency = note_frequency_table[index] & FREQUENCY_MASK;
      break;
    }
    case CommandKind::OPERATOR_REGISTER:
      opl_write(static_cast<uint8_t>(b0 + channel.operator_offset), b1);
      break;
    case CommandKind::CHANNEL_REGISTER:
      opl_write(static_cast<uint8_t>(b0 + c), b1);
      break;
    case CommandKind::SET_FREQUENCY:
      channel.frequency = w;
      break;
    case CommandKind::REGISTER:
      opl_write(b0, b1);
      break;
    case CommandKind::STAY:
    case CommandKind::UNDEFINED:  // the channel rests on an undefined opcode as on a stay
      return Step::YIELD;
  }
  advance(channel);
  return Step::CONTINUE;
}

const uint8_t* current_command(SongView song, const ChannelState& channel) {
  std::optional<uint16_t> program = program_start(song, static_cast<uint16_t>(channel.program_offset));
  if (!program) return nullptr;
  return song_bytes(song, static_cast<uint16_t>(*program + channel.command_offset), AWS_COMMAND_BYTES);
}

// Within one tick the gate stands still, so which command comes next follows from command_offset and
// repeat_counter alone: a chain that comes back to a pair it has been at runs for ever.
struct ChainState {
  uint16_t command_offset;
  uint8_t repeat_counter;
  bool operator==(const ChainState&) const = default;
};

ChainState chain_state(const ChannelState& channel) { return {channel.command_offset, channel.repeat_counter}; }

// Only a chain that comes round for ever is cut, however many steps a finite one takes.
void run_program(SongView song, uint8_t c, ChannelState& channel) {
  CycleWatch<ChainState> watch{chain_state(channel)};
  for (;;) {
    const uint8_t* command = current_command(song, channel);
    // A command outside the song is a place to rest, as a stay is.
    if (!command || execute(command, c, channel) == Step::YIELD) return;
    if (came_round(watch, chain_state(channel))) break;
  }
  channel.program_offset = -1;
}

}  // namespace

void run_instruments() {
  SongView song = loaded_song();
  for (int c = OPL_CHANNELS - 1; c >= 0; --c) {
    ChannelState& channel = channels[c];
    if (--channel.countdown >= 0) continue;
    if (channel.program_offset < 0) continue;
    run_program(song, static_cast<uint8_t>(c), channel);
  }
}
