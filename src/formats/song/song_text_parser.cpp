// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/song_text_parser.h"

#include <cctype>
#include <charconv>

#include "assets/working_buffers.h"
#include "formats/song/instrument_program.h"
#include "formats/song/opcode_names.h"

namespace formats {
namespace {

// Turns song text into a SongSource, noting each faulty line as a Diagnostic and reading on. The
// words of split_song_text pass once through Parser: its top-level loop reads one statement at a
// time, and a statement that opens a block reads on from the same line cursor up to its `end`.
// Constants, open repeats, the count of repeated entries and the next order position are carried
// from line to line, so the order of the text matters. Names stay unresolved References, and each
// item carries a mask of the bytes its line sets.
constexpr const char* NOTE_NAMES[12] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};
constexpr int EVENT_NOTES = 64;  // an event's note number has six bits
constexpr int MAX_ROWS = 256;    // a wait byte holds 0 to 255 rows after the event's own
// Limits one `repeat` line; the total over all repeats is limited separately below.
constexpr int MAX_REPEAT = 1024;
// An event takes 4 bytes of the file and an order row 16, so repeats that add more copies than this, over
// the whole text, make more than the song buffer holds. Unbounded, repeats inside repeats multiply to
// millions of lines.
constexpr size_t MAX_REPEATED_ENTRIES = SONG_BUFFER_BYTES / AWS_EVENT_BYTES;

// Thrown to leave a faulty line; the fault is already noted.
struct LineFault {};

// A name cannot begin with a digit or contain a sign. That keeps names apart from numbers in
// reference() and lets order_entry() split a transpose off a pattern name. The casts are needed
// because the ctype functions are undefined for negative char values.
bool is_name(std::string_view word) {
  if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) return false;
  for (char c : word) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

}  // namespace

// The sign and the 0x prefix are taken off by hand because from_chars reads neither `+` nor `0x`.
// "-0x10" gives -16. The whole word must be used up, and the magnitude may not pass 0xFFFFFF.
std::optional<long> parse_number(std::string_view word) {
  bool negative = !word.empty() && word[0] == '-';
  if (negative || (!word.empty() && word[0] == '+')) word.remove_prefix(1);
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  long value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // from_chars accepts a minus itself, so a second sign as in "--5" arrives here as a negative
  // value and is refused.
  if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < 0 || value > 0xFFFFFF) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

namespace {

// Good for one run(): the cursor only moves forward and the result is moved out at the end. A
// LineFault leaves the current line for the nearest loop, which is block() within a block and
// run() outside one.
class Parser {
 public:
  Parser(std::string_view text, std::vector<Diagnostic>& diagnostics)
      : lines_(split_song_text(text)), diagnostics_(diagnostics) {}

  SongSource run() {
    while (at_ < lines_.size()) {
      // The cursor moves on before the line is handled, so a fault cannot make the loop read the
      // same line again.
      const TextLine& line = lines_[at_++];
      try {
        top_level(line);
      } catch (const LineFault&) {
      }
    }
    return std::move(source_);
  }

 private:
  // For faults that make the rest of the line useless. The message must be noted before the throw,
  // because LineFault carries nothing and the catching loops drop it.
  [[noreturn]] void fault(SourcePlace place, std::string message) {
    diagnostics_.push_back({place, std::move(message)});
    throw LineFault{};
  }
  // Notes a fault without leaving the current function, for checks made after a block's lines have
  // been read, when the block should still be kept.
  void note_fault(SourcePlace place, std::string message) { diagnostics_.push_back({place, std::move(message)}); }

  // The word's text with named constants put in.
  std::string value_text(const Word& word) const {
    // One lookup is enough: `const` stores its value already resolved, so a constant defined
    // through another holds the final text.
    auto constant = constants_.find(word.text);
    return constant != constants_.end() ? constant->second : word.text;
  }

  // The value returned lies in low to high, both included, and the callers' narrowing casts rely
  // on these limits. The messages quote the word as written and point at it, even when a constant
  // supplied the value.
  long number(const Word& word, long low, long high, const char* what) {
    std::optional<long> value = parse_number(value_text(word));
    if (!value) fault(word.place, std::string(what) + " must be a number, not \"" + word.text + "\"");
    if (*value < low || *value > high) {
      fault(word.place, std::string(what) + " must lie between " + std::to_string(low) + " and " +
                            std::to_string(high) + ", not " + std::to_string(*value));
    }
    return *value;
  }

  uint8_t note(const Word& word) {
    std::optional<int> value = parse_note_name(value_text(word));
    if (!value) fault(word.place, "\"" + word.text + "\" is not a note (C-4, F#3, Bb2, ...)");
    // parse_note_name reaches 71 (B-5), but six bits hold only 0 to 63. The limit is D#5: 12 * 5 +
    // 3 = 63.
    if (*value >= EVENT_NOTES) {
      fault(word.place, "note " + word.text + " is above D#5, the highest an event holds; transpose the row instead");
    }
    return static_cast<uint8_t>(*value);
  }

  // Keeps the text after constants are put in, with the place of the word as written. Whether the
  // named thing exists is not checked here.
  Reference reference(const Word& word) {
    std::string text = value_text(word);
    if (!is_name(text) && !parse_number(text)) fault(word.place, "\"" + word.text + "\" is not a name or a number");
    return {text, word.place};
  }

  // Words w[first..] as `size` fields; the count must be between min and max.
  void expect_words(const TextLine& line, size_t min, size_t max, const char* form) {
    // The counts include the keyword, so `wait ROWS` asks for exactly 2. Callers index into
    // `words` freely after this check.
    if (line.words.size() < min || line.words.size() > max) {
      fault(line.place(), "\"" + line.words[0].text + "\" is written " + form);
    }
  }

  // `from` is the index of the first word after the name. Nothing there means no fixed offset;
  // otherwise exactly two words, `at` and the offset, must follow.
  std::optional<uint16_t> placement(const TextLine& line, size_t from) {
    if (line.words.size() == from) return std::nullopt;
    if (line.words.size() != from + 2 || line.words[from].text != "at") {
      fault(line.words[std::min(from, line.words.size() - 1)].place,
            "\"" + line.words[0].text + "\" takes a name and may take \"at OFFSET\"");
    }
    return static_cast<uint16_t>(number(line.words[from + 1], 0, 0xFFFF, "an offset"));
  }

  // The lines of a block up to its `end`; the caller parses each in turn.
  template <typename LineHandler>
  void block(const TextLine& opening, LineHandler handle) {
    while (at_ < lines_.size()) {
      const TextLine& line = lines_[at_++];
      // While a repeat is open, an `end` belongs to it and is passed on to the handler, which must
      // close it through repeat_end(). Only with no repeat open does `end` close the block, so
      // handlers without repeats rely on `repeats_` being empty.
      if (line.words[0].text == "end" && line.words.size() == 1) {
        if (repeats_.empty()) return;
      }
      try {
        // A faulty line costs only itself; the block goes on, so one pass can report several
        // faults.
        handle(line);
      } catch (const LineFault&) {
      }
    }
    note_fault(opening.place(), "\"" + opening.words[0].text + "\" has no \"end\"");
  }

  void top_level(const TextLine& line) {
    const std::string& keyword = line.words[0].text;
    if (keyword == "const") {
      expect_words(line, 3, 3, "const NAME VALUE");
      if (!is_name(line.words[1].text)) fault(line.words[1].place, "a constant's name must begin with a letter");
      // Resolving now means the value is fixed at this line: a later change to a constant used
      // here has no effect on this one. Defining the same name again replaces its value for the
      // lines that follow.
      constants_[line.words[1].text] = value_text(line.words[2]);
    } else if (keyword == "song") {
      song(line);
    } else if (keyword == "length") {
      expect_words(line, 2, 2, "length BYTES");
      source_.length = PlacedWord{static_cast<uint16_t>(number(line.words[1], 0, 0xFFFF, "a length")), line.place()};
    } else if (keyword == "pattern-table" || keyword == "program-table") {
      expect_words(line, 3, 3, "TABLE at OFFSET");
      if (line.words[1].text != "at") fault(line.words[1].place, "\"at\" must follow \"" + keyword + "\"");
      PlacedWord word{static_cast<uint16_t>(number(line.words[2], 0, 0xFFFF, "an offset")), line.place()};
      (keyword == "pattern-table" ? source_.pattern_table_at : source_.program_table_at) = word;
    } else if (keyword == "order") {
      expect_words(line, 1, 1, "on a line of its own");
      order(line);
    } else if (keyword == "pattern" || keyword == "program" || keyword == "instrument") {
      if (line.words.size() < 2) fault(line.place(), "\"" + keyword + "\" needs a name");
      // The opening line is checked in full before any body line is read.
      SourceBlock b{reference(line.words[1]), placement(line, 2), {}, {}};
      if (keyword == "pattern") {
        pattern(line, b);
        source_.patterns.push_back(std::move(b));
      } else {
        // An instrument is stored among the programs, since instrument() has already turned it
        // into program commands.
        keyword == "program" ? program(line, b) : instrument(line, b);
        source_.programs.push_back(std::move(b));
      }
    } else if (keyword == "data") {
      data(line);
    } else {
      fault(line.place(), "\"" + keyword + "\" is not a statement (song, order, pattern, program, instrument, ...)");
    }
  }

  void song(const TextLine& line) {
    if (line.words.size() != 6 || line.words[2].text != "start" || line.words[4].text != "tempo") {
      fault(line.place(), "a song is written \"song NUMBER start ROW tempo TICKS\"");
    }
    source_.songs.push_back({static_cast<uint8_t>(number(line.words[1], 0, AWS_SONGS - 1, "a song number")),
                             reference(line.words[3]),
                             static_cast<uint16_t>(number(line.words[5], 0, 0xFFFF, "a tempo")), line.place()});
  }

  // Repeats: the items (or rows) from the `repeat` line on are copied when its `end` comes.
  struct Repeat {
    // The index of the first repeated entry, taken from the list's size when the `repeat` line is
    // read.
    size_t first;
    // The total number of passes, with the written one included: a count of 1 adds no copies.
    int count;
    SourcePlace place;
  };

  // Returns true when the line was a `repeat` and needs no more handling. `size` is the present
  // length of the list the handler fills, the same list that repeat_end() must later be given.
  bool repeat_line(const TextLine& line, size_t size) {
    if (line.words[0].text == "repeat") {
      expect_words(line, 2, 2, "repeat COUNT");
      repeats_.push_back(
          {size, static_cast<int>(number(line.words[1], 1, MAX_REPEAT, "a repeat count")), line.place()});
      return true;
    }
    return false;
  }
  template <typename T>
  bool repeat_end(const TextLine& line, std::vector<T>& items) {
    // False means the line does not close a repeat and the caller must read it as something else.
    if (line.words[0].text != "end" || line.words.size() != 1 || repeats_.empty()) return false;
    Repeat r = repeats_.back();
    // Popped before the limit is checked, so that a fault below still leaves the next `end` to the
    // enclosing repeat or the block.
    repeats_.pop_back();
    // A separate copy is needed: inserting a vector's own range into itself is not allowed, as
    // growth would invalidate the iterators.
    std::vector<T> body(items.begin() + static_cast<std::ptrdiff_t>(r.first), items.end());
    // Three events with a count of 4 add 3 * 3 = 9 copies. Repeats nest: one event repeated twice
    // inside a repeat of 3 adds 1, then 2 * 2 = 4, so 5 copies for 6 events.
    const size_t copies = body.size() * static_cast<size_t>(r.count - 1);
    if (repeated_entries_ + copies > MAX_REPEATED_ENTRIES) {
      fault(r.place, "the repeats make more than " + std::to_string(MAX_REPEATED_ENTRIES) +
                         " events or rows, more than the " + std::to_string(SONG_BUFFER_BYTES) +
                         " bytes of the player's song buffer can hold");
    }
    // Counted only once the limit has been passed, so a refused repeat does not use up the
    // allowance.
    repeated_entries_ += copies;
    for (int i = 1; i < r.count; ++i) items.insert(items.end(), body.begin(), body.end());
    return true;
  }
  // Called after each block that allows repeats. Clearing the list matters, because a repeat left
  // open would claim the `end` of the next block. note_fault() is used so that every open repeat
  // is reported and the block is still stored.
  void close_repeats() {
    for (const Repeat& r : repeats_) note_fault(r.place, "\"repeat\" has no \"end\"");
    repeats_.clear();
  }

  // The text counts the event's own row and the byte does not: 1 row is stored as 0 and 256 rows
  // as 255.
  uint8_t rows_byte(const Word& word) { return static_cast<uint8_t>(number(word, 1, MAX_ROWS, "a count of rows") - 1); }
  uint8_t channel(const Word& word) { return static_cast<uint8_t>(number(word, 0, 8, "a channel")); }
  // Takes signed or unsigned notation for the same byte: -1 and 255 both give 0xFF.
  uint8_t byte(const Word& word, const char* what) { return static_cast<uint8_t>(number(word, -128, 255, what)); }

  // Bit i of `written` stands for byte i: 0x8 is byte 3 alone, 0x9 bytes 0 and 3, 0xB bytes 0, 1
  // and 3, 0xE bytes 1 to 3. Each caller must pass a mask that matches its kind of line, as bytes
  // outside it are left open to other content.
  SourceItem item(const Item& bytes, uint8_t written, SourcePlace place) { return {bytes, written, {}, {}, place}; }

  // The way to give all four bytes of an event or a command directly; no kind is checked.
  SourceItem raw_bytes(const TextLine& line) {
    expect_words(line, 5, 5, "bytes B0 B1 B2 B3");
    Item b{byte(line.words[1], "a byte"), byte(line.words[2], "a byte"), byte(line.words[3], "a byte"),
           byte(line.words[4], "a byte")};
    return item(b, 0xF, line.place());
  }

  void pattern(const TextLine& opening, SourceBlock& b) {
    block(opening, [&](const TextLine& line) {
      // Repeats come first, since event_line() knows neither `repeat` nor `end`.
      if (repeat_line(line, b.items.size()) || repeat_end(line, b.items)) return;
      event_line(line, b.items);
    });
    close_repeats();
  }

  void event_line(const TextLine& line, std::vector<SourceItem>& items) {
    const std::string& k = line.words[0].text;
    const SourcePlace place = line.place();
    // Constants are put in for this test, so a constant that holds a note name can begin an event
    // line. The other event words are compared as written. Notes above D#5 also get in here and
    // are then refused by note().
    if (parse_note_name(value_text(line.words[0]))) {
      expect_words(line, 3, 4, "NOTE CHANNEL PROGRAM [ROWS]");
      const uint8_t n = note(line.words[0]);
      // The 0 stands in for the program byte, which is filled in once `program` has been resolved.
      // Byte 0 stays unwritten unless the line gives a row count.
      SourceItem e = item(formats::note(channel(line.words[1]), 0, n), 0xE, place);
      e.program = reference(line.words[2]);
      if (line.words.size() == 4) {
        // The row count changes the kind of event and puts byte 0 to use, so the event is built
        // anew and all four bytes are marked written.
        e.bytes = note_and_wait(e.bytes.b1, 0, n, rows_byte(line.words[3]));
        e.written = 0xF;
      }
      items.push_back(e);
    } else if (k == "chord") {
      if (line.words.size() < 4) fault(place, "a chord is written \"chord FIRST-CHANNEL PROGRAM NOTE NOTE... [ROWS]\"");
      const uint8_t first = channel(line.words[1]);
      const Reference program = reference(line.words[2]);
      size_t last_note = line.words.size() - 1;
      std::optional<uint8_t> rows;
      // The last word is a row count unless it reads as a note name; in that case `last_note`
      // steps back to the word before it.
      if (!parse_note_name(value_text(line.words[last_note]))) rows = rows_byte(line.words[last_note--]);
      // Notes begin at word 3, so `chord 0 bell 4` ends up here: its 4 is taken as the row count
      // and leaves `last_note` at 2.
      if (last_note < 3) fault(place, "a chord needs at least one note");
      for (size_t i = 3; i <= last_note; ++i) {
        const uint8_t n = note(line.words[i]);
        // Each note takes the next channel: `chord 2 bell C-4 E-4 G-4 8` uses channels 2, 3 and 4.
        const long c = first + static_cast<long>(i - 3);
        if (c > 8) fault(line.words[i].place, "the chord runs past channel 8");
        // Only the last note carries the row count; in the example above G-4 gets a wait byte of 7
        // and the other two get none.
        const bool waits = rows && i == last_note;
        SourceItem e = item(
            waits ? note_and_wait(static_cast<uint8_t>(c), 0, n, *rows) : formats::note(static_cast<uint8_t>(c), 0, n),
            waits ? 0xF : 0xE, line.words[i].place);
        e.program = program;
        items.push_back(e);
      }
    } else if (k == "rest") {
      expect_words(line, 1, 2, "rest [TYPE]");
      uint8_t type = 0x40;
      if (line.words.size() == 2) {
        type = static_cast<uint8_t>(number(line.words[1], 0x40, 0xFF, "a rest's event type"));
        // The range check alone is not enough, as not every value from 0x40 to 0xFF is a rest.
        if (!is_rest_event(type)) fault(line.words[1].place, "event type " + std::to_string(type) + " is not a rest");
      }
      items.push_back(item(rest(type), 0x8, place));
    } else if (k == "wait") {
      expect_words(line, 2, 2, "wait ROWS");
      items.push_back(item(wait_event(rows_byte(line.words[1])), 0xC, place));
    } else if (k == "release") {
      // One event per channel, up to nine in a line, each placed at its own word so that later
      // messages can point at the channel meant.
      expect_words(line, 2, 10, "release CHANNEL...");
      for (size_t i = 1; i < line.words.size(); ++i)
        items.push_back(item(release(channel(line.words[i])), 0xA, line.words[i].place));
    } else if (k == "marker") {
      expect_words(line, 3, 3, "marker SLOT VALUE");
      items.push_back(item(marker(static_cast<uint8_t>(number(line.words[1], 0, 3, "a marker slot")),
                                  static_cast<uint8_t>(number(line.words[2], 0, 255, "a marker value"))),
                           0xE, place));
    } else if (k == "pattern-end" || k == "track-end") {
      expect_words(line, 1, 1, "on its own");
      items.push_back(item(k == "pattern-end" ? pattern_end() : track_end(), 0x8, place));
    } else if (k == "bytes") {
      items.push_back(raw_bytes(line));
    } else {
      fault(place, "\"" + k + "\" is not an event (a note, chord, rest, wait, release, marker, ...)");
    }
  }

  void program(const TextLine& opening, SourceBlock& b) {
    block(opening, [&](const TextLine& line) {
      const std::string& k = line.words[0].text;
      if (line.words.size() == 1 && k.size() > 1 && k.back() == ':') {
        const std::string label = k.substr(0, k.size() - 1);
        if (!is_name(label)) fault(line.place(), "a label's name must begin with a letter");
        // A label's value is the number of commands before it, so it names the command that
        // follows. emplace keeps the first entry when a name comes twice. Labels belong to their
        // own program and may recur in another.
        if (!b.labels.emplace(label, static_cast<uint16_t>(b.items.size())).second)
          fault(line.place(), "label \"" + label + "\" is given twice");
        return;
      }
      b.items.push_back(command_line(line));
    });
  }

  // Builds one command from its line. The command's kind, not its name, decides which words it
  // takes and which bytes count as written.
  SourceItem command_line(const TextLine& line) {
    const std::string& k = line.words[0].text;
    const SourcePlace place = line.place();
    const std::optional<Opcode> opcode = named_opcode(k);
    if (!opcode) {
      // `bytes` is no opcode name, so it is looked for only after named_opcode() has failed.
      if (k == "bytes") return raw_bytes(line);
      fault(place, "\"" + k + "\" is not a command (stay, wait, hold, loop, key-on, operator-register, ...)");
    }
    switch (command_kind(*opcode)) {
      case CommandKind::OPERATOR_REGISTER:
      case CommandKind::CHANNEL_REGISTER:
      case CommandKind::REGISTER:
        expect_words(line, 3, 3, "REGISTER VALUE");
        return item(command(*opcode, byte(line.words[1], "a register"), byte(line.words[2], "a value")), 0xB, place);
      case CommandKind::WAIT:
      case CommandKind::SET_FREQUENCY: {
        // Both kinds take one 16-bit word, which fills bytes 0 and 1; byte 2 stays unwritten.
        expect_words(line, 2, 2, "with one word");
        const auto w = static_cast<uint16_t>(number(line.words[1], 0, 0xFFFF, "a word"));
        return item(word_command(*opcode, w), 0xB, place);
      }
      case CommandKind::HOLD:
        expect_words(line, 2, 2, "hold COUNT");
        return item(hold(static_cast<uint8_t>(number(line.words[1], 0, 255, "a hold count"))), 0x9, place);
      case CommandKind::NOTE_FREQUENCY:
        expect_words(line, 2, 2, "note-frequency OFFSET");
        return item(note_frequency(byte(line.words[1], "a note offset")), 0x9, place);
      case CommandKind::LOOP:
      case CommandKind::LOOP_WHILE_HELD: {
        if (line.words.size() != 4 || line.words[2].text != "count") {
          fault(place, "\"" + k + "\" is written \"" + k + " LABEL count COUNT\"");
        }
        // The word is 0 until `target` is resolved to a command index. The mask still covers bytes
        // 0 and 1, because the target will fill them, and byte 2 holds the count.
        SourceItem c = item(
            word_command(*opcode, 0, static_cast<uint8_t>(number(line.words[3], 0, 255, "a loop count"))), 0xF, place);
        c.target = reference(line.words[1]);
        return c;
      }
      default:  // stay, skip, key-on and key-off stand on their own
        expect_words(line, 1, 1, "on its own");
        return item(command(*opcode), 0x8, place);
    }
  }

  // Reads settings in any order straight into `op`. A later line for the same operator adds to
  // what earlier lines set, and a setting given twice keeps its last value.
  void operator_settings(const TextLine& line, OperatorSettings& op) {
    struct Field {
      const char* name;
      uint8_t OperatorSettings::*field;
      int high;
    };
    static constexpr Field fields[] = {
        {"multiplier", &OperatorSettings::multiplier, 15}, {"key-scale-level", &OperatorSettings::key_scale_level, 3},
        {"level", &OperatorSettings::level, 63},           {"attack", &OperatorSettings::attack, 15},
        {"decay", &OperatorSettings::decay, 15},           {"sustain", &OperatorSettings::sustain, 15},
        {"release", &OperatorSettings::release, 15},       {"waveform", &OperatorSettings::waveform, 3}};
    struct Flag {
      const char* name;
      bool OperatorSettings::*field;
      bool value;
    };
    // `sustained` and `percussive` are the two states of one flag. `sustained` is also distinct
    // from the numeric `sustain` above; names are compared whole.
    static constexpr Flag flags[] = {{"sustained", &OperatorSettings::sustained, true},
                                     {"percussive", &OperatorSettings::sustained, false},
                                     {"vibrato", &OperatorSettings::vibrato, true},
                                     {"tremolo", &OperatorSettings::tremolo, true},
                                     {"key-scale-rate", &OperatorSettings::key_scale_rate, true}};
    for (size_t i = 1; i < line.words.size(); ++i) {
      const Word& w = line.words[i];
      bool known = false;
      for (const Field& f : fields) {
        if (w.text != f.name) continue;
        if (i + 1 >= line.words.size()) fault(w.place, "\"" + w.text + "\" needs a value");
        // `++i` steps over the value so that the outer loop does not read it as a setting. `w`
        // still refers to the name, so the comparisons that follow are not affected.
        op.*f.field = static_cast<uint8_t>(number(line.words[++i], 0, f.high, f.name));
        known = true;
      }
      for (const Flag& f : flags) {
        if (w.text == f.name) op.*f.field = f.value, known = true;
      }
      if (!known) fault(w.place, "\"" + w.text + "\" is not an operator setting");
    }
  }

  void instrument(const TextLine& opening, SourceBlock& b) {
    // Starts from the defaults of InstrumentSettings, so lines left out of the block keep those
    // values.
    InstrumentSettings s;
    block(opening, [&](const TextLine& line) {
      const std::string& k = line.words[0].text;
      if (k == "modulator" || k == "carrier") {
        operator_settings(line, k == "modulator" ? s.modulator : s.carrier);
      } else if (k == "feedback") {
        expect_words(line, 2, 2, "feedback 0-7");
        s.feedback = static_cast<uint8_t>(number(line.words[1], 0, 7, "feedback"));
      } else if (k == "connection") {
        expect_words(line, 2, 2, "connection fm|additive");
        if (line.words[1].text != "fm" && line.words[1].text != "additive")
          fault(line.words[1].place, "the connection is fm or additive");
        s.additive = line.words[1].text == "additive";
      } else if (k == "length") {
        expect_words(line, 2, 2, "length held|TICKS");
        if (line.words[1].text == "held") {
          // An empty length stands for `held`, and the check against the steps below is then
          // skipped.
          s.length.reset();
        } else {
          s.length = static_cast<uint16_t>(number(line.words[1], 1, 32768, "a length in ticks"));
        }
      } else if (k == "step") {
        step(line, s);
      } else {
        fault(line.place(), "\"" + k + "\" is not an instrument setting (modulator, carrier, feedback, ...)");
      }
    });
    unsigned step_ticks = 0;
    for (const InstrumentStep& st : s.steps) step_ticks += st.ticks;
    // Equal is not enough: steps of 10 and 20 ticks need a length of at least 31.
    if (s.length && *s.length <= step_ticks) {
      note_fault(opening.place(),
                 "the instrument's length must be longer than its steps (" + std::to_string(step_ticks) + " ticks)");
    }
    // The commands are generated from the settings as a whole, so each has all its bytes written
    // and points at the instrument's opening line.
    for (const Item& c : instrument_program(s)) b.items.push_back(item(c, 0xF, opening.place()));
  }

  void step(const TextLine& line, InstrumentSettings& s) {
    // The keyword and the ticks are followed by pairs, so the count must be even, and at least one
    // pair is required.
    if (line.words.size() < 4 || line.words.size() % 2) {
      fault(line.place(), "a step is written \"step TICKS [pitch SEMITONES] [volume STEPS]\"");
    }
    InstrumentStep st;
    st.ticks = static_cast<uint16_t>(number(line.words[1], 1, 32768, "a step's ticks"));
    for (size_t i = 2; i + 1 < line.words.size(); i += 2) {
      if (line.words[i].text == "pitch") {
        st.pitch = static_cast<int8_t>(number(line.words[i + 1], -71, 71, "a pitch step"));
      } else if (line.words[i].text == "volume") {
        st.volume = static_cast<uint8_t>(number(line.words[i + 1], 0, 63, "a volume step"));
      } else {
        fault(line.words[i].place, "a step changes pitch or volume, not \"" + line.words[i].text + "\"");
      }
    }
    // Added only when the whole line has passed, so a faulty step leaves no partial entry behind.
    s.steps.push_back(st);
  }

  // Reads rows into the one order list that all `order` blocks share. The next position is kept
  // between blocks, so a second block continues where the first stopped unless an `at` line moves
  // it.
  void order(const TextLine& opening) {
    std::vector<OrderLine>& rows = source_.order;
    block(opening, [&](const TextLine& line) {
      const std::string& k = line.words[0].text;
      if (repeat_line(line, rows.size())) return;
      if (!repeats_.empty() && k == "end" && line.words.size() == 1) {
        // Must be read before repeat_end(), which removes the entry.
        const size_t first = repeats_.back().first;
        repeat_end(line, rows);
        // The copies follow one another.
        for (size_t i = first + 1; i < rows.size(); ++i)
          rows[i].position = static_cast<uint16_t>(rows[i - 1].position + 1);
        // Rows at 10 and 11 repeated 3 times take positions 10 to 15, and the next row goes to 16.
        // Renumbering starts from the first row, so an `at` between rows of a repeat does not
        // last. An empty repeat leaves the position alone.
        if (rows.size() > first) next_position_ = static_cast<uint16_t>(rows.back().position + 1);
        return;
      }
      if (line.words.size() == 1 && k.size() > 1 && k.back() == ':') {
        const std::string label = k.substr(0, k.size() - 1);
        if (!is_name(label)) fault(line.place(), "a label's name must begin with a letter");
        // The copies would give such a label more than one row.
        if (!repeats_.empty()) fault(line.place(), "a label cannot stand inside a repeat");
        // The label names the position of the next row. An `at` line after it does not move it.
        if (!source_.order_labels.emplace(label, next_position_).second)
          fault(line.place(), "label \"" + label + "\" is given twice");
        return;
      }
      if (k == "at") {
        expect_words(line, 2, 2, "at ROW");
        next_position_ = static_cast<uint16_t>(number(line.words[1], 0, 0xFFFF, "an order row"));
        return;
      }
      OrderLine row;
      row.place = line.place();
      row.position = next_position_;
      if (k == "jump") {
        expect_words(line, 2, 2, "jump ROW");
        row.kind = OrderLineKind::JUMP;
        row.target = reference(line.words[1]);
      } else if (k == "skip") {
        expect_words(line, 1, 3, "skip [BYTE2 BYTE3]");
        row.kind = OrderLineKind::SKIP;
        if (line.words.size() == 3) {
          row.skip_bytes = {byte(line.words[1], "a byte"), byte(line.words[2], "a byte")};
        } else if (line.words.size() == 2) {
          fault(line.words[1].place, "a skip row takes both of its bytes 2 and 3, or neither");
        }
        // This check covers bytes typed by hand; the default 00 00 passes.
        if (row.skip_bytes == std::array<uint8_t, 2>{0x00, 0x01})
          fault(line.place(), "bytes 00 01 make a jump row, not a skip row");
      } else {
        if (line.words.size() > AWS_TRACKS) fault(line.words[AWS_TRACKS].place, "an order row has eight tracks");
        // Tracks the line does not give keep their default entry and are silent.
        for (size_t t = 0; t < line.words.size(); ++t) row.entries[t] = order_entry(line.words[t]);
      }
      rows.push_back(row);
      next_position_ = static_cast<uint16_t>(next_position_ + 1);
    });
    close_repeats();
  }

  OrderEntry order_entry(const Word& word) {
    if (word.text == "-") return {};
    // The search starts at index 1, so a leading sign stays with the name. Names contain no signs,
    // so the first one found begins the transpose.
    const size_t sign = word.text.find_first_of("+-", 1);
    Word name{word.text.substr(0, sign), word.place};
    OrderEntry entry{reference(name), 0};
    if (sign != std::string::npos) {
      Word shift{word.text.substr(sign), {word.place.line, word.place.column + static_cast<int>(sign)}};
      // `bass-12` gives the name `bass` and a shift of -12, stored as 256 - 12 = 244. The shift's
      // column moves on by 4, so a fault points at the sign.
      entry.transpose = static_cast<uint8_t>(number(shift, -128, 255, "a transpose"));
    }
    return entry;
  }

  void data(const TextLine& opening) {
    if (opening.words.size() != 3 || opening.words[1].text != "at")
      fault(opening.place(), "data is written \"data at OFFSET\"");
    DataBlock d;
    d.at = static_cast<uint16_t>(number(opening.words[2], 0, 0xFFFF, "an offset"));
    block(opening, [&](const TextLine& line) {
      for (const Word& w : line.words) {
        std::optional<long> value;
        // The prefix makes parse_number read hex: `10` is 16. Constants are not put in here.
        if (w.text.size() == 2) value = parse_number("0x" + w.text);
        if (!value || *value < 0) fault(w.place, "data is written as two hex digits a byte, not \"" + w.text + "\"");
        d.bytes.push_back(static_cast<uint8_t>(*value));
        // Grows in step with `bytes`, so both lists have the same index for a byte and its place.
        d.places.push_back(w.place);
      }
    });
    source_.data.push_back(std::move(d));
  }

  // Never changed after construction; the line references held while a block is read depend on
  // that.
  std::vector<TextLine> lines_;
  // The next unread line, shared by run() and block(), so reading resumes after a block's `end`.
  size_t at_ = 0;
  std::vector<Diagnostic>& diagnostics_;
  SongSource source_;
  // Filled as `const` lines are met, so a constant must be defined above its first use.
  std::map<std::string, std::string> constants_;
  // Open repeats, innermost last. Must be empty between blocks.
  std::vector<Repeat> repeats_;
  size_t repeated_entries_ = 0;  // the copies all repeats so far have added
  uint16_t next_position_ = 0;
};

}  // namespace

std::optional<int> parse_note_name(std::string_view word) {
  if (word.size() != 3) return std::nullopt;
  static constexpr int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
  if (word[0] < 'A' || word[0] > 'G' || word[2] < '0' || word[2] > '5') return std::nullopt;
  // A sharp or flat may cross an octave: B#3 is 36 + 12 = 48, the same as C-4, and Cb4 is 47, the
  // same as B-3.
  int semitone = letters[word[0] - 'A'];
  if (word[1] == '#') {
    ++semitone;
  } else if (word[1] == 'b') {
    --semitone;
  } else if (word[1] != '-') {
    return std::nullopt;
  }
  const int n = 12 * (word[2] - '0') + semitone;
  // Only the outer ends can fail: Cb0 would be -1 and B#5 would be 72.
  if (n < 0 || n > 71) return std::nullopt;
  return n;
}

// Uses sharps only, so Bb2 (34) comes back as A#2. The note must not be negative, as the remainder
// is used as an index.
std::string note_name(int note) { return NOTE_NAMES[note % 12] + std::to_string(note / 12); }

// Faults are appended to `diagnostics`, and the result holds whatever could be read. A caller must
// look at the diagnostics before taking the source as complete.
SongSource parse_song_text(std::string_view text, std::vector<Diagnostic>& diagnostics) {
  return Parser(text, diagnostics).run();
}

}  // namespace formats
