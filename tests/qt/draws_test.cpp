// Draws on the real host: two runs whose every draw falls at the same clock
// readings still draw differently, as each run seeds from the system.

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/qt/qt_host.h"
#include "toolkit/random.h"

namespace {

// The Qt host with its wall clock stopped: every reseed reads the same time.
class StoppedClockHost : public tk::QtHost {
 public:
  int64_t wallClockNs() const override { return 1'765'000'000'000'000'000; }
};

std::vector<int> reelStops(tk::Host& host) {
  tk::Random random(host);
  std::vector<int> stops;
  for (int i = 0; i < 20; ++i) stops.push_back(random.draw(22));
  return stops;
}

TEST(QtDraws, TwoRunsWithTheSameInputAtTheSameTimesDrawDifferently) {
  StoppedClockHost first, second;
  EXPECT_NE(reelStops(first), reelStops(second));
}

}  // namespace
