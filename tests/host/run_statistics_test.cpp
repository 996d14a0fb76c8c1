// SPDX-License-Identifier: GPL-3.0-or-later
// The figures a soak run reports: passes counted from the show's calls, and the gap between virtual time
// and the wall clock measured from the end of the first second.
#include <gtest/gtest.h>

#include <chrono>

#include "host/run_statistics.h"
#include "pc/virtual_time.h"

namespace host {
namespace {

using namespace std::chrono_literals;

// The wall time at which retrace n would come if the clocks ran together from `start`.
RunStatistics::Clock::time_point on_time(RunStatistics::Clock::time_point start, uint64_t n) {
  return start + std::chrono::duration_cast<RunStatistics::Clock::duration>(std::chrono::duration<double>(
                     pc::seconds_from_units(static_cast<pc::VirtualTime>(n) * pc::UNITS_PER_RETRACE)));
}

TEST(RunStatistics, TheGapIsMeasuredAfterTheFirstSecondAndPassesCountWhenTheNextBegins) {
  uint64_t underruns = 3;
  RunStatistics statistics({[&underruns] { return underruns; }, [] { return 0.00021; }});
  const auto start = RunStatistics::Clock::now();
  // Late by half a second during the first second: the start-up, not counted.
  statistics.note_retrace(10, on_time(start, 10) + 500ms);
  for (uint64_t n = 71; n < 200; ++n) statistics.note_retrace(n, on_time(start, n));
  EXPECT_LT(statistics.largest_gap_seconds(), 1e-6);
  statistics.note_retrace(200, on_time(start, 200) + 20ms);
  statistics.note_retrace(201, on_time(start, 201) - 5ms);
  EXPECT_NEAR(statistics.largest_gap_seconds(), 0.020, 1e-6);

  EXPECT_EQ(statistics.passes_completed(), 0u);
  statistics.recorder().add(0, "change_song", {0, 0});
  statistics.recorder().add(0, "change_song", {1, 0});
  statistics.note_retrace(202, on_time(start, 202));
  EXPECT_EQ(statistics.passes_completed(), 0u);  // the first pass is under way
  statistics.recorder().add(0, "change_song", {0, 0});
  statistics.note_retrace(203, on_time(start, 203));
  EXPECT_EQ(statistics.passes_completed(), 1u);
  EXPECT_TRUE(statistics.recorder().calls().empty());

  underruns = 5;  // two after the first second
  const std::string summary = statistics.summary(42);
  EXPECT_NE(summary.find("1 passes completed, 42 frames presented, 2 audio underruns"), std::string::npos);
  EXPECT_NE(summary.find("clock followed at +0.0210 %"), std::string::npos) << summary;
  EXPECT_NE(
      summary.find("0.0200 s (at 2.9 s of virtual time), 1 retraces a retrace or more off, gap at the end 0.0000 s"),
      std::string::npos)
      << summary;
}

}  // namespace
}  // namespace host
