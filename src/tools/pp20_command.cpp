// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo-tool pp20: crunch, decrunch and describe PP20 streams.
#include <cstdio>
#include <cstring>

#include "assets/pp20.h"
#include "formats/pp20/pp20_cruncher.h"
#include "formats/pp20/pp20_in_place_check.h"
#include "formats/pp20/pp20_to_vector.h"
#include "tools/commands.h"

namespace tools {
namespace {

// Crunches in memory and writes last, so data the cruncher refuses leaves no output file behind.
// Without --preset an empty option is passed on, and the summary line names the preset that the
// result reports.
int crunch(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {"--preset"}, {}, 2, 2);
  const std::filesystem::path input = parsed.positional[0];
  const std::filesystem::path output = parsed.positional[1];
  const std::optional<formats::Pp20Preset> preset = cli::preset_option(parsed);
  cli::check_output(output, std::span(&input, 1));
  const std::vector<uint8_t> data = read_input(input, UNPACKED_INPUT);
  // Declared outside the try block, since both the stream and the preset are needed after it.
  formats::Pp20Crunched crunched;
  try {
    crunched = formats::pp20_crunch(data, preset);
  } catch (const formats::Pp20CrunchRefused& e) {
    throw std::runtime_error(input.string() + ": " + e.what());
  }
  cli::write_file(output, crunched.stream);
  // The preset's name is made into a std::string to give printf a terminated text. The temporary
  // lives until the call ends.
  std::printf("%s: %zu bytes -> %zu (%s)\n", cli::printable(output.string()).c_str(), data.size(),
              crunched.stream.size(), std::string(crunched.preset.name).c_str());
  return 0;
}

// The status is tested before anything is written, so a stream that fails partway never leaves
// partial data in the output.
int decrunch(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 2, 2);
  const std::filesystem::path input = parsed.positional[0];
  const std::filesystem::path output = parsed.positional[1];
  cli::check_output(output, std::span(&input, 1));
  const std::vector<uint8_t> stream = read_input(input, STREAM_INPUT);
  const formats::Pp20Decrunched data = formats::pp20_decrunch_to_vector(stream);
  if (data.status != Pp20Status::OK) throw std::runtime_error(input.string() + ": " + pp20_status_text(data.status));
  cli::write_file(output, data.bytes);
  return 0;
}

// Prints all it can find out before it fails, so a damaged stream still gets a full listing. A
// stream under 12 bytes is the exception and is refused at once.
int info(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 1, 1);
  const std::filesystem::path input = parsed.positional[0];
  const std::vector<uint8_t> stream = read_input(input, STREAM_INPUT);
  // Guards the fixed reads below: the table at bytes 4 to 7, the tag and the last byte.
  if (stream.size() < 12) throw std::runtime_error(input.string() + ": " + pp20_status_text(Pp20Status::TOO_SHORT));
  const formats::Pp20Table table{stream[4], stream[5], stream[6], stream[7]};
  const std::optional<formats::Pp20Preset> preset = formats::pp20_preset_of(table);
  // The limit is the largest length the format can declare, so no member's buffer size enters into
  // the verdict.
  const formats::Pp20Check check = formats::pp20_check_in_place(stream, formats::PP20_MAX_LENGTH);
  std::printf("%s\n", cli::printable(input.string()).c_str());
  // A wrong tag is shown but does not end the listing. The picture command differs: there the tag
  // decides whether a file is packed at all.
  std::printf("  tag          %s\n", std::memcmp(stream.data(), "PP20", 4) == 0 ? "PP20" : "not PP20 (ignored)");
  std::printf("  table        %u %u %u %u (%s)\n", table[0], table[1], table[2], table[3],
              preset ? std::string(preset->name).c_str() : "not one of the five presets");
  std::printf("  packed       %zu bytes\n", stream.size());
  // The percentage is packed size over declared size: 16000 bytes for 64000 print as 25.0%. A
  // declared length of 0 prints 0.0 and avoids dividing by zero.
  std::printf("  decrunched   %u bytes (%.1f%%)\n", check.declared,
              check.declared ? 100.0 * static_cast<double>(stream.size()) / check.declared : 0.0);
  // The skip count is the last byte of the stream.
  std::printf("  skip         %u bits\n", stream.back());
  std::printf("  decrunch     %s\n", pp20_status_text(check.status));
  // Whether the stream overwrites itself is reported only when it decrunches, and a failed status
  // has already been printed above.
  if (check.status == Pp20Status::OK) {
    std::printf("  in place     %s\n",
                check.corrupts_itself ? "corrupts itself 8 bytes below its output" : "safe 8 bytes below its output");
  }
  // The listing above says it as well; standard error is where a script looks for why.
  if (!check.ok()) throw std::runtime_error(input.string() + ": " + check.problem());
  return 0;
}

// The trailing true marks crunch, the row that takes --preset.
constexpr cli::Subcommand SUBCOMMANDS[] = {
    {"crunch", "[--preset NAME] INPUT OUTPUT",
     "Packs INPUT into a PP20 stream that the show decrunches in place, with the stream 8 bytes below its\n"
     "output. Data too little compressible for that is refused.\n",
     crunch, true},
    {"decrunch", "INPUT OUTPUT", "Unpacks the PP20 stream INPUT.", decrunch},
    {"info", "STREAM",
     "Describes a PP20 stream: its table, lengths, whether it decrunches completely and whether it does so\n"
     "in place. Exits with status 1 when it does not.",
     info},
};

}  // namespace

// Supplies the name, summary and table, and leaves the choice of handler to the shared dispatcher.
int pp20_command(cli::Args args) {
  return cli::dispatch("pp20", "PowerPacker 2.0 streams, as the show's packed pictures and NVF frames hold them.",
                       SUBCOMMANDS, args);
}

}  // namespace tools
