// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV, DRO and VGM files, field by field, and their timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/dro_writer.h"
#include "audio/opl_registers.h"
#include "audio/vgm_writer.h"
#include "audio/wav_writer.h"

namespace {

using pc::UNITS_PER_SECOND;
using Bytes = std::vector<uint8_t>;

uint32_t u32(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24; }
uint16_t u16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
std::string text(const Bytes& b, size_t at, size_t n) { return std::string(b.begin() + at, b.begin() + at + n); }
constexpr pc::VirtualTime ms(int64_t n) { return n * UNITS_PER_SECOND / 1000; }
constexpr pc::VirtualTime us(int64_t n) { return n * (UNITS_PER_SECOND / 1000) / 1000; }

class FileWriters : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("hdemo_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  Bytes read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
};

TEST_F(FileWriters, WavHeaderAndSamples) {
  const auto path = dir_ / "out.wav";
  audio::WavWriter wav(path, 49'716);
  const float samples[] = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 1.0f / 32768.0f};
  wav.add_samples(samples);
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing appears before finish";
  wav.finish();
  const Bytes b = read(path);
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(text(b, 0, 4), "RIFF");
  EXPECT_EQ(u32(b, 4), 36u + 12u);
  EXPECT_EQ(text(b, 8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(b, 16), 16u);      // fmt chunk size
  EXPECT_EQ(u16(b, 20), 1);        // PCM
  EXPECT_EQ(u16(b, 22), 1);        // mono
  EXPECT_EQ(u32(b, 24), 49'716u);  // sample rate
  EXPECT_EQ(u32(b, 28), 49'716u * 2);
  EXPECT_EQ(u16(b, 32), 2);   // block align
  EXPECT_EQ(u16(b, 34), 16);  // bits per sample
  EXPECT_EQ(text(b, 36, 4), "data");
  EXPECT_EQ(u32(b, 40), 12u);
  const int16_t expected[] = {0, 16384, -16384, 32767, -32768, 1};  // held at the limits, not wrapped
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int16_t>(u16(b, 44 + 2 * i)), expected[i]) << i;
}

TEST_F(FileWriters, DroHeaderCodeTableAndDelays) {
  const auto path = dir_ / "out.dro";
  audio::DroWriter dro(path);
  dro.write_register(0, 0xB0, 0x11);
  dro.write_register(ms(1) - 1, 0x40, 0x3F);  // still millisecond 0
  dro.write_register(us(1500), 0xB0, 0x22);   // under 1 ms after the last write: kept in its millisecond
  dro.write_register(ms(4), 0xFF, 0x99);      // no such OPL2 register: left out
  dro.write_register(ms(4), 0xBD, 0x20);      // 2.5 ms later: a delay of 4 ms
  // A chain of writes 0.6 ms apart stays together until the capture would fall over 2 ms behind.
  for (int k = 1; k <= 6; ++k) dro.write_register(ms(4) + us(600 * k), 0xA0, static_cast<uint8_t>(k));
  dro.write_register(ms(300), 0x01, 0x20);           // 293 ms: one long delay (256) and one short (37)
  dro.write_register(ms(300 + 70'000), 0xB0, 0x33);  // 70 s: long delays of at most 65,536 ms each
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing appears before finish";
  dro.finish(ms(300 + 70'000 + 5));
  const Bytes b = read(path);
  EXPECT_EQ(text(b, 0, 8), "DBRAWOPL");
  EXPECT_EQ(u16(b, 8), 2);  // version 2.0
  EXPECT_EQ(u16(b, 10), 0);
  EXPECT_EQ(b[20], 0);  // hardware type OPL2
  EXPECT_EQ(b[21], 0);  // interleaved
  EXPECT_EQ(b[22], 0);  // uncompressed
  // The table lists every OPL2 register once, ascending, and nothing else; the delay codes follow it.
  const uint8_t table_size = b[25];
  const Bytes table(b.begin() + 26, b.begin() + 26 + table_size);
  EXPECT_EQ(table_size, 123);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end()) &&
              std::adjacent_find(table.begin(), table.end()) == table.end());
  for (uint8_t reg : table) EXPECT_TRUE(audio::is_opl2_register(reg)) << int(reg);
  const uint8_t short_code = b[23], long_code = b[24];
  EXPECT_EQ(short_code, table_size);
  EXPECT_EQ(long_code, table_size + 1);
  EXPECT_LT(long_code, 128) << "a code with the top bit set names the second chip";

  // The pairs, read back through the table: R for a register write, S and L for short and long delays.
  std::vector<std::string> events;
  for (size_t at = 26 + table_size; at + 1 < b.size(); at += 2) {
    char event[16];
    if (b[at] == short_code)
      std::snprintf(event, sizeof event, "S%d", b[at + 1]);
    else if (b[at] == long_code)
      std::snprintf(event, sizeof event, "L%d", b[at + 1]);
    else
      std::snprintf(event, sizeof event, "%02X=%d", table.at(b[at]), b[at + 1]);
    events.push_back(event);
  }
  // 70,000 ms = 65,536 + 17 * 256 + 112.
  const std::vector<std::string> expected = {"B0=17", "40=63", "B0=34", "S3",   "BD=32", "A0=1", "A0=2",
                                             "A0=3",  "A0=4",  "S2",    "A0=5", "A0=6",  "L0",   "S36",
                                             "01=32", "L255",  "L16",   "S111", "B0=51", "S4"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(u32(b, 12), expected.size());      // length in pairs
  EXPECT_EQ(u32(b, 16), 300u + 70'000u + 5u);  // length in milliseconds
}

TEST_F(FileWriters, VgmHeaderWritesAndWaits) {
  const auto path = dir_ / "out.vgm";
  audio::VgmWriter vgm(path);
  const pc::VirtualTime sample = UNITS_PER_SECOND / 44'100 + 1;  // just past the start of sample 1
  vgm.write_register(0, 0x20, 0x01);
  vgm.write_register(sample, 0x40, 0x02);                     // 1 sample: short wait 0x70
  vgm.write_register(17 * sample, 0xFF, 0x03);                // 16 more: short wait 0x7F; every register is kept
  vgm.write_register(UNITS_PER_SECOND * 2, 0xB0, 0x04);       // 88,183 more: 0x61 65535, 0x61 22648
  vgm.finish(UNITS_PER_SECOND * 2 + UNITS_PER_SECOND / 100);  // 441 more
  const Bytes b = read(path);
  EXPECT_EQ(text(b, 0, 4), "Vgm ");
  EXPECT_EQ(u32(b, 0x04), b.size() - 4);
  EXPECT_EQ(u32(b, 0x08), 0x151u);
  EXPECT_EQ(u32(b, 0x0C), 0u);  // no SN76489
  EXPECT_EQ(u32(b, 0x14), 0u);  // no GD3 tag
  EXPECT_EQ(u32(b, 0x18), 88'200u + 441u);
  EXPECT_EQ(u32(b, 0x1C), 0u);  // no loop
  EXPECT_EQ(u32(b, 0x34), 0x80u - 0x34u);
  EXPECT_EQ(u32(b, 0x50), 3'579'545u);  // YM3812 clock
  for (size_t field : {0x2Cu, 0x30u, 0x5Cu}) EXPECT_EQ(u32(b, field), 0u) << "no YM2612, YM2151, YMF262";
  const Bytes commands(b.begin() + 0x80, b.end());
  const Bytes expected = {0x5A, 0x20, 0x01, 0x70, 0x5A, 0x40, 0x02, 0x7F, 0x5A, 0xFF, 0x03, 0x61,
                          0xFF, 0xFF, 0x61, 0x78, 0x58, 0x5A, 0xB0, 0x04, 0x61, 0xB9, 0x01, 0x66};
  EXPECT_EQ(commands, expected);
}

TEST_F(FileWriters, UnwritableTargetIsReportedByName) {
  try {
    audio::WavWriter wav(dir_ / "missing" / "out.wav", 44'100);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("out.wav"), std::string::npos) << error.what();
  }
}

// Each file grows on disk as the run goes, under a hidden name beside the target, so that memory stays
// flat however long the run; a writer dropped without finish() leaves nothing behind.
TEST_F(FileWriters, FilesGrowAsideAsTheyGoAndVanishUnfinished) {
  auto aside = [this] {
    uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) bytes += entry.file_size();
    return bytes;
  };
  {
    audio::WavWriter wav(dir_ / "long.wav", 49'716);
    audio::VgmWriter vgm(dir_ / "long.vgm");
    audio::DroWriter dro(dir_ / "long.dro");
    const std::vector<float> second(49'716, 0.25f);
    for (int s = 1; s <= 5; ++s) {
      wav.add_samples(second);
      for (int k = 0; k < 1000; ++k) {
        vgm.write_register(s * UNITS_PER_SECOND + k * ms(1), 0xA0, static_cast<uint8_t>(k));
        dro.write_register(s * UNITS_PER_SECOND + k * ms(1), 0xA0, static_cast<uint8_t>(k));
      }
    }
    EXPECT_GT(aside(), 5u * (2u * 49'716u + 3'000u + 3'000u) - 200'000u) << "the bytes reached the disk";
    EXPECT_EQ(wav.bytes_written(), 44u + 5u * 2u * 49'716u);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
