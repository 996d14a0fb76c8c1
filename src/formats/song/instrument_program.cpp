// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/instrument_program.h"

#include <algorithm>

#include "pc/opl2_registers.h"

namespace formats {
namespace {

constexpr uint8_t SECOND_OPERATOR = 3;  // a channel's carrier lies 3 above its modulator
constexpr uint8_t MAX_LEVEL = 63;

uint8_t character(const OperatorSettings& op) {
  return static_cast<uint8_t>(op.tremolo << 7 | op.vibrato << 6 | op.sustained << 5 | op.key_scale_rate << 4 |
                              op.multiplier);
}

uint8_t scaling_and_level(const OperatorSettings& op, uint8_t extra = 0) {
  return static_cast<uint8_t>(op.key_scale_level << 6 | std::min<int>(MAX_LEVEL, op.level + extra));
}

// Both operators' register of one kind: the modulator's at `base`, the carrier's 3 above.
void both(std::vector<Item>& out, uint8_t base, uint8_t modulator, uint8_t carrier) {
  out.push_back(operator_register(base, modulator));
  out.push_back(operator_register(static_cast<uint8_t>(base + SECOND_OPERATOR), carrier));
}

}  // namespace

std::vector<Item> instrument_program(const InstrumentSettings& s) {
  const OperatorSettings& m = s.modulator;
  const OperatorSettings& c = s.carrier;
  // The key goes off first, so that a note started on a channel still sounding attacks afresh; the
  // note's own frequency is taken before, so that what the key-off writes depends on this note alone.
  std::vector<Item> out = {note_frequency(0), key_off()};
  // Waveforms other than the sine need the chip's waveform select; the waveform registers are always
  // written, as an earlier instrument on the channel may have left another waveform there.
  if (m.waveform || c.waveform) out.push_back(write_register(pc::OPL_TEST, pc::OPL_WAVEFORM_SELECT_ENABLE));
  both(out, pc::OPL_CHARACTER_BASE, character(m), character(c));
  both(out, pc::OPL_LEVEL_BASE, scaling_and_level(m), scaling_and_level(c));
  both(out, pc::OPL_ATTACK_DECAY_BASE, static_cast<uint8_t>(m.attack << 4 | m.decay),
       static_cast<uint8_t>(c.attack << 4 | c.decay));
  both(out, pc::OPL_SUSTAIN_RELEASE_BASE, static_cast<uint8_t>(m.sustain << 4 | m.release),
       static_cast<uint8_t>(c.sustain << 4 | c.release));
  both(out, pc::OPL_WAVEFORM_BASE, m.waveform, c.waveform);
  out.push_back(channel_register(pc::OPL_FEEDBACK_BASE, static_cast<uint8_t>(s.feedback << 1 | s.additive)));
  out.push_back(key_on());
  unsigned ticks_used = 0;
  for (const InstrumentStep& step : s.steps) {
    out.push_back(wait_command(static_cast<uint16_t>(step.ticks - 1)));
    ticks_used += step.ticks;
    if (step.pitch) {
      out.push_back(note_frequency(static_cast<uint8_t>(*step.pitch)));
      out.push_back(key_on());
    }
    if (step.volume)
      out.push_back(operator_register(pc::OPL_LEVEL_BASE + SECOND_OPERATOR, scaling_and_level(c, *step.volume)));
  }
  if (s.length) {
    out.push_back(wait_command(static_cast<uint16_t>(*s.length - ticks_used - 1)));
  } else {
    out.push_back(hold(0));
  }
  out.push_back(key_off());
  out.push_back(stay());
  return out;
}

}  // namespace formats
