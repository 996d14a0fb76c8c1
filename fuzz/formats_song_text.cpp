// SPDX-License-Identifier: GPL-3.0-or-later
// Song text and AWS files through the compiler and decompiler. With an even first byte the rest is an
// AWS file: its decompiled text must compile, when it compiles at all, to the file's own bytes. With an
// odd first byte the rest is song text: what it compiles to must come back through the decompiler.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/working_buffers.h"
#include "formats/song/song_compiler.h"
#include "formats/song/song_decompiler.h"

namespace {

void expect_round_trip(const uint8_t* bytes, size_t size) {
  const std::string text = formats::decompile_song(SongView{bytes, static_cast<uint32_t>(size)});
  const formats::CompiledSong again = formats::compile_song_text(text);
  if (again.diagnostics.empty() && !std::equal(again.bytes.begin(), again.bytes.end(), bytes, bytes + size)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    expect_round_trip(data + 1, std::min<size_t>(size - 1, SONG_BUFFER_BYTES));
    return 0;
  }
  const formats::CompiledSong song = formats::compile_song_text({reinterpret_cast<const char*>(data + 1), size - 1});
  if (!song.diagnostics.empty()) return 0;
  const std::string text =
      formats::decompile_song(SongView{song.bytes.data(), static_cast<uint32_t>(song.bytes.size())});
  const formats::CompiledSong again = formats::compile_song_text(text);
  if (!again.diagnostics.empty() || again.bytes != song.bytes) std::abort();
  return 0;
}
