// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo-tool archive: list, extract, build and check demo archives.
#include <cstdio>
#include <memory>
#include <set>

#include "formats/archive/archive_file.h"
#include "formats/archive/manifest.h"
#include "formats/archive/member_limits.h"
#include "formats/archive/member_names.h"
#include "formats/archive/picture_demands.h"
#include "io/atomic_file.h"
#include "tools/archive_reader.h"
#include "tools/archive_sheet.h"
#include "tools/commands.h"

namespace tools {
namespace {

// Why the show could not load the member: from its length alone where that says it, so that a member too
// long for its loader is never read.
std::optional<std::string> member_problem(const formats::ArchiveMember& m, uint64_t length) {
  // The length comes in separately because m.bytes may hold only the part of the member that is
  // examined, as in build, so its size cannot stand for the member's.
  if (auto problem = formats::member_length_problem(m.name, length)) return problem;
  return formats::member_problem(m.name, m.bytes);
}

// Prints what the directory says and runs no member check, so a member that the show could not
// load is listed like the others; 'check' is the command that judges them.
int list(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 1, 1);
  const ArchiveReader archive(parsed.positional[0]);
  std::printf("%-5s %-14s %10s %10s  %s\n", "entry", "name", "offset", "bytes", "read by the show as");
  for (std::size_t i = 0; i < archive.entries().size(); ++i) {
    const formats::ArchiveEntry& e = archive.entries()[i];
    std::printf("%-5zu %-14s %10u %10u  %s\n", i, formats::escape_name(e.name).c_str(), e.offset, e.length,
                formats::member_use_text(e.name));
  }
  return 0;
}

// Whether 'archive build' gives the archive back from its members: not when the directory has bytes after
// a name's NUL, gaps between members, or data past the last one, or when a member breaks a limit.
bool laid_out_as_built(const ArchiveReader& archive, const std::vector<formats::ArchiveMember>& examined) {
  // The directory is built anew from the archive's own entries and compared byte for byte with the
  // stored one. Since build passes 0 for every offset, the offsets in a built directory follow
  // from order and lengths alone, and a gap between members shows up as a difference.
  std::vector<uint8_t> directory;
  try {
    directory = formats::build_directory(archive.entries());
  } catch (const formats::ArchiveError&) {
    // Entries that build_directory refuses could not come out of 'archive build' either, so the
    // answer is no rather than an error.
    return false;
  }
  const formats::ArchiveEntry* last = archive.entries().empty() ? nullptr : &archive.entries().back();
  // The offset is widened before the addition, so an offset and length near the 32-bit limit
  // cannot wrap round to a small end. An archive without members ends right after its directory.
  const uint64_t end = last ? uint64_t{last->offset} + last->length : ARCHIVE_DIRECTORY_BYTES;
  if (!std::ranges::equal(directory, archive.directory()) || end != archive.size()) return false;
  // examined runs parallel to the directory entries: index i is the same member in both, and the
  // entry supplies the full length.
  for (std::size_t i = 0; i < examined.size(); ++i) {
    if (member_problem(examined[i], archive.entries()[i].length)) return false;
  }
  return true;
}

// Works in stages so that a refusal comes as early as possible: all names are mapped and all
// member paths checked, then the older manifest is removed, the members are written, and the new
// manifest is written last. The layout note at the end is information only and leaves the exit
// status at 0.
int extract(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 2, 2);
  const std::filesystem::path archive_path = parsed.positional[0];
  const std::filesystem::path folder = parsed.positional[1];
  const ArchiveReader archive(archive_path);
  // Every file name is made safe first, so nothing is written when a name would collide with the manifest.
  std::set<std::string> taken{formats::MANIFEST_FILE_NAME};
  std::vector<formats::ManifestEntry> manifest;
  for (const formats::ArchiveEntry& e : archive.entries()) {
    const std::string file = formats::file_name_for_member(e.name, taken);
    if (file != e.name)
      std::printf("member \"%s\" written as %s\n", formats::escape_name(e.name).c_str(), file.c_str());
    // Entries are added in directory order. The write loop below relies on it, using the same
    // index for the manifest entry and for copy_member, and a rebuild takes its member order from
    // it.
    manifest.push_back({e.name, file});
  }
  // The member paths are checked against the archive being read before the folder is made, so a
  // refused path leaves nothing behind.
  for (const formats::ManifestEntry& e : manifest) cli::check_output(folder / e.file, std::span(&archive_path, 1));
  cli::make_folder(folder);
  std::error_code error;
  // An older extraction's manifest goes first: should a member fail to be written, the folder then holds
  // no manifest that names a mix of old and new files, and the new one comes only once every member is in.
  const std::filesystem::path manifest_path = folder / formats::MANIFEST_FILE_NAME;
  // remove returns false both when there was no manifest and when removal failed; only the second
  // sets error, so a fresh folder passes.
  if (!std::filesystem::remove(manifest_path, error) && error) {
    throw std::runtime_error(manifest_path.string() + ": cannot remove the older manifest: " + error.message());
  }
  for (std::size_t i = 0; i < manifest.size(); ++i) {
    // If copy_member throws, commit is not reached for this member, and the members committed
    // before it stay in the folder.
    io::AtomicFile out(folder / manifest[i].file);
    archive.copy_member(i, out);
    out.commit();
  }
  const std::string text = formats::manifest_text(manifest);
  cli::write_file(manifest_path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  std::printf("%zu members and %s written to %s\n", manifest.size(), formats::MANIFEST_FILE_NAME,
              cli::printable(folder.string()).c_str());
  if (!laid_out_as_built(archive, archive.examined_members())) {
    std::printf(
        "note: %s is not laid out as 'archive build' lays out these members (bytes after a name's NUL,\n"
        "gaps, trailing data or a member past a limit); a rebuild holds the same members but not the same "
        "bytes\n",
        cli::printable(archive_path.string()).c_str());
  }
  return 0;
}

// The file a manifest names for a member, followed through every link: it must lie inside the manifest's
// own folder, for a manifest is what people share, and building someone's folder must not put the
// builder's other files into the archive.
std::filesystem::path member_file(const std::filesystem::path& manifest, const std::filesystem::path& folder,
                                  const formats::ManifestEntry& e) {
  // refuse always throws, so each check below may assume that the ones before it passed.
  auto refuse = [&](const std::string& what) {
    throw std::runtime_error(manifest.string() + ": " + formats::quoted_member(e.name) + ": its file " +
                             e.file.string() + " " + what);
  };
  // This has to come before the join: folder / e.file drops the folder altogether when e.file is
  // absolute.
  if (e.file.is_absolute()) refuse("is an absolute path; a manifest names files inside its own folder");
  std::error_code error;
  // canonical needs an existing file and resolves its links. The caller passes a folder that is
  // already canonical, so the comparison below is between two paths free of links; with a folder
  // reached through a link, files inside it would seem to lie outside.
  const std::filesystem::path resolved = std::filesystem::canonical(folder / e.file, error);
  if (error) refuse("cannot be read: " + error.message());
  const std::filesystem::path inside = resolved.lexically_relative(folder);
  // For the folder /a/b, the file /a/b/x gives "x" and is accepted, /a/c/x gives "../c/x" and is
  // refused, and the folder itself gives ".". An empty result means that no relative path exists,
  // as between different roots. Whole components are compared, so a file named "..x" is accepted.
  if (inside.empty() || *inside.begin() == ".." || inside == ".") {
    refuse("lies outside the manifest's folder once its links are followed");
  }
  return resolved;
}

// Checks everything before it opens the output: the manifest, the place and size of every file,
// the directory, then each member's content. Only after that are the directory and the members
// written, so a refused manifest leaves an existing output as it was.
int build(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 2, 2);
  const std::filesystem::path manifest_path = parsed.positional[0];
  const std::filesystem::path output = parsed.positional[1];
  const std::vector<uint8_t> manifest_bytes = read_input(manifest_path, MANIFEST_INPUT);
  const std::vector<formats::ManifestEntry> entries =
      formats::parse_manifest(std::string(manifest_bytes.begin(), manifest_bytes.end()), manifest_path.string());
  std::error_code error;
  // A bare file name such as "archive.manifest" has no parent path, and canonical fails on an
  // empty path, so "." is used for it.
  const std::filesystem::path folder = std::filesystem::canonical(
      manifest_path.has_parent_path() ? manifest_path.parent_path() : std::filesystem::path("."), error);
  if (error) throw std::runtime_error(manifest_path.string() + ": cannot find its folder: " + error.message());
  // Every file is opened and measured first; the members are then copied one at a time.
  std::vector<std::filesystem::path> inputs{manifest_path};
  // The files stay here from measuring to copying, so the directory, the checks and the copy all
  // work from the same InputFile objects, at the same index as their manifest entries.
  std::vector<std::unique_ptr<InputFile>> files;
  std::vector<formats::ArchiveEntry> directory_entries;
  for (const formats::ManifestEntry& e : entries) {
    inputs.push_back(member_file(manifest_path, folder, e));
    files.push_back(std::make_unique<InputFile>(inputs.back(), MEMBER_INPUT));
    // The offset is left at 0, as a member's place follows from its position in the manifest and
    // the lengths before it.
    directory_entries.push_back({e.name, 0, static_cast<uint32_t>(files.back()->size())});
  }
  // inputs holds the manifest and the resolved path of every member file, so the output is checked
  // against all that is still to be read, even where a manifest names a file through a link.
  cli::check_output(output, inputs);
  std::vector<uint8_t> directory;
  try {
    directory = formats::build_directory(directory_entries);
  } catch (const formats::ArchiveError& e) {
    throw std::runtime_error(manifest_path.string() + ": " + e.what());
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const uint64_t length = files[i]->size();
    // Only as many bytes are read as the check for this name and length looks at; the whole member
    // is not held in memory.
    const formats::ArchiveMember examined{
        entries[i].name, files[i]->read(0, formats::member_bytes_examined(entries[i].name, length)), 0};
    if (auto problem = member_problem(examined, length)) {
      throw std::runtime_error(manifest_path.string() + ": " + formats::quoted_member(entries[i].name) + " " +
                               *problem);
    }
  }
  io::AtomicFile out(output);
  out.write(directory);
  uint64_t size = directory.size();
  // The members must follow in the order of directory_entries and with nothing between them, since
  // the offsets already written count on both.
  for (const auto& file : files) {
    file->copy_to(0, file->size(), out);
    size += file->size();
  }
  out.commit();
  std::printf("%s: %zu members, %llu bytes\n", cli::printable(output.string()).c_str(), entries.size(),
              static_cast<unsigned long long>(size));
  return 0;
}

// Goes on after a problem, so one run names all that it finds on stderr; the exit status is bad
// input if there was at least one.
int check(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {"--all-members"}, 1, 1);
  const std::filesystem::path path = parsed.positional[0];
  const ArchiveReader archive(path);
  const std::vector<formats::ArchiveMember> members = archive.examined_members();
  int problems = 0;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const formats::ArchiveMember& m = members[i];
    std::optional<std::string> problem = member_problem(m, archive.entries()[i].length);
    // A name enters seen only if its member has no problem of its own, so this loop prints at most
    // one line for an entry.
    if (!problem && !seen.insert(m.name).second) problem = "appears twice; the show only ever finds the first";
    if (!problem) continue;
    std::fprintf(stderr, "%s: member \"%s\" %s\n", cli::printable(path.string()).c_str(),
                 formats::escape_name(m.name).c_str(), problem->c_str());
    ++problems;
  }
  // These checks need the whole member list, so they run apart from the loop over single members.
  for (const formats::PictureProblem& p : formats::picture_problems(members)) {
    std::fprintf(stderr, "%s: member \"%s\" %s\n", cli::printable(path.string()).c_str(),
                 formats::escape_name(p.member).c_str(), p.problem.c_str());
    ++problems;
  }
  // Without the option a missing member is not counted, so an archive that holds only some of the
  // show's members can pass.
  if (parsed.has("--all-members")) {
    for (const std::string& name : formats::missing_members(members)) {
      std::fprintf(stderr, "%s: has no member \"%s\", which the show loads\n", cli::printable(path.string()).c_str(),
                   name.c_str());
      ++problems;
    }
  }
  if (problems) return cli::EXIT_BAD_INPUT;
  std::printf("%s: %zu members, all within what the show loads\n", cli::printable(path.string()).c_str(),
              members.size());
  return 0;
}

int sheet(cli::Args args) {
  // "-o" is the short form of "--output".
  std::vector<std::string> spelled(args.begin(), args.end());
  // Only an argument that is exactly "-o" is rewritten, in a copy of the list; "-oOUT.png" goes to
  // the parser as it stands.
  for (std::string& arg : spelled) {
    if (arg == "-o") arg = "--output";
  }
  const cli::Parsed parsed = cli::parse(spelled, {"--output"}, {}, 1, 1);
  const std::filesystem::path path = parsed.positional[0];
  const std::filesystem::path output = parsed.value_or("--output", "");
  // The option left out and the option given an empty value both arrive here as an empty path.
  if (output.empty()) throw cli::UsageError("the contact sheet needs -o OUT.png");
  cli::check_output(output, std::span(&path, 1));
  // The reader is a temporary and is gone once the sheet is drawn, before the PNG is written.
  const SheetPicture picture = contact_sheet(ArchiveReader(path).examined_members());
  write_sheet_png(output, picture);
  std::printf("%s: contact sheet of %d x %d pixels\n", cli::printable(output.string()).c_str(), picture.width,
              picture.height);
  return 0;
}

// The argument line and help text here are separate from the counts and options that each handler
// passes to cli::parse, so a change to a command's arguments has to be made in both places.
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
     "Draws every frame the show shows of every picture member, in the colours the show shows it in, on\n"
     "one labelled contact sheet (a truecolour PNG), for review.",
     sheet},
};

}  // namespace

// Handlers refuse bad input by throwing, and this function catches nothing itself; check is the
// one handler that also returns a failing status.
int archive_command(cli::Args args) {
  return cli::dispatch("archive", "The demo archive: a 50-entry directory followed by the members.", SUBCOMMANDS, args);
}

}  // namespace tools
