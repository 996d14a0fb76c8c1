#include "host/archive_source.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "host/embedded_show.h"

namespace host {
namespace {

constexpr uintmax_t DOS_FILE_LIMIT = UINT32_MAX;

[[noreturn]] void cannot_read(const std::filesystem::path& path, const std::string& why) {
  throw SetupError("cannot read archive '" + path.string() + "': " + why);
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
  std::optional<std::filesystem::path> path = named;
  if (!path) {
    std::filesystem::path local = folder / "HDEMO.DAT";
    std::error_code error;
    if (std::filesystem::exists(local, error)) path = local;
  }
  if (!path) return ShowArchive{"the built-in show", true, {}};
  return ShowArchive{path->string(), false, read_archive_file(*path)};
}

std::span<const uint8_t> ShowArchive::bytes() const {
  if (built_in) return embedded_show();
  return file_bytes;
}

}  // namespace host
