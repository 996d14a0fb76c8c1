// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/atomic_file.h"

namespace tools::cli {

// Splits command lines into options and positional arguments, and runs the subcommand named first.
// dispatch hands that subcommand the arguments after its name and turns a std::exception leaving
// it into a message on stderr and an exit status. The lookups, parse and the file helpers
// therefore report trouble by throwing and print nothing themselves. Error text passes through
// printable on its way to the terminal.
std::string Parsed::value_or(const std::string& name, const std::string& fallback) const {
  auto it = values.find(name);
  return it == values.end() ? fallback : it->second;
}

long Parsed::number_or(const std::string& name, long fallback, long low, long high) const {
  auto it = values.find(name);
  if (it == values.end()) return fallback;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(it->second.c_str(), &end, 10);
  // strtol alone is too lenient: empty text gives 0, "12x" stops at the x, and a number too big
  // for long is clamped with errno set, which is why errno is cleared first.
  if (it->second.empty() || *end != '\0' || errno != 0 || n < low || n > high) {
    throw UsageError(name + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not \"" + it->second + "\"");
  }
  return n;
}

Parsed parse(Args args, const std::set<std::string>& value_options, const std::set<std::string>& flag_options,
             std::size_t min_positional, std::size_t max_positional) {
  Parsed parsed;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only a leading "--" marks an option, so "-" and "-5" are positional, as is everything after
    // a bare "--".
    if (options_done || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      parsed.positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    // For "--preset=good" equals is 8, giving the name "--preset" and the value from position 9.
    // Without a "=" it is npos, and substr takes the whole argument.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    if (value_options.count(name)) {
      if (equals != std::string::npos) {
        parsed.values[name] = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is the value even when it starts with "--"; advancing i keeps it from
        // being parsed again. A repeated option keeps its last value.
        parsed.values[name] = args[++i];
      } else {
        throw UsageError(name + " needs a value");
      }
    } else if (flag_options.count(name) && equals == std::string::npos) {
      parsed.flags.insert(name);
    } else {
      // A known flag written with "=" also ends up here.
      throw UsageError("unknown option " + arg);
    }
  }
  // Counted after the loop, so a bad option is reported ahead of a wrong number of arguments.
  if (parsed.positional.size() < min_positional || parsed.positional.size() > max_positional) {
    throw UsageError("wrong number of arguments");
  }
  return parsed;
}

// Looks at the raw arguments without parsing, so "--help" counts even after "--" or where an
// option's value would stand.
bool wants_help(Args args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

namespace {

void print_group_help(std::FILE* out, const char* group, const char* summary, std::span<const Subcommand> subcommands) {
  std::fprintf(out, "usage: hdemo-tool %s COMMAND [ARGS]\n\n%s\n\ncommands:\n", group, summary);
  for (const Subcommand& s : subcommands) std::fprintf(out, "  %s %s\n", s.name, s.usage);
  std::fprintf(out, "\n'hdemo-tool %s COMMAND --help' describes a command.\n", group);
}

}  // namespace

int dispatch(const char* group, const char* summary, std::span<const Subcommand> subcommands, Args args) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    // Help that was asked for goes to stdout with status 0; a missing command is a usage error, so
    // the same text goes to stderr with status 2.
    print_group_help(args.empty() ? stderr : stdout, group, summary, subcommands);
    return args.empty() ? EXIT_USAGE : 0;
  }
  for (const Subcommand& s : subcommands) {
    if (args[0] != s.name) continue;
    const Args rest = args.subspan(1);
    // Tested before run, so help works even when the other arguments are wrong or missing.
    if (wants_help(rest)) {
      std::printf("usage: hdemo-tool %s %s %s\n\n%s\n", group, s.name, s.usage, s.help);
      if (s.takes_preset) std::printf("%s\n", PRESET_HELP);
      return 0;
    }
    // The handlers go from narrow to wide: UsageError and filesystem_error both derive from
    // std::exception, whose handler would catch them if it came first.
    try {
      return s.run(rest);
    } catch (const UsageError& e) {
      std::fprintf(stderr, "hdemo-tool %s %s: %s\nusage: hdemo-tool %s %s %s\n", group, s.name,
                   printable(e.what()).c_str(), group, s.name, s.usage);
      return EXIT_USAGE;
    } catch (const std::filesystem::filesystem_error& e) {
      // The library's own text ("filesystem error: status: ...") is no sentence; the file and the reason are.
      std::fprintf(stderr, "hdemo-tool %s %s: %s: %s\n", group, s.name, printable(e.path1().string()).c_str(),
                   printable(e.code().message()).c_str());
      return EXIT_BAD_INPUT;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "hdemo-tool %s %s: %s\n", group, s.name, printable(e.what()).c_str());
      return EXIT_BAD_INPUT;
    }
  }
  std::fprintf(stderr, "hdemo-tool %s: unknown command \"%s\"\n", group, printable(args[0]).c_str());
  print_group_help(stderr, group, summary, subcommands);
  return EXIT_USAGE;
}

std::string printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the c >= 0x20 test,
    // escaping ordinary UTF-8 text.
    const auto c = static_cast<unsigned char>(text[i]);
    // C1 controls reach a terminal as the two bytes of their UTF-8 form (0xC2 0x80 to 0xC2 0x9F).
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c >= 0x20 && c != 0x7F && !c1) {
      out += text[i];
      continue;
    }
    // For a C1 control the lead byte is skipped and only the second shown: 0xC2 0x9B becomes \x9B.
    // An escape byte becomes \x1B, four characters plus the terminator in escaped.
    const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
    out += escaped;
  }
  return out;
}

void make_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::error_code status_error;
  // Success is judged by a directory standing there, since create_directories also returns false
  // for one that already existed. Its own error is preferred in the message, and the status error
  // is used when it gave none.
  if (std::filesystem::is_directory(folder, status_error)) return;
  throw std::runtime_error(folder.string() + ": cannot create the folder: " + (error ? error : status_error).message());
}

void write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  io::write_file_atomically(path, bytes);
}

void check_output(const std::filesystem::path& output, std::span<const std::filesystem::path> inputs) {
  if (output.empty()) throw UsageError("the output's name is empty");
  std::error_code error;
  for (const auto& input : inputs) {
    // Compares the files themselves, not their names, so another spelling or a link to an input is
    // caught. With the error argument, an output that does not exist yet gives false instead of
    // throwing.
    if (std::filesystem::equivalent(output, input, error)) {
      throw UsageError("the output " + output.string() + " is also an input; write it elsewhere");
    }
  }
}

std::optional<formats::Pp20Preset> preset_option(const Parsed& parsed) {
  const std::string name = parsed.value_or("--preset", "auto");
  // An empty result stands for "auto" alone; an unknown name throws, so callers cannot confuse the
  // two.
  if (name == "auto") return std::nullopt;
  if (auto preset = formats::pp20_preset_named(name)) return preset;
  throw UsageError("unknown preset \"" + name + "\" (fast, mediocre, good, very-good, best or auto)");
}

}  // namespace tools::cli
