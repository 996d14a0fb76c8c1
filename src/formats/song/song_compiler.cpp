// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/song_compiler.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "formats/song/song_checks.h"
#include "formats/song/song_text_parser.h"
#include "io/text_input.h"

namespace formats {
namespace {

// Turns parsed song text into the bytes of a song file and collects faults along the way.
// compile_song_text hands the parser's result to Compiler::run, which numbers the blocks, fixes
// their offsets, writes header, rows, blocks and data into an Image, and has the finished bytes
// checked. Numbering must come before layout, because table sizes depend on it, and layout before
// writing, because the tables hold the offsets. Parser, Compiler and Image append to one
// diagnostics list, and compiling goes on after a fault, writing 0 for a name that cannot be
// resolved.
constexpr uint32_t IMAGE_BYTES = 0x10000;  // every offset of the format is 16 bits wide
constexpr int PATTERN_NUMBERS = 255;       // 255 is the silent pattern
constexpr int PROGRAM_NUMBERS = 256;

// The file being laid out, 64 KiB of address space in which each byte remembers the line that gave it.
class Image {
 public:
  explicit Image(std::vector<Diagnostic>& diagnostics) : diagnostics_(diagnostics) {}

  // Gives one byte. Blocks may overlap as long as they agree: the same value again is accepted and
  // takes over the place, while a different value is reported and the earlier one kept. Offsets
  // past 0xFFFF wrap, so 0x10002 lands on byte 2 and meets whatever was given there.
  void put(uint32_t offset, uint8_t value, SourcePlace place) {
    offset %= IMAGE_BYTES;
    if (given_[offset] && bytes_[offset] != value) {
      // Written at once rather than joined from pieces: overlapping blocks can give thousands of these.
      const SourcePlace& earlier = places_[offset];
      char message[128];
      std::snprintf(message, sizeof message, "byte 0x%04X is given twice: as %u here and as %u at line %d, column %d",
                    offset, static_cast<unsigned>(value), static_cast<unsigned>(bytes_[offset]), earlier.line,
                    earlier.column);
      diagnostics_.push_back({place, message});
      return;
    }
    bytes_[offset] = value;
    given_[offset] = true;
    places_[offset] = place;
    // One past the highest byte given so far. Gaps below it count towards the length and read as
    // 0.
    end_ = std::max(end_, offset + 1);
  }
  // Low byte first: 0x1234 puts 0x34 at `offset` and 0x12 after it. At offset 0xFFFF the high byte
  // wraps to byte 0.
  void put_word(uint32_t offset, uint16_t value, SourcePlace place) {
    put(offset, static_cast<uint8_t>(value), place);
    put(offset + 1, static_cast<uint8_t>(value >> 8), place);
  }
  // Bit i of `written` stands for byte i, so 0x9 gives bytes 0 and 3 only. The bytes left out stay
  // free: a data block can give them without a clash, and otherwise they are 0.
  void put_item(uint32_t offset, const Item& item, uint8_t written, SourcePlace place) {
    const uint8_t b[4] = {item.b0, item.b1, item.b2, item.b3};
    for (int i = 0; i < 4; ++i) {
      if (written & (1 << i)) put(offset + static_cast<uint32_t>(i), b[i], place);
    }
  }

  uint32_t end() const { return end_; }
  std::vector<uint8_t> bytes(uint32_t length) const {
    return std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + length);
  }
  // The place of the line that gave the 4-byte item at `offset` (items leave the bytes the player does
  // not read to others), or of the nearest line before it.
  SourcePlace place_of(uint16_t offset) const {
    for (uint32_t at = offset; at < offset + 4u && at < IMAGE_BYTES; ++at) {
      if (given_[at]) return places_[at];
    }
    for (int at = offset; at >= 0; --at) {
      if (given_[static_cast<size_t>(at)]) return places_[static_cast<size_t>(at)];
    }
    // Nothing is given at or before the offset, so the fault goes to the start of the text.
    return {1, 1};
  }

 private:
  std::vector<Diagnostic>& diagnostics_;
  std::vector<uint8_t> bytes_ = std::vector<uint8_t>(IMAGE_BYTES, 0);
  std::vector<bool> given_ = std::vector<bool>(IMAGE_BYTES, false);
  std::vector<SourcePlace> places_ = std::vector<SourcePlace>(IMAGE_BYTES);
  uint32_t end_ = 0;
};

class Compiler {
 public:
  Compiler(const SongSource& source, std::vector<Diagnostic>& diagnostics)
      : source_(source), diagnostics_(diagnostics), image_(diagnostics) {}

  std::vector<uint8_t> run() {
    // A text of nothing but a length and data is a file of those bytes: no header is laid out and no song
    // is checked. The decompiler writes a file too short to hold the order list so.
    const bool only_data = source_.songs.empty() && source_.order.empty() && source_.patterns.empty() &&
                           source_.programs.empty() && !source_.pattern_table_at && !source_.program_table_at &&
                           (source_.length || !source_.data.empty());
    if (!only_data) {
      // Patterns and programs are numbered apart, and both before lay_out, which sizes the tables
      // by the highest number.
      pattern_numbers_ = number_blocks(source_.patterns, PATTERN_NUMBERS, "pattern");
      program_numbers_ = number_blocks(source_.programs, PROGRAM_NUMBERS, "program");
      lay_out();
      write_header();
      write_order();
      for (const SourceBlock& b : source_.patterns) check_pattern_end(b);
      write_blocks(source_.patterns, pattern_numbers_, pattern_table_, false);
      write_blocks(source_.programs, program_numbers_, program_table_, true);
    }
    // Data goes in after the laid-out parts, so where it contradicts one of them the fault is
    // placed at the data and names the earlier line.
    for (const DataBlock& d : source_.data) {
      for (size_t i = 0; i < d.bytes.size(); ++i) image_.put(d.at + static_cast<uint32_t>(i), d.bytes[i], d.places[i]);
    }
    // A song file reaches at least to the start of the order list, even when no row is written. A
    // file of data alone ends at its last byte.
    uint32_t length = only_data ? image_.end() : std::max<uint32_t>(image_.end(), AWS_ORDER_LIST);
    if (source_.length) {
      // A length beyond the last byte given is allowed and pads the file with zeros; only one that
      // would cut bytes off is a fault.
      if (source_.length->value < image_.end()) {
        fault(source_.length->place, "the length is " + std::to_string(source_.length->value) +
                                         " bytes, but the song's bytes run to " + std::to_string(image_.end()));
      }
      length = source_.length->value;
    }
    std::vector<uint8_t> bytes = image_.bytes(length);
    // The list already holds the faults of the parser and of the Image. With any of them the bytes
    // may hold zeros for unresolved names, and checking those would only add misleading faults.
    if (!diagnostics_.empty() || only_data) return bytes;
    std::vector<uint8_t> songs;
    for (const SongLine& s : source_.songs) songs.push_back(s.number);
    std::set<uint16_t> written_rows;
    for (const OrderLine& row : source_.order) written_rows.insert(row.position);
    for (const SongFault& f : check_song_file(SongView{bytes.data(), length}, songs, &written_rows)) {
      // A fault found beyond the file's bytes has no line of its own, so it is shown at the last
      // line that gave a byte.
      fault(f.offset < length ? image_.place_of(f.offset) : last_place(), f.message);
    }
    return bytes;
  }

 private:
  void fault(SourcePlace place, std::string message) { diagnostics_.push_back({place, std::move(message)}); }

  // The end can be 0x10000, which does not fit an offset; one less is 0xFFFF, which does.
  SourcePlace last_place() const {
    return image_.place_of(static_cast<uint16_t>(std::min<uint32_t>(image_.end(), IMAGE_BYTES) - 1));
  }

  // Blocks named by a number take it; the others take the lowest numbers left, in the order written.
  std::vector<int> number_blocks(const std::vector<SourceBlock>& blocks, int count, const std::string& kind) {
    // -1 marks a block that got no number because of a fault. resolve skips such a block and
    // write_blocks gives it no table entry.
    std::vector<int> numbers(blocks.size(), -1);
    std::vector<bool> taken(static_cast<size_t>(count), false);
    // The first pass settles the blocks named by number, wherever they stand in the text, so that
    // the second cannot hand their numbers to others. Blocks a, 0, b come out as 1, 0, 2.
    for (size_t i = 0; i < blocks.size(); ++i) {
      const std::optional<long> n = parse_number(blocks[i].name.name);
      if (!n) continue;
      if (*n < 0 || *n >= count) {
        fault(blocks[i].name.place, kind + " numbers run from 0 to " + std::to_string(count - 1));
      } else if (taken[static_cast<size_t>(*n)]) {
        fault(blocks[i].name.place, kind + " " + std::to_string(*n) + " is defined twice");
      } else {
        numbers[i] = static_cast<int>(*n);
        taken[static_cast<size_t>(*n)] = true;
      }
    }
    std::map<std::string, size_t> names;
    // Numbers are only ever taken, so the search can go on from here instead of starting again at
    // 0 for each block.
    int next = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (parse_number(blocks[i].name.name)) continue;
      // The first block of a name keeps it; a later one is reported and stays at -1.
      if (!names.emplace(blocks[i].name.name, i).second) {
        fault(blocks[i].name.place, kind + " \"" + blocks[i].name.name + "\" is defined twice");
        continue;
      }
      while (next < count && taken[static_cast<size_t>(next)]) ++next;
      if (next == count) {
        fault(blocks[i].name.place, "there are more than " + std::to_string(count) + " " + kind + "s");
        continue;
      }
      numbers[i] = next;
      taken[static_cast<size_t>(next++)] = true;
    }
    return numbers;
  }

  // Finds the number a reference stands for. A name that reads as a number is taken as one and
  // needs no block of that number, since data may supply the table entry and the items. That is
  // how text whose patterns are written as plain data still compiles.
  std::optional<uint8_t> resolve(const Reference& ref, const std::vector<SourceBlock>& blocks,
                                 const std::vector<int>& numbers, int count, const std::string& kind) {
    if (const std::optional<long> n = parse_number(ref.name)) {
      if (*n >= 0 && *n < count) return static_cast<uint8_t>(*n);
      fault(ref.place, kind + " numbers run from 0 to " + std::to_string(count - 1));
      return std::nullopt;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
      // A block without a number is passed over, so a reference to it gets its own fault as well.
      if (blocks[i].name.name == ref.name && numbers[i] >= 0) return static_cast<uint8_t>(numbers[i]);
    }
    fault(ref.place, "there is no " + kind + " named \"" + ref.name + "\"");
    return std::nullopt;
  }

  // A row given as a number need not be written in the text; whether the song can play from it is
  // left to check_song_file.
  std::optional<uint16_t> order_position(const Reference& ref) {
    if (const std::optional<long> n = parse_number(ref.name)) {
      if (*n >= 0 && *n <= 0xFFFF) return static_cast<uint16_t>(*n);
      fault(ref.place, "order rows run from 0 to 65535");
      return std::nullopt;
    }
    auto label = source_.order_labels.find(ref.name);
    if (label != source_.order_labels.end()) return label->second;
    fault(ref.place, "there is no order label \"" + ref.name + "\"");
    return std::nullopt;
  }

  // Caught here rather than in the file, where the track would read on into whatever lies behind.
  void check_pattern_end(const SourceBlock& b) {
    for (const SourceItem& item : b.items) {
      const bool ends = item.bytes.b3 == EVENT_PATTERN_END || item.bytes.b3 == EVENT_TRACK_END;
      // The type byte counts only if this line gives it. Without bit 3 of `written`, the byte in
      // the file comes from elsewhere.
      if (ends && (item.written & 0x8)) return;
    }
    fault(b.name.place,
          "pattern \"" + b.name.name + "\" has no pattern-end or track-end: a track would read on past it");
  }

  static uint32_t block_size(const SourceBlock& b) { return static_cast<uint32_t>(b.items.size()) * 4; }

  // Two bytes for each number up to the highest, gaps included: blocks 0 and 5 need 12 bytes. With
  // no numbered block the highest stays -1 and the size is 0.
  static uint32_t table_size(const std::vector<int>& numbers) {
    int highest = -1;
    for (int n : numbers) highest = std::max(highest, n);
    return static_cast<uint32_t>(2 * (highest + 1));
  }

  // Tables follow the order list, patterns and programs follow the tables, unless placed by `at`.
  void lay_out() {
    // The rows may be written out of order and with gaps, so the end of the list is that of the
    // highest position, not that of the last row.
    uint32_t order_end = AWS_ORDER_LIST;
    for (const OrderLine& row : source_.order) {
      order_end = std::max<uint32_t>(order_end, AWS_ORDER_LIST + AWS_ORDER_ROW_BYTES * (row.position + 1u));
    }
    pattern_table_ = source_.pattern_table_at ? source_.pattern_table_at->value : order_end;
    const uint32_t pattern_table_end = pattern_table_ + table_size(pattern_numbers_);
    program_table_ = source_.program_table_at ? source_.program_table_at->value : pattern_table_end;
    // Blocks start behind whichever ends last, since `at` can place either table before, between
    // or beyond the others.
    uint32_t cursor = std::max({order_end, pattern_table_end, program_table_ + table_size(program_numbers_)});
    for (const std::vector<SourceBlock>* blocks : {&source_.patterns, &source_.programs}) {
      for (const SourceBlock& b : *blocks) {
        // A block without `at` follows the furthest end so far. With the cursor at 0x400, a block
        // of three items at 0x300 ends at 0x30C and leaves the cursor alone; placed at 0x500 it
        // moves the cursor to 0x50C.
        const uint32_t at = b.at ? *b.at : cursor;
        offsets_.push_back(at);
        cursor = std::max(cursor, at + block_size(b));
      }
    }
  }

  void write_header() {
    // Words that no line of the text asked for are placed at its start, so a clash with them still
    // has somewhere to point.
    const SourcePlace first{1, 1};
    image_.put_word(AWS_PROGRAM_TABLE_WORD, static_cast<uint16_t>(program_table_),
                    source_.program_table_at ? source_.program_table_at->place : first);
    image_.put_word(AWS_PATTERN_TABLE_WORD, static_cast<uint16_t>(pattern_table_),
                    source_.pattern_table_at ? source_.pattern_table_at->place : first);
    std::vector<bool> defined(AWS_SONGS, false);
    for (const SongLine& s : source_.songs) {
      // Indexed without a check: a song number must be below AWS_SONGS by the time it gets here.
      if (defined[s.number]) fault(s.place, "song " + std::to_string(s.number) + " is defined twice");
      defined[s.number] = true;
      const std::optional<uint16_t> start = order_position(s.start);
      // An unresolved start has already been reported by order_position; the 0 merely lets the
      // remaining lines be looked at.
      image_.put_word(AWS_START_TABLE + 2u * s.number, start.value_or(0), s.place);
      image_.put_word(AWS_TEMPO_TABLE + 2u * s.number, s.tempo, s.place);
    }
    if (source_.songs.empty()) fault(first, "the text defines no song: write \"song 0 start ROW tempo TICKS\"");
  }

  void write_order() {
    for (const OrderLine& row : source_.order) {
      // The address comes from the row's position alone, so rows can be written in any order.
      const uint32_t at = AWS_ORDER_LIST + AWS_ORDER_ROW_BYTES * static_cast<uint32_t>(row.position);
      switch (row.kind) {
        case OrderLineKind::JUMP: {
          const uint16_t target = order_position(row.target).value_or(0);
          for (uint32_t i = 0; i < AWS_JUMP_ROW_MARK.size(); ++i) image_.put(at + i, AWS_JUMP_ROW_MARK[i], row.place);
          // The jump target is stored high byte first, unlike the table words: row 300 is 0x012C
          // and becomes 0x01, 0x2C.
          image_.put(at + 4, static_cast<uint8_t>(target >> 8), row.place);
          image_.put(at + 5, static_cast<uint8_t>(target), row.place);
          break;
        }
        case OrderLineKind::SKIP:
          // A skip row shares just the first two bytes of the jump mark. The next two are its own
          // and are kept as written.
          image_.put(at, AWS_JUMP_ROW_MARK[0], row.place);
          image_.put(at + 1, AWS_JUMP_ROW_MARK[1], row.place);
          image_.put(at + 2, row.skip_bytes[0], row.place);
          image_.put(at + 3, row.skip_bytes[1], row.place);
          break;
        case OrderLineKind::ORDINARY:
          for (uint32_t t = 0; t < AWS_TRACKS; ++t) {
            const OrderEntry& e = row.entries[t];
            if (!e.pattern) {
              // A silent track's transpose is never read.
              image_.put(at + 2 * t, AWS_SILENT_PATTERN, row.place);
              continue;
            }
            const auto n = resolve(*e.pattern, source_.patterns, pattern_numbers_, PATTERN_NUMBERS, "pattern");
            // Placed at the reference rather than at the row, so a clash points to the track entry
            // concerned.
            image_.put(at + 2 * t, n.value_or(0), e.pattern->place);
            image_.put(at + 2 * t + 1, e.transpose, e.pattern->place);
          }
          break;
      }
    }
  }

  void write_blocks(const std::vector<SourceBlock>& blocks, const std::vector<int>& numbers, uint32_t table,
                    bool programs) {
    // offsets_ holds the patterns first, so the programs' offsets start after as many entries as
    // there are patterns.
    const size_t first_offset = programs ? source_.patterns.size() : 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
      const SourceBlock& b = blocks[i];
      const uint32_t at = offsets_[first_offset + i];
      if (numbers[i] >= 0)
        image_.put_word(table + 2u * static_cast<uint32_t>(numbers[i]), static_cast<uint16_t>(at), b.name.place);
      for (size_t k = 0; k < b.items.size(); ++k) {
        // A copy, because the source is const and the resolved program number or target has to be
        // filled in before writing.
        SourceItem item = b.items[k];
        if (item.program) {
          item.bytes.b2 =
              resolve(*item.program, source_.programs, program_numbers_, PROGRAM_NUMBERS, "program").value_or(0);
        }
        // Targets are command numbers within the program, not byte offsets, and are stored low
        // byte first.
        if (item.target) {
          const uint16_t target = label_index(b, *item.target);
          item.bytes.b0 = static_cast<uint8_t>(target);
          item.bytes.b1 = static_cast<uint8_t>(target >> 8);
        }
        image_.put_item(at + 4 * static_cast<uint32_t>(k), item.bytes, item.written, item.place);
      }
    }
  }

  uint16_t label_index(const SourceBlock& b, const Reference& ref) {
    // A number outside 0 to 65535 falls through to the label search and is reported there as a
    // missing label.
    if (const std::optional<long> n = parse_number(ref.name)) {
      if (*n >= 0 && *n <= 0xFFFF) return static_cast<uint16_t>(*n);
    }
    auto label = b.labels.find(ref.name);
    if (label != b.labels.end()) return label->second;
    fault(ref.place, "there is no label \"" + ref.name + "\" in this program");
    return 0;
  }

  const SongSource& source_;
  // The same list the Image writes to, so testing it for emptiness covers both.
  std::vector<Diagnostic>& diagnostics_;
  Image image_;
  std::vector<int> pattern_numbers_, program_numbers_;
  uint32_t pattern_table_ = 0, program_table_ = 0;
  std::vector<uint32_t> offsets_;  // of the patterns, then of the programs
};

}  // namespace

CompiledSong compile_song_text(std::string_view text) {
  text = io::without_byte_order_mark(text);
  CompiledSong out;
  // The compiler runs even when the parser found faults, so that both report in one go.
  const SongSource source = parse_song_text(text, out.diagnostics);
  out.bytes = Compiler(source, out.diagnostics).run();
  // Faults are found stage by stage, not in text order. The stable sort keeps those at one place
  // in the order they were found.
  std::stable_sort(out.diagnostics.begin(), out.diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
    return a.place.line != b.place.line ? a.place.line < b.place.line : a.place.column < b.place.column;
  });
  return out;
}

std::string describe(const std::string& file, const Diagnostic& d) {
  return file + ":" + std::to_string(d.place.line) + ":" + std::to_string(d.place.column) + ": " + d.message;
}

}  // namespace formats
