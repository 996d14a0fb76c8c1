#include "host/archive_source.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "host/embedded_show.h"

namespace host {
namespace {

constexpr uintmax_t DOS_FILE_LIMIT = UINT32_MAX;
constexpr const char* ARCHIVE_NAME = "HDEMO.DAT";

[[noreturn]] void cannot_read(const std::filesystem::path& path, const std::string& why) {
  throw SetupError("cannot read archive '" + path.string() + "': " + why);
}

std::string lower_case(std::string text) {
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
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  FolderLook look;
  for (const std::string& name : names) {
    const std::string lower = lower_case(name);
    if (lower == "hdemo.dat") {
      if (!look.archive || name == ARCHIVE_NAME) look.archive = folder / name;
    } else if (!look.similar && lower.starts_with("hdemo") && lower.find(".dat") != std::string::npos) {
      look.similar = name;
    }
  }
  return look;
}

}  // namespace

std::vector<uint8_t> read_archive_file(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) cannot_read(path, error.message());
  // A device or a pipe could block or never end.
  if (!std::filesystem::is_regular_file(status)) cannot_read(path, "not a regular file");
  uintmax_t size = std::filesystem::file_size(path, error);
  if (error) cannot_read(path, error.message());
  if (size > DOS_FILE_LIMIT) cannot_read(path, "larger than a DOS file can be (4 GiB)");

  std::ifstream in(path, std::ios::binary);
  if (!in) cannot_read(path, std::strerror(errno));
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<uintmax_t>(in.gcount()) != size) cannot_read(path, "the file changed or ended early while read");
  return bytes;
}

ShowArchive find_show_archive(const std::optional<std::filesystem::path>& named, const std::filesystem::path& folder) {
  if (named) return ShowArchive{named->string(), false, read_archive_file(*named), {}};
  FolderLook look = look_in(folder);
  if (look.archive) return ShowArchive{look.archive->string(), false, read_archive_file(*look.archive), {}};
  ShowArchive built_in{BUILT_IN_SHOW, true, {}, {}};
  if (look.similar)
    built_in.passed_over = "playing the built-in show: '" + *look.similar +
                           "' is not named HDEMO.DAT (name it on the command line to play it)";
  return built_in;
}

std::string archive_in(const std::filesystem::path& folder) {
  FolderLook look = look_in(folder);
  return look.archive ? look.archive->filename().string() : BUILT_IN_SHOW;
}

std::span<const uint8_t> ShowArchive::bytes() const {
  if (built_in) return embedded_show();
  return file_bytes;
}

}  // namespace host
