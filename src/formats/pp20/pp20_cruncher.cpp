// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_cruncher.h"

#include <algorithm>
#include <string>

#include "formats/pp20/pp20_match_finder.h"
#include "formats/pp20/pp20_parse.h"
#include "formats/pp20/pp20_stream_writer.h"

namespace formats {
namespace {

// Bounds on the match finder's work per position; see Pp20MatchFinder.
constexpr uint32_t CHAIN_DEPTH = 256;
constexpr uint32_t NICE_LENGTH = 258;
constexpr uint32_t STREAM_OVERHEAD = 12;  // tag, table and trailer

Pp20MatchFinder find_matches(std::span<const uint8_t> ordered, const Pp20Table& table) {
  const uint32_t widest = *std::max_element(table.begin(), table.end());
  return Pp20MatchFinder(ordered, 1u << widest, CHAIN_DEPTH, NICE_LENGTH);
}

void check_length(std::span<const uint8_t> data) {
  if (data.size() > PP20_MAX_LENGTH) {
    throw Pp20CrunchRefused(std::to_string(data.size()) + " bytes are more than a PP20 stream can hold (" +
                            std::to_string(PP20_MAX_LENGTH) + ")");
  }
}

// The cheapest stream under one table that decrunches in place, or the margin the cheapest stream of any
// kind would need.
struct Attempt {
  std::optional<Pp20Crunched> crunched;
  uint32_t margin_needed = 0;
};

Attempt crunch_with(std::span<const uint8_t> ordered, const Pp20Preset& preset) {
  const Pp20MatchFinder matches = find_matches(ordered, preset.table);
  // The in-place rule is kept conservatively by the parse; when it finds no parse that keeps it, the
  // cheapest parse of all may still keep it when measured exactly.
  std::optional<Pp20Parse> parse = Pp20Parser(ordered, matches, preset.table, {}).cheapest();
  if (!parse) parse = Pp20Parser(ordered, matches, preset.table, {.required = false}).cheapest();
  const uint32_t margin = pp20_margin_needed(ordered, *parse, preset.table);
  if (margin > PP20_IN_PLACE_MARGIN) return {std::nullopt, margin};
  return {Pp20Crunched{pp20_write_stream(ordered, *parse, preset.table), preset, margin}, margin};
}

}  // namespace

Pp20Crunched pp20_crunch(std::span<const uint8_t> data, std::optional<Pp20Preset> preset) {
  check_length(data);
  const std::vector<uint8_t> ordered = pp20_decrunch_order(data);
  std::optional<Pp20Crunched> smallest;
  uint32_t least_margin = UINT32_MAX;
  for (const Pp20Preset& candidate : PP20_PRESETS) {
    if (preset && preset->table != candidate.table) continue;
    Attempt attempt = crunch_with(ordered, candidate);
    least_margin = std::min(least_margin, attempt.margin_needed);
    if (attempt.crunched && (!smallest || attempt.crunched->stream.size() < smallest->stream.size())) {
      smallest = std::move(attempt.crunched);
    }
  }
  if (!smallest) {
    throw Pp20CrunchRefused("the data cannot be packed to decrunch in place with the stream " +
                            std::to_string(PP20_IN_PLACE_MARGIN) + " bytes below its output (it would need " +
                            std::to_string(least_margin) + "); it is too little compressible");
  }
  return std::move(*smallest);
}

Pp20Crunched pp20_crunch_to_length(std::span<const uint8_t> data, Pp20Preset preset, uint32_t length) {
  check_length(data);
  const std::string wanted = "a stream of exactly " + std::to_string(length) + " bytes";
  if (length < STREAM_OVERHEAD + 4 || data.empty()) {
    throw Pp20CrunchRefused(wanted + " cannot hold " + std::to_string(data.size()) + " bytes of data");
  }
  // The bitstream fills whole words; the bytes left over go between the table and the words.
  const uint32_t padding = (length - STREAM_OVERHEAD) % 4;
  const uint64_t words = (length - STREAM_OVERHEAD - padding) / 4;
  const std::vector<uint8_t> ordered = pp20_decrunch_order(data);
  const Pp20MatchFinder matches = find_matches(ordered, preset.table);
  const Pp20Parser parser(ordered, matches, preset.table, {.required = true, .padding = padding});
  const std::optional<Pp20Parse> parse = parser.within(32 * (words - 1) + 1, 32 * words);
  if (!parse) {
    throw Pp20CrunchRefused(wanted + " cannot hold these " + std::to_string(data.size()) +
                            " bytes so that they decrunch in place");
  }
  return {pp20_write_stream(ordered, *parse, preset.table, padding), preset, PP20_IN_PLACE_MARGIN};
}

}  // namespace formats
