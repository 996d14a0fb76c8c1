// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Instruments written as OPL2 operator settings, and the instrument program that plays them: the
// program keys the channel off, sets both operators and the channel's feedback and connection, keys
// the note on, runs its pitch and volume steps, and keys off at the release event or after a fixed
// number of ticks.
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/song/aws_writer.h"

namespace formats {

struct OperatorSettings {
  uint8_t multiplier = 1;                                    // 0 to 15
  uint8_t key_scale_level = 0;                               // 0 to 3
  uint8_t level = 0;                                         // total level, 0 (loudest) to 63
  uint8_t attack = 15, decay = 4, sustain = 4, release = 6;  // 0 to 15; sustain 0 is the loudest
  uint8_t waveform = 0;                                      // 0 to 3
  bool sustained = false;  // holds at the sustain level while keyed; else decays on (percussive)
  bool vibrato = false, tremolo = false, key_scale_rate = false;
};

// After `ticks` ticks, the note moves by `pitch` semitones from the note played and/or the carrier
// is attenuated by `volume` steps more than its level.
struct InstrumentStep {
  uint16_t ticks = 1;
  std::optional<int8_t> pitch;
  std::optional<uint8_t> volume;
};

struct InstrumentSettings {
  OperatorSettings modulator, carrier;
  uint8_t feedback = 0;            // 0 to 7
  bool additive = false;           // connection: both operators sound, instead of the modulator driving the carrier
  std::optional<uint16_t> length;  // ticks from key-on to key-off; none: held until the release event
  std::vector<InstrumentStep> steps;
};

// The commands of the instrument's program. `length` must exceed the ticks of all steps together.
std::vector<Item> instrument_program(const InstrumentSettings& settings);

}  // namespace formats
