// hdemo-tool archive: list, extract, build and check demo archives.
#include <cstdio>
#include <set>

#include "formats/archive/archive_file.h"
#include "formats/archive/manifest.h"
#include "formats/archive/member_limits.h"
#include "formats/archive/member_names.h"
#include "formats/archive/scene_demands.h"
#include "io/atomic_file.h"
#include "tools/archive_sheet.h"
#include "tools/commands.h"

namespace tools {
namespace {

std::vector<formats::ArchiveMember> read_archive_bytes(const std::filesystem::path& path,
                                                       const std::vector<uint8_t>& bytes) {
  try {
    return formats::read_archive(bytes);
  } catch (const formats::ArchiveError& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

std::vector<formats::ArchiveMember> read_archive_file(const std::filesystem::path& path) {
  return read_archive_bytes(path, cli::read_file(path));
}

int list(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 1, 1);
  const std::vector<formats::ArchiveMember> members = read_archive_file(parsed.positional[0]);
  std::printf("%-5s %-14s %10s %10s  %s\n", "entry", "name", "offset", "bytes", "read by the show as");
  for (std::size_t i = 0; i < members.size(); ++i) {
    std::printf("%-5zu %-14s %10u %10zu  %s\n", i, formats::escape_name(members[i].name).c_str(), members[i].offset,
                members[i].bytes.size(), formats::member_use_text(members[i].name));
  }
  return 0;
}

// Whether 'archive build' gives these bytes back from the members: not when the directory has bytes after
// a name's NUL, gaps between members, or data past the last one, or when a member breaks a limit.
bool laid_out_as_built(const std::vector<uint8_t>& bytes, const std::vector<formats::ArchiveMember>& members) {
  try {
    return formats::build_archive(members) == bytes;
  } catch (const formats::ArchiveError&) {
    return false;
  }
}

int extract(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 2, 2);
  const std::filesystem::path archive = parsed.positional[0];
  const std::filesystem::path folder = parsed.positional[1];
  const std::vector<uint8_t> bytes = cli::read_file(archive);
  const std::vector<formats::ArchiveMember> members = read_archive_bytes(archive, bytes);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder)) {
    throw std::runtime_error(folder.string() + ": cannot create the folder: " + error.message());
  }
  // Every file name is made safe first, so nothing is written when a name would collide with the manifest.
  std::set<std::string> taken{formats::MANIFEST_FILE_NAME};
  std::vector<formats::ManifestEntry> manifest;
  for (const formats::ArchiveMember& m : members) {
    const std::string file = formats::file_name_for_member(m.name, taken);
    if (file != m.name)
      std::printf("member \"%s\" written as %s\n", formats::escape_name(m.name).c_str(), file.c_str());
    manifest.push_back({m.name, file});
  }
  for (const formats::ManifestEntry& e : manifest) cli::check_output(folder / e.file, std::span(&archive, 1));
  for (std::size_t i = 0; i < members.size(); ++i) cli::write_file(folder / manifest[i].file, members[i].bytes);
  const std::string text = formats::manifest_text(manifest);
  cli::write_file(folder / formats::MANIFEST_FILE_NAME,
                  std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  std::printf("%zu members and %s written to %s\n", members.size(), formats::MANIFEST_FILE_NAME, folder.c_str());
  if (!laid_out_as_built(bytes, members)) {
    std::printf(
        "note: %s is not laid out as 'archive build' lays out these members (bytes after a name's NUL,\n"
        "gaps, trailing data or a member past a limit); a rebuild holds the same members but not the same "
        "bytes\n",
        archive.c_str());
  }
  return 0;
}

int build(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 2, 2);
  const std::filesystem::path manifest_path = parsed.positional[0];
  const std::filesystem::path output = parsed.positional[1];
  const std::vector<uint8_t> manifest_bytes = cli::read_file(manifest_path);
  const std::vector<formats::ManifestEntry> entries =
      formats::parse_manifest(std::string(manifest_bytes.begin(), manifest_bytes.end()), manifest_path.string());
  std::vector<std::filesystem::path> inputs{manifest_path};
  std::vector<formats::ArchiveMember> members;
  for (const formats::ManifestEntry& e : entries) {
    inputs.push_back(manifest_path.parent_path() / e.file);
    members.push_back({e.name, cli::read_file(inputs.back())});
  }
  cli::check_output(output, inputs);
  std::vector<uint8_t> archive;
  try {
    archive = formats::build_archive(members);
  } catch (const formats::ArchiveError& e) {
    throw std::runtime_error(manifest_path.string() + ": " + e.what());
  }
  cli::write_file(output, archive);
  std::printf("%s: %zu members, %zu bytes\n", output.c_str(), members.size(), archive.size());
  return 0;
}

int check(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {"--all-members"}, 1, 1);
  const std::filesystem::path path = parsed.positional[0];
  const std::vector<formats::ArchiveMember> members = read_archive_file(path);
  int problems = 0;
  std::set<std::string> seen;
  for (const formats::ArchiveMember& m : members) {
    std::optional<std::string> problem = formats::member_problem(m.name, m.bytes);
    if (!problem && !seen.insert(m.name).second) problem = "appears twice; the show only ever finds the first";
    if (!problem) continue;
    std::fprintf(stderr, "%s: member \"%s\" %s\n", path.c_str(), formats::escape_name(m.name).c_str(),
                 problem->c_str());
    ++problems;
  }
  for (const formats::SceneProblem& p : formats::scene_problems(members)) {
    std::fprintf(stderr, "%s: member \"%s\" %s\n", path.c_str(), formats::escape_name(p.member).c_str(),
                 p.problem.c_str());
    ++problems;
  }
  if (parsed.has("--all-members")) {
    for (const std::string& name : formats::missing_members(members)) {
      std::fprintf(stderr, "%s: has no member \"%s\", which the show loads\n", path.c_str(), name.c_str());
      ++problems;
    }
  }
  if (problems) return cli::EXIT_BAD_INPUT;
  std::printf("%s: %zu members, all within what the show loads\n", path.c_str(), members.size());
  return 0;
}

int sheet(cli::Args args) {
  // "-o" is the short form of "--output".
  std::vector<std::string> spelled(args.begin(), args.end());
  for (std::string& arg : spelled) {
    if (arg == "-o") arg = "--output";
  }
  const cli::Parsed parsed = cli::parse(spelled, {"--output"}, {}, 1, 1);
  const std::filesystem::path path = parsed.positional[0];
  const std::filesystem::path output = parsed.value_or("--output", "");
  if (output.empty()) throw cli::UsageError("the contact sheet needs -o OUT.png");
  cli::check_output(output, std::span(&path, 1));
  const SheetPicture picture = contact_sheet(read_archive_file(path));
  write_sheet_png(output, picture);
  std::printf("%s: contact sheet of %d x %d pixels\n", output.c_str(), picture.width, picture.height);
  return 0;
}

constexpr cli::Subcommand SUBCOMMANDS[] = {
    {"list", "ARCHIVE", "Lists the members: entry, name, offset, length, and how the show reads each.", list},
    {"extract", "ARCHIVE FOLDER",
     "Writes every member to a file in FOLDER (created if missing), and the manifest archive.manifest that\n"
     "'archive build' takes to build the same archive again. A name that is not a plain file name (a '/',\n"
     "'..', NUL or control characters) is mapped to one, and the mapping is reported.",
     extract},
    {"build", "MANIFEST OUTPUT",
     "Builds an archive from a manifest: one member a line, in directory order, its name and the file that\n"
     "holds it (relative to the manifest's folder); '#' starts a comment line. Refuses names longer than 12\n"
     "characters or given twice, and members the show could not load as it uses them.",
     build},
    {"check", "[--all-members] ARCHIVE",
     "Checks that every member fits what the show loads it into (load slots, song buffer, decrunch room)\n"
     "and that packed streams and NVF frames decrunch in place, and that each picture is as its scene draws\n"
     "it: frame counts, sizes that stay on the screen, colours within the entries the scene sets, portraits\n"
     "that stay below slot 2. Exits with status 1 naming each member that does not.\n"
     "  --all-members   also name each of the show's 36 members that the archive lacks",
     check},
    {"sheet", "ARCHIVE -o|--output OUT.png",
     "Draws every frame of every picture member, in the colours the show shows it in, on one labelled\n"
     "contact sheet (a truecolour PNG), for review.",
     sheet},
};

}  // namespace

int archive_command(cli::Args args) {
  return cli::dispatch("archive", "The demo archive: a 50-entry directory followed by the members.", SUBCOMMANDS, args);
}

}  // namespace tools
