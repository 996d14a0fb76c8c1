// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words song text names program opcodes by: the text parser reads them, the decompiler writes them
// and the listing shows them. Opcodes that only act as one of these (a second stay, the other skips) have
// no word of their own.
#include <cstdint>
#include <optional>
#include <string_view>

#include "music/song_format.h"

namespace formats {

struct OpcodeName {
  Opcode opcode;
  std::string_view name;
};

inline constexpr OpcodeName OPCODE_NAMES[] = {
    {OP_STAY, "stay"},
    {OP_WAIT, "wait"},
    {OP_HOLD, "hold"},
    {OP_SKIP_4, "skip"},
    {OP_LOOP, "loop"},
    {OP_LOOP_WHILE_HELD, "loop-while-held"},
    {OP_KEY_ON, "key-on"},
    {OP_KEY_OFF, "key-off"},
    {OP_NOTE_FREQUENCY, "note-frequency"},
    {OP_OPERATOR_REGISTER, "operator-register"},
    {OP_CHANNEL_REGISTER, "channel-register"},
    {OP_SET_FREQUENCY, "set-frequency"},
    {OP_REGISTER, "register"},
};

// The word of a named opcode; empty for every other.
constexpr std::string_view opcode_name(uint8_t opcode) {
  for (const OpcodeName& named : OPCODE_NAMES) {
    if (named.opcode == opcode) return named.name;
  }
  return {};
}

// The opcode a word names, if it names one.
constexpr std::optional<Opcode> named_opcode(std::string_view name) {
  for (const OpcodeName& named : OPCODE_NAMES) {
    if (named.name == name) return named.opcode;
  }
  return std::nullopt;
}

}  // namespace formats
