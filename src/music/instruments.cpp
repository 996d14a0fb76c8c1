#include "music/instruments.h"

#include "music/song_data.h"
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
  auto w = static_cast<uint16_t>(b0 | b1 << 8);
  switch (command[3]) {
    case OP_WAIT:
      channel.countdown = static_cast<int16_t>(w);
      advance(channel);
      return Step::YIELD;
    case OP_HOLD:
      return hold(channel, b0);
    case OP_LOOP:
      return loop(channel, w, b2);
    case OP_LOOP_WHILE_HELD:
      if (channel.gate != 0) return loop(channel, w, b2);
      break;
    case OP_SKIP_4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 15:
      break;
    case OP_KEY_ON: {
      auto value = static_cast<uint16_t>(channel.frequency | KEY_ON_BIT);
      opl_write(static_cast<uint8_t>(pc::OPL_FREQUENCY_LOW_BASE + c), static_cast<uint8_t>(value & 0xFF));
      opl_write(static_cast<uint8_t>(pc::OPL_KEY_ON_BASE + c), static_cast<uint8_t>(value >> 8));
      break;
    }
    case OP_KEY_OFF:
      opl_write(static_cast<uint8_t>(pc::OPL_KEY_ON_BASE + c), static_cast<uint8_t>(channel.frequency >> 8));
      opl_data_delay();
      break;
    case OP_NOTE_FREQUENCY: {
      // Note numbers past the table's end have no frequency; the channel keeps the one it had.
      auto index = static_cast<uint8_t>(channel.note + b0);
      if (index < NOTE_FREQUENCY_COUNT) channel.frequency = note_frequency_table[index] & FREQUENCY_MASK;
      break;
    }
    case OP_OPERATOR_REGISTER:
      opl_write(static_cast<uint8_t>(b0 + channel.operator_offset), b1);
      break;
    case OP_CHANNEL_REGISTER:
      opl_write(static_cast<uint8_t>(b0 + c), b1);
      break;
    case OP_SET_FREQUENCY:
      channel.frequency = w;
      break;
    case OP_REGISTER:
      opl_write(b0, b1);
      break;
    case OP_STAY:
    case OP_STAY_3:
    case 11:
    case 12:
    case 13:
    case 14:
      return Step::YIELD;
    default:
      // An undefined opcode: the channel rests on it as on a stay.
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

// Brent's cycle search over the chain: a saved state, moved up to the current one after 1, 2, 4, ...
// steps, is met again within about twice the chain's lead-in and cycle length once the chain goes
// round. Only an endless chain is cut, however many steps a finite one takes.
void run_program(SongView song, uint8_t c, ChannelState& channel) {
  ChainState saved = chain_state(channel);
  uint32_t stretch = 1, steps = 0;
  for (;;) {
    const uint8_t* command = current_command(song, channel);
    // A command outside the song is a place to rest, as a stay is.
    if (!command || execute(command, c, channel) == Step::YIELD) return;
    const ChainState now = chain_state(channel);
    if (now == saved) break;
    if (++steps == stretch) {
      saved = now;
      stretch *= 2;
      steps = 0;
    }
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
