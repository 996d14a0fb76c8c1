// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/dos_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace pc {
namespace {

// Gives the key under which served_ holds a name, so "a.dat" and "A.DAT" meet in one entry.
std::string dos_name(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

void DosFiles::serve(const std::string& name, std::span<const uint8_t> bytes, FileFaults faults) {
  // Serving a name again overwrites its entry in place: handles open on it keep their position but
  // read the new bytes, and the count of reads restarts at 0.
  served_[dos_name(name)] = Served{bytes, nullptr, faults, 0};
}

void DosFiles::serve_copy(const std::string& name, std::vector<uint8_t> bytes, FileFaults faults) {
  // The span points into this vector's storage, so the entry holds the vector as well to keep it
  // alive.
  auto owned = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  served_[dos_name(name)] = Served{std::span<const uint8_t>(*owned), owned, faults, 0};
}

void DosFiles::withdraw(const std::string& name) {
  auto it = served_.find(dos_name(name));
  if (it == served_.end()) return;
  // Handles point at the map entry itself, so they are freed before it is erased; a read on one
  // then returns -1.
  for (Open& open : handles_) {
    if (open.file == &it->second) open = Open{};
  }
  served_.erase(it);
}

int DosFiles::open_read_only(const std::string& name) {
  auto it = served_.find(dos_name(name));
  if (it == served_.end()) return -1;
  for (int handle = FIRST_FILE_HANDLE; handle < MAX_HANDLES; ++handle) {
    if (handles_[handle].file == nullptr) {
      handles_[handle] = Open{&it->second, 0};
      return handle;
    }
  }
  return -1;  // too many open files
}

DosFiles::Open* DosFiles::open_file(int handle) {
  if (handle >= 0 && handle < FIRST_FILE_HANDLE) ++standard_handle_touches_;
  if (handle < FIRST_FILE_HANDLE || handle >= MAX_HANDLES) return nullptr;
  Open* open = &handles_[handle];
  return open->file ? open : nullptr;
}

int32_t DosFiles::read(int handle, void* destination, uint16_t count) {
  Open* open = open_file(handle);
  if (!open) return -1;
  Served& file = *open->file;
  // The count is shared by the file's handles and includes the failing read: with fail_read_call
  // 1, the second read fails and the third goes through.
  if (file.reads++ == file.faults.fail_read_call) return -1;
  std::size_t size = file.bytes.size();
  // Past the end the unsigned subtraction would wrap, hence the test. With 10 bytes, position 8
  // and count 5, n is 2.
  std::size_t available = open->position >= size ? 0 : size - open->position;
  std::size_t n = std::min<std::size_t>(count, available);
  if (n) std::memcpy(destination, file.bytes.data() + open->position, n);
  open->position += static_cast<uint32_t>(n);
  return static_cast<int32_t>(n);
}

int64_t DosFiles::seek_from_start(int handle, uint32_t offset) {
  Open* open = open_file(handle);
  if (!open || open->file->faults.fail_seek) return -1;
  open->position = offset;  // DOS allows seeking past the end; reads there return 0 bytes
  return offset;
}

bool DosFiles::close(int handle) {
  Open* open = open_file(handle);
  if (!open) return false;
  *open = Open{};
  return true;
}

int DosFiles::open_handles() const {
  return static_cast<int>(
      std::count_if(std::begin(handles_), std::end(handles_), [](const Open& open) { return open.file != nullptr; }));
}

}  // namespace pc
