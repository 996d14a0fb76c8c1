// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A song text as the parser reads it: songs, order rows, patterns, programs and raw data, each with the
// place it was written at. Names are resolved and bytes laid out by the compiler.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/song/aws_writer.h"
#include "formats/song/song_text_lexer.h"

namespace formats {

struct Diagnostic {
  SourcePlace place;
  std::string message;
};

// A pattern, program or label named in the text: a name, or a number written as such.
struct Reference {
  std::string name;
  SourcePlace place;
};

// One pattern event or program command. `written` has bit i set for each byte i the line gives; the
// bytes the player does not read for this kind of item are left to whatever else is written there.
struct SourceItem {
  Item bytes;
  uint8_t written = 0xF;
  std::optional<Reference> program;  // note events: byte 2 names this program
  std::optional<Reference> target;   // loop commands: bytes 0 and 1 name this label's command
  SourcePlace place;
};

// A pattern or a program (an instrument is compiled to one).
struct SourceBlock {
  Reference name;
  std::optional<uint16_t> at;
  std::vector<SourceItem> items;
  std::map<std::string, uint16_t> labels;  // programs: command index of each label
};

struct OrderEntry {
  std::optional<Reference> pattern;  // none: silent
  uint8_t transpose = 0;
};

enum class OrderLineKind { ORDINARY, JUMP, SKIP };

struct OrderLine {
  OrderLineKind kind = OrderLineKind::ORDINARY;
  uint16_t position = 0;
  std::array<OrderEntry, AWS_TRACKS> entries;
  Reference target;                            // jump rows
  std::array<uint8_t, 2> skip_bytes = {0, 0};  // skip rows: bytes 2 and 3, anything but 00 01
  SourcePlace place;
};

struct SongLine {
  uint8_t number = 0;
  Reference start;
  uint16_t tempo = 0;
  SourcePlace place;
};

struct DataBlock {
  uint16_t at = 0;
  std::vector<uint8_t> bytes;
  std::vector<SourcePlace> places;  // one per byte
};

struct PlacedWord {
  uint16_t value = 0;
  SourcePlace place;
};

struct SongSource {
  std::vector<SongLine> songs;
  std::vector<OrderLine> order;
  std::map<std::string, uint16_t> order_labels;
  std::vector<SourceBlock> patterns;
  std::vector<SourceBlock> programs;
  std::vector<DataBlock> data;
  std::optional<PlacedWord> length;
  std::optional<PlacedWord> pattern_table_at;
  std::optional<PlacedWord> program_table_at;
};

}  // namespace formats
