#include <gtest/gtest.h>

#include "freespins/free_spin_fixture.h"

namespace {

class AnnouncementTest : public FreeSpinTest {
 protected:
  void SetUp() override {
    FreeSpinTest::SetUp();
    // The award is the glasses' business: here it only has to start.
    zorrin.tmrglasses.onTimer = [this] {
      ++awards;
      zorrin.tmrglasses.setEnabled(false);
    };
  }
  FreeSpinAnnouncement& announcement = game.freeSpins.announcement;
  tk::PictureBox& banner = zorrin.freespins1;
  int awards = 0;
};

// Banner ticks of one cycle in which the banner shows.
bool shownAtCycleTick(int tick) {
  for (int first : {1, 21, 41, 61, 81})
    if (tick >= first && tick <= first + 8) return true;
  return false;
}

TEST_F(AnnouncementTest, FirstCycleSlidesInBlinksFiveTimesThenStartsTheCountdown) {
  announce();
  EXPECT_EQ(banner.left(), 930) << "at its design place until the first tick";
  EXPECT_EQ(banner.top(), 6900);
  for (int tick = 1; tick <= 99; ++tick) {
    host.advance(10);
    ASSERT_EQ(banner.visible(), shownAtCycleTick(tick)) << "tick " << tick;
    ASSERT_EQ(banner.left(), 3200);
    ASSERT_EQ(banner.top(), 6750);
    ASSERT_FALSE(zorrin.tmrcounter.enabled()) << "tick " << tick;
  }
  host.advance(10);
  EXPECT_FALSE(banner.visible());
  EXPECT_TRUE(zorrin.tmrcounter.enabled());
  EXPECT_TRUE(zorrin.tmrhavespin.enabled()) << "the banner runs on through the countdown";
  EXPECT_EQ(announcement.havespintick, 0);
  EXPECT_EQ(announcement.havespinblink, 0);
}

TEST_F(AnnouncementTest, AwardStartsTwentyCountdownTicksAfterTheFirstCycleHoweverManyCyclesEndMeanwhile) {
  announce();
  host.advance(1000);  // the first cycle's end
  ASSERT_TRUE(zorrin.tmrcounter.enabled());
  host.advance(1000);  // a second cycle has ended: the countdown goes on
  EXPECT_EQ(announcement.countertick, 10);
  host.advance(999);
  EXPECT_FALSE(zorrin.tmrglasses.enabled());
  EXPECT_EQ(announcement.countertick, 19);
  host.advance(1);
  EXPECT_TRUE(zorrin.tmrglasses.enabled());
  EXPECT_FALSE(zorrin.tmrcounter.enabled());
  EXPECT_FALSE(zorrin.tmrhavespin.enabled());
  EXPECT_EQ(announcement.countertick, 0);
  host.advance(100);
  EXPECT_EQ(awards, 1);
  host.advance(5000);
  EXPECT_EQ(awards, 1) << "nothing switches the award on again";
}

TEST_F(AnnouncementTest, CountdownStopsTheBannerWhereItsLastTickLeftIt) {
  announce();
  host.advance(2990);  // third cycle, tick 99: hidden by its phase
  host.advance(5);
  announcement.havespintick = 200;  // as if cycles and countdown had drifted apart
  announcement.havespinblink = 4;
  host.advance(5);  // banner tick (phase 5, shown), then the countdown's last tick
  EXPECT_TRUE(zorrin.tmrglasses.enabled());
  EXPECT_TRUE(banner.visible());
  EXPECT_EQ(announcement.havespintick, 205) << "kept for the next announcement";
  EXPECT_EQ(announcement.havespinblink, 5);
}

struct ResumeCase {
  const char* name;
  int16_t havespintick, havespinblink;
  int ticksToCycleEnd;
  bool firstTickShows;
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ResumedAnnouncementTest : public AnnouncementTest, public ::testing::WithParamInterface<ResumeCase> {};

// A later announcement carries on with the cycle the last one left: only a
// cycle that starts from 0 slides the banner in.
TEST_P(ResumedAnnouncementTest, CarriesOnFromTheStoredCounters) {
  const ResumeCase c = GetParam();
  announcement.havespintick = c.havespintick;
  announcement.havespinblink = c.havespinblink;
  announce();
  banner.move(500, 500);  // a slide would leave it at 3200, 6750
  host.advance(10);
  const bool slid = banner.left() == 3200 && banner.top() == 6750;
  EXPECT_EQ(slid, c.havespintick == 0);
  EXPECT_EQ(banner.visible(), c.firstTickShows && c.ticksToCycleEnd > 1);
  if (c.ticksToCycleEnd > 1) host.advance(10 * (c.ticksToCycleEnd - 2));
  EXPECT_EQ(zorrin.tmrcounter.enabled(), c.ticksToCycleEnd == 1);
  if (c.ticksToCycleEnd > 1) {
    host.advance(10);
    EXPECT_TRUE(zorrin.tmrcounter.enabled());
  } else {
    banner.move(500, 500);
    host.advance(10);
    EXPECT_EQ(banner.left(), 3200) << "the next cycle starts with a slide";
    EXPECT_TRUE(banner.visible());
  }
}

INSTANTIATE_TEST_SUITE_P(Counters, ResumedAnnouncementTest,
                         ::testing::Values(ResumeCase{"Fresh", 0, 0, 100, true},
                                           ResumeCase{"Midway", 145, 9, 71, false},
                                           ResumeCase{"LastTick", 495, 3, 1, true}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

}  // namespace
