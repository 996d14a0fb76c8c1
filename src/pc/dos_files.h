// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DOS file services the show uses: open read-only, read, seek from the start, close, with DOS handle
// numbers. Files are served from memory under their DOS names (compared without case, as DOS does).
// Handles 0 to 4 are the standard devices; the show must never read or close them, and any attempt is
// counted so that tests can check it.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pc {

// Faults a test can give a served file, to see how its readers cope.
struct FileFaults {
  int fail_read_call = -1;  // the read with this number (0 = first) on any handle of the file fails
  bool fail_seek = false;
};

class DosFiles {
 public:
  static constexpr int FIRST_FILE_HANDLE = 5;
  static constexpr int MAX_HANDLES = 20;

  // Serves bytes under a DOS name; the bytes are shared, not copied, and must outlive the service.
  void serve(const std::string& name, std::span<const uint8_t> bytes, FileFaults faults = {});
  void serve_copy(const std::string& name, std::vector<uint8_t> bytes, FileFaults faults = {});
  void withdraw(const std::string& name);

  // Each returns -1 where DOS would set the carry flag.
  int open_read_only(const std::string& name);
  int32_t read(int handle, void* destination, uint16_t count);
  int64_t seek_from_start(int handle, uint32_t offset);
  bool close(int handle);

  int open_handles() const;
  int standard_handle_touches() const { return standard_handle_touches_; }

 private:
  struct Served {
    std::span<const uint8_t> bytes;
    std::shared_ptr<std::vector<uint8_t>> owned;
    FileFaults faults;
    int reads = 0;
  };
  struct Open {
    Served* file = nullptr;
    uint32_t position = 0;
  };
  Open* open_file(int handle);

  std::map<std::string, Served> served_;
  Open handles_[MAX_HANDLES];
  int standard_handle_touches_ = 0;
};

}  // namespace pc
