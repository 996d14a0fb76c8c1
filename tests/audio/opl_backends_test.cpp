// SPDX-License-Identifier: GPL-3.0-or-later
// The back ends as an OPL2 song hears them: the same level on each, room for nine full-level carriers,
// and the waveform-select enable bit of register 0x01.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/opl_chip.h"
#include "audio/opl_clock.h"
#include "audio/opl_registers.h"
#include "audio/waveform_select.h"
#include "fake_chip.h"

namespace {

using audio::OplBackend;
using audio_test::LoggedWrite;

constexpr int OPERATOR_OFFSET[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};

// Channel c holds a sustained note whose carrier sounds at full level with `waveform`; its modulator
// is silent.
void play_carrier(audio::OplChip& chip, int c, uint8_t waveform) {
  const int op = OPERATOR_OFFSET[c];
  const std::pair<int, int> writes[] = {
      {0x20 + op, 0x21},     {0x23 + op, 0x21}, {0x40 + op, 0x3F},        {0x43 + op, 0x00},
      {0x60 + op, 0xF0},     {0x63 + op, 0xF0}, {0x80 + op, 0x0F},        {0x83 + op, 0x0F},
      {0xE3 + op, waveform}, {0xC0 + c, 0x01},  {0xA0 + c, 0x44 + c * 8}, {0xB0 + c, 0x32},
  };
  for (auto [reg, value] : writes) chip.write(static_cast<uint8_t>(reg), static_cast<uint8_t>(value));
}

struct Level {
  double rms;
  int32_t peak;
};

// Level of the second quarter second after the writes, once the attack is over.
Level measure(audio::OplChip& chip) {
  std::vector<int32_t> samples(audio::OPL_SAMPLE_RATE / 4);
  chip.generate(samples);
  chip.generate(samples);
  double sum = 0.0;
  int32_t peak = 0;
  for (int32_t s : samples) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(s));
  }
  return {std::sqrt(sum / static_cast<double>(samples.size())), peak};
}

class EmulatorTest : public testing::TestWithParam<OplBackend> {};

TEST_P(EmulatorTest, OneCarrierAtTheMatchedLevelAndNineWithoutClipping) {
  auto one = audio::make_opl2(GetParam());
  one->write(audio::OPL_TEST, audio::OPL_WAVEFORM_SELECT_ENABLE);
  play_carrier(*one, 0, 0);
  const Level single = measure(*one);
  EXPECT_NEAR(single.peak, audio::CARRIER_PEAK, audio::CARRIER_PEAK * 0.01);
  EXPECT_NEAR(single.rms, audio::CARRIER_PEAK / std::sqrt(2.0), audio::CARRIER_PEAK * 0.01);

  // Nine carriers in phase would add to nine times one; a back end that clipped at 16 bits stops short.
  auto nine = audio::make_opl2(GetParam());
  for (int c = 0; c < 9; ++c) play_carrier(*nine, c, 0);
  EXPECT_GT(measure(*nine).peak, 32767 * 1.05);
}

TEST_P(EmulatorTest, WaveformRegistersAreInertWhileSelectIsDisabled) {
  // A half-sine (waveform 1) has half the power of a sine: its RMS is 1/sqrt(2) of the sine's.
  const double sine_rms = audio::CARRIER_PEAK / std::sqrt(2.0);
  auto chip = audio::make_opl2(GetParam());
  chip->write(audio::OPL_TEST, 0);
  play_carrier(*chip, 0, 1);
  EXPECT_NEAR(measure(*chip).rms, sine_rms, sine_rms * 0.02) << "waveform 1 written while disabled";
  chip->write(audio::OPL_TEST, audio::OPL_WAVEFORM_SELECT_ENABLE);
  EXPECT_NEAR(measure(*chip).rms, sine_rms / std::sqrt(2.0), sine_rms * 0.02) << "after enabling";
  chip->write(audio::OPL_TEST, 0);
  EXPECT_NEAR(measure(*chip).rms, sine_rms, sine_rms * 0.02) << "after disabling again";
}

INSTANTIATE_TEST_SUITE_P(Backends, EmulatorTest,
                         testing::Values(OplBackend::nuked, OplBackend::mame, OplBackend::dosbox),
                         [](const auto& info) { return audio::opl_backend_name(info.param); });

TEST(OplBackend, NamesRoundTripAndNoneIsSilent) {
  for (OplBackend backend : {OplBackend::nuked, OplBackend::mame, OplBackend::dosbox, OplBackend::none}) {
    EXPECT_EQ(audio::parse_opl_backend(audio::opl_backend_name(backend)), backend);
  }
  EXPECT_FALSE(audio::parse_opl_backend("adlib").has_value());
  auto none = audio::make_opl2(OplBackend::none);
  play_carrier(*none, 0, 0);
  EXPECT_EQ(measure(*none).peak, 0);
}

TEST(WaveformSelectLayer, KeepsWaveformValuesUntilTheEnableBitIsSet) {
  std::vector<LoggedWrite> log;
  audio::WaveformSelectLayer layer(std::make_unique<audio_test::FakeChip>(log));
  ASSERT_EQ(log, (std::vector<LoggedWrite>{{0, 0x01, 0x20}})) << "the emulator's own gate stays open";
  log.clear();

  layer.write(0xE0, 0x02);  // inert: kept, not sent
  layer.write(0xF5, 0x07);  // OPL2 waveforms are two bits
  layer.write(0xE6, 0x03);  // 0xE6 addresses no operator: passes through untouched
  layer.write(0x40, 0x11);
  EXPECT_EQ(log, (std::vector<LoggedWrite>{{0, 0xE6, 0x03}, {0, 0x40, 0x11}}));
  log.clear();

  layer.write(0x01, 0x20);
  ASSERT_EQ(log.size(), 1u + 18u);  // the bit itself, then every operator's waveform
  EXPECT_EQ(log.front(), (LoggedWrite{0, 0x01, 0x20}));
  EXPECT_EQ(log[1], (LoggedWrite{0, 0xE0, 0x02}));
  EXPECT_EQ(log.back(), (LoggedWrite{0, 0xF5, 0x03}));
  log.clear();

  layer.write(0xE1, 0x01);  // enabled: goes straight through
  layer.write(0x01, 0x20);  // no change of the bit: nothing resent
  EXPECT_EQ(log, (std::vector<LoggedWrite>{{0, 0xE1, 0x01}, {0, 0x01, 0x20}}));
  log.clear();

  layer.write(0x01, 0x00);  // disabled again: every operator back to the sine, the values still kept
  ASSERT_EQ(log.size(), 19u);
  EXPECT_EQ(log.front(), (LoggedWrite{0, 0x01, 0x20}));
  for (size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i].value, 0) << int{log[i].reg};
  log.clear();
  layer.write(0x01, 0x20);
  EXPECT_EQ(log[2], (LoggedWrite{0, 0xE1, 0x01}));
}

TEST(OplRegisters, ChannelOfEachRegister) {
  struct Case {
    uint8_t reg;
    std::optional<int> channel;
  };
  const Case cases[] = {
      {0x20, 0},
      {0x23, 0},
      {0x28, 3},
      {0x2D, 5},
      {0x30, 6},
      {0x35, 8},
      {0x26, std::nullopt},
      {0x36, std::nullopt},
      {0x49, 4},
      {0x52, 8},
      {0xF5, 8},
      {0xF6, std::nullopt},
      {0xA0, 0},
      {0xB8, 8},
      {0xB9, std::nullopt},
      {0xC7, 7},
      {0xBD, std::nullopt},
      {0x01, std::nullopt},
      {0x08, std::nullopt},
      {0xD0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(audio::register_channel(c.reg), c.channel) << std::hex << int{c.reg};
  int registers = 0;
  for (int reg = 0; reg < 256; ++reg) registers += audio::is_opl2_register(static_cast<uint8_t>(reg));
  EXPECT_EQ(registers, 123);  // 6 chip-wide, 90 operator, 27 channel registers
}

}  // namespace
