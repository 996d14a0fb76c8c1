// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/archive_source.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

#include "assets/archive.h"
#include "host/embedded_show.h"

namespace host {
namespace {

// Chooses the archive a run plays and gives access to its bytes. find_show_archive takes a named
// path first, then the match look_in finds in the folder, then the built-in show. Files on disk
// pass through archive_on_disk, which maps them and uses starts_with_directory only to prepare a
// message, not to refuse the file. A file that cannot be mapped ends in a SetupError instead of
// falling back to the built-in show.
constexpr uintmax_t DOS_FILE_LIMIT = UINT32_MAX;

[[noreturn]] void cannot_read(const std::filesystem::path& path, const std::string& why) {
  throw SetupError("cannot read archive '" + path.string() + "': " + why);
}

std::string lower_case(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char above 0x7F can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct FolderLook {
  std::optional<std::filesystem::path> archive;  // HDEMO.DAT in any case, the exact name first
  std::optional<std::string> similar;            // the first other name like it
};

// Names are compared in sorted order, so that the same folder always gives the same choice.
FolderLook look_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error_code forms a folder that cannot be read throws nothing here; the loop ends and
  // the names gathered so far are used.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  FolderLook look;
  for (const std::string& name : names) {
    const std::string lower = lower_case(name);
    if (lower == "hdemo.dat") {
      // The first match in sorted order is kept unless the exact name turns up: of Hdemo.dat and
      // hdemo.dat the former wins, as capitals sort first.
      if (!look.archive || name == ARCHIVE_NAME) look.archive = folder / name;
    } else if (!look.similar && lower.starts_with("hdemo") && lower.find(".dat") != std::string::npos) {
      look.similar = name;
    }
  }
  return look;
}

}  // namespace

std::shared_ptr<const io::MappedFile> map_archive_file(const std::filesystem::path& path) {
  try {
    return std::make_shared<const io::MappedFile>(path, DOS_FILE_LIMIT);
  } catch (const std::runtime_error& e) {
    const std::string why = e.what();
    // Relies on the wording of the mapping's exception; if that changes, the failure is still
    // reported, but with the original text.
    if (why.starts_with("larger than")) cannot_read(path, "larger than a DOS file can be (4 GiB)");
    cannot_read(path, why);
  }
}

bool starts_with_directory(std::span<const uint8_t> bytes) {
  if (bytes.size() < ARCHIVE_DIRECTORY_BYTES) return false;
  bool any = false;
  for (int entry = 0; entry < ARCHIVE_ENTRIES; ++entry) {
    const uint8_t* at = bytes.data() + entry * ARCHIVE_ENTRY_BYTES;
    // The offset is stored low byte first: 20 03 00 00 in hexadecimal gives 0x320, or 800.
    // Widening before the shift keeps a high top byte out of a signed int's sign bit.
    const uint32_t offset = uint32_t{at[12]} | uint32_t{at[13]} << 8 | uint32_t{at[14]} << 16 | uint32_t{at[15]} << 24;
    int length = 0;
    // A name may fill the whole field, with no zero after it; a space counts as unprintable here.
    while (length < ARCHIVE_NAME_BYTES && at[length] != 0) {
      if (at[length] < 0x21 || at[length] > 0x7E) return false;
      ++length;
    }
    for (int i = length; i < ARCHIVE_NAME_BYTES; ++i)
      if (at[i] != 0) return false;
    // An entry without a name may still end the member before it.
    if ((length > 0 || offset != 0) && (offset < ARCHIVE_DIRECTORY_BYTES || offset > bytes.size())) return false;
    // Entries that are all zeros pass each test above, so a block of zeros is turned down only for
    // having no name.
    any = any || length > 0;
  }
  return any;
}

namespace {

ShowArchive archive_on_disk(const std::filesystem::path& path) {
  // The values follow the field order of ShowArchive; the mapping is the fifth.
  ShowArchive archive{path.string(), false, {}, {}, map_archive_file(path), {}};
  if (!starts_with_directory(archive.bytes()))
    archive.not_an_archive = "'" + path.string() +
                             "' does not start with a directory of members, as a show archive does; the show "
                             "finds nothing in it to play";
  return archive;
}

}  // namespace

ShowArchive find_show_archive(const std::optional<std::filesystem::path>& named, const std::filesystem::path& folder) {
  if (named) return archive_on_disk(*named);
  FolderLook look = look_in(folder);
  if (look.archive) return archive_on_disk(*look.archive);
  ShowArchive built_in{BUILT_IN_SHOW, true, {}, {}, {}, {}};
  if (look.similar)
    built_in.passed_over = "playing the built-in show: '" + *look.similar +
                           "' is not named HDEMO.DAT (name it on the command line to play it)";
  return built_in;
}

std::string archive_in(const std::filesystem::path& folder) {
  // Looks without mapping, so a file that cannot be opened is still named.
  FolderLook look = look_in(folder);
  return look.archive ? look.archive->filename().string() : BUILT_IN_SHOW;
}

// The span owns nothing: for a file on disk, keep this ShowArchive or a copy of its mapping alive
// while using it.
std::span<const uint8_t> ShowArchive::bytes() const {
  if (built_in) return embedded_show();
  if (mapped) return mapped->bytes();
  return file_bytes;
}

}  // namespace host
