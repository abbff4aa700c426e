/*
 * Tests the glasses award that follows a free-spin trigger. SetUp leaves what a trigger spin and
 * the countdown leave, and award() scripts the three column draws, switches tmrglasses on and
 * advances 100 ms, in which one tick runs the whole award. The cases check the sum written to
 * glassspins, freespinstotal and the remaining-spins caption, what the award restores and switches
 * off, where each glass stops, the points at which the award lets events run (seen through
 * recordAtEventPoints), that the re-spin timer presses nothing before the award ends, and how
 * reelspeed sets the glasses' wait.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "freespins/free_spin_fixture.h"

namespace {

class GlassesAwardTest : public FreeSpinTest {
 protected:
  // What the trigger spin and the countdown leave for the award.
  void SetUp() override {
    FreeSpinTest::SetUp();
    zorrin.infreespins = -1;
    zorrin.freespinsplayed = 1;
    zorrin.tmrtick.setEnabled(true);
    zorrin.tmrlineflash.setEnabled(true);
    zorrin.timerwild.setEnabled(true);
    zorrin.Tmrwincounter.setEnabled(true);
    zorrin.Lineflash(2).setVisible(true);
    zorrin.flasher(8).setVisible(true);
    zorrin.pannomoney.setVisible(true);
    zorrin.lin(7).setEnabled(true);
    zorrin.lin(7).setVisible(false);
  }
  // Switches the award on and runs it: it all happens in one tick.
  void award(int column1, int column2, int column3) {
    scriptGlasses(column1, column2, column3);
    zorrin.tmrglasses.setEnabled(true);
    host.advance(100);
    // The award must end inside that one tick: the timer has switched itself off and every
    // scripted draw is used, so one award takes exactly the three column draws.
    ASSERT_FALSE(zorrin.tmrglasses.enabled());
    ASSERT_EQ(host.scriptedRandomLeft(), 0u);
  }
  GlassesAward& glasses = game.freeSpins.glasses;
};

// columns are the drawn columns (1 to 5) fed to scriptGlasses, numbers are the values expected
// under the three glasses, and totalAfter is freespinstotal once the award has run.
struct AwardCase {
  const char* name;
  int columns[3];
  int16_t numbers[3];
  int16_t freespinsplayed, freespinstotal;  // before the award
  int16_t totalAfter;
  const char* caption;
};
void PrintTo(const AwardCase& c, std::ostream* os) { *os << c.name; }

class AwardSumTest : public GlassesAwardTest, public ::testing::WithParamInterface<AwardCase> {};

// Worked case "Example": columns 2, 2 and 3 give 5, 9 and 4, and 5 + 9 + 4 + 1 = 19 total; with
// one spin played the caption shows 18. In "Retrigger", 3 + 10 + 7 + 1 = 21 is added to the 9
// still to come, giving 30, and 30 - 4 played leaves 26.
TEST_P(AwardSumTest, AddsTheNumbersUnderTheGlassesPlusOne) {
  const AwardCase c = GetParam();
  zorrin.freespinsplayed = c.freespinsplayed;
  zorrin.freespinstotal = c.freespinstotal;
  award(c.columns[0], c.columns[1], c.columns[2]);
  // Slot 0 of glassspins stays 0; the three numbers sit in slots 1 to 3.
  EXPECT_EQ(zorrin.glassspins, (std::array<int16_t, 4>{0, c.numbers[0], c.numbers[1], c.numbers[2]}));
  EXPECT_EQ(zorrin.freespinstotal, c.totalAfter);
  EXPECT_EQ(zorrin.spinsleft.caption(), c.caption);
  EXPECT_EQ(glasses.glasstotal, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, AwardSumTest,
    ::testing::Values(
        AwardCase{"Example", {2, 2, 3}, {5, 9, 4}, 1, 0, 19, "     Freespins Remaining  18"},
        AwardCase{"Smallest", {1, 3, 3}, {1, 2, 4}, 1, 0, 8, "     Freespins Remaining  7"},
        AwardCase{"Largest", {4, 1, 2}, {13, 14, 15}, 1, 0, 43, "     Freespins Remaining  42"},
        // Started by a free spin: what was still to come plus the award.
        AwardCase{"Retrigger", {5, 5, 5}, {3, 10, 7}, 4, 9, 30, "     Freespins Remaining  26"}),
    [](const ::testing::TestParamInfo<AwardCase>& info) { return info.param.name; });

TEST_F(GlassesAwardTest, RestoresTheReelsAndArmsTheSeries) {
  mod.soundonoff = -1;
  award(2, 2, 3);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_TRUE(zorrin.reel(n).visible()) << n;
    EXPECT_TRUE(zorrin.reelWindow(n).visible()) << n;
  }
  for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(zorrin.flasher(cell).visible()) << cell;
  for (int s = 1; s <= 6; ++s) EXPECT_FALSE(zorrin.Lineflash(s).visible()) << s;
  for (int k = 1; k <= 25; ++k) {
    EXPECT_TRUE(zorrin.lin(k).visible()) << k;
    EXPECT_FALSE(zorrin.lin(k).enabled()) << k;
  }
  EXPECT_TRUE(zorrin.lin(26).visible());
  for (tk::PictureBox* glass : {&zorrin.freeglass1, &zorrin.freeglass2, &zorrin.freeglass3})
    EXPECT_FALSE(glass->visible()) << glass->name();
  EXPECT_FALSE(zorrin.freespins1.visible());
  EXPECT_FALSE(zorrin.pannomoney.visible());
  EXPECT_TRUE(zorrin.spinsleft.visible());

  EXPECT_TRUE(zorrin.Timerrespin.enabled());
  EXPECT_TRUE(zorrin.Tmrscatters.enabled());
  for (tk::Timer* off : {&zorrin.tmrlineflash, &zorrin.tmrautospin, &zorrin.timerwild, &zorrin.Tmrwincounter,
                         &zorrin.tmrhavespin})
    EXPECT_FALSE(off->enabled()) << off->name();
  // -1 arms the re-spin timer; RespinTickTest shows that at 0 it presses nothing.
  EXPECT_EQ(zorrin.autorespin, -1);
  // RespinTickTest shows the re-spin timer pressing only past 15 ticks, so a count above 15 here
  // lets the first free spin follow at its next tick.
  EXPECT_GT(zorrin.ticks, 15) << "the tick timer counted on at the award's event points";

  // The award ends by starting sound 117, looping: the free-spin tune that plays on through the
  // series.
  ASSERT_FALSE(host.sounds().empty());
  EXPECT_EQ(host.sounds().back().number, 117);
  EXPECT_TRUE(host.sounds().back().loop);
}

// soundonoff 0 is sounds off; -1, as in the case above, is sounds on.
TEST_F(GlassesAwardTest, PlaysNoMusicWithSoundsOff) {
  mod.soundonoff = 0;
  award(1, 1, 1);
  EXPECT_TRUE(host.sounds().empty());
}

// Glasses stop on their drawn columns, in their rows, and stay there.
TEST_F(GlassesAwardTest, GlassesStopOnTheirColumnsAndAFirstColumnIsASingleMove) {
  // Each glass has its own row, seen in the three different tops, and stops at the left of its
  // drawn column.
  award(2, 5, 4);
  EXPECT_EQ(std::make_tuple(zorrin.freeglass1.left(), zorrin.freeglass1.top()), std::make_tuple(3300, 1300));
  EXPECT_EQ(std::make_tuple(zorrin.freeglass2.left(), zorrin.freeglass2.top()), std::make_tuple(9400, 3100));
  EXPECT_EQ(std::make_tuple(zorrin.freeglass3.left(), zorrin.freeglass3.top()), std::make_tuple(7400, 5000));

  // Glass 1 runs while the caption still shows the last award's text.
  const std::string lastText = zorrin.spinsleft.caption();
  std::vector<int> glass1LastLeg;
  recordAtEventPoints([&] {
    if (zorrin.tmrglasses.running() && zorrin.spinsleft.caption() == lastText)
      glass1LastLeg.push_back(zorrin.freeglass1.left());
  });
  // Glass 1 was left at 3300 by the award above; with column 1 its last leg starts and ends at
  // 1300, so exactly one event point sees it before the caption changes.
  award(1, 1, 1);
  EXPECT_EQ(glass1LastLeg, std::vector<int>{1300});
  EXPECT_EQ(zorrin.freeglass1.left(), 1300);
}

TEST_F(GlassesAwardTest, EventsRunOnlyAtEachMoveOfTheLastLegsInTheBlinkAndAtTheEnd) {
  struct Reading {
    std::string caption;
    int glass1, glass2, glass3;
    bool shown;
    bool operator==(const Reading&) const = default;
  };
  std::vector<Reading> readings;
  zorrin.spinsleft.setCaption("old text");
  recordAtEventPoints([&] {
    if (zorrin.tmrglasses.running())
      readings.push_back({zorrin.spinsleft.caption(), zorrin.freeglass1.left(), zorrin.freeglass2.left(),
                          zorrin.freeglass3.left(), zorrin.freeglass1.visible()});
  });
  award(2, 2, 3);

  // The caption grows by one number as each glass lands, then shows the sum without the extra one
  // (18), then the remaining count 19 - 1 = 18.
  const std::string awarded = "Freespins awarded =  ";
  std::vector<std::string> captions;
  for (const Reading& r : readings) captions.push_back(r.caption);
  EXPECT_EQ(changesOf(captions),
            (std::vector<std::string>{"old text", awarded + "5", awarded + "5+9", awarded + "5+9+4 = 18",
                                      "     Freespins Remaining  18"}));

  // Glass 1's last leg: one event point at every position, none before.
  std::vector<int> glass1Leg;
  for (const Reading& r : readings)
    if (r.caption == "old text") glass1Leg.push_back(r.glass1);
  // From 1300 to glass 1's column-2 stop at 3300 in steps of 5: (3300 - 1300) / 5 + 1 = 401
  // positions, each seen once.
  ASSERT_EQ(glass1Leg.size(), 401u);
  for (size_t i = 0; i < glass1Leg.size(); ++i) ASSERT_EQ(glass1Leg[i], 1300 + 5 * static_cast<int>(i));
  // Glass 3 runs its last leg in steps of 10 while the others wait at their stops.
  std::vector<int> glass3Leg;
  for (const Reading& r : readings)
    if (r.caption == awarded + "5+9") {
      EXPECT_EQ(r.glass1, 3300);
      EXPECT_EQ(r.glass2, 3300);
      glass3Leg.push_back(r.glass3);
    }
  ASSERT_EQ(glass3Leg.size(), 411u);
  EXPECT_EQ(glass3Leg.back(), 5400);

  // The blink: thirteen hidden stretches of 1000 passes and twelve shown ones.
  std::vector<bool> blink;
  for (const Reading& r : readings)
    if (r.caption == awarded + "5+9+4 = 18") blink.push_back(r.shown);
  // 25 stretches of 1000 passes each; stretches 0, 2, ..., 24 hide the glass and 1, 3, ..., 23
  // show it.
  ASSERT_EQ(blink.size(), 25000u);
  for (size_t pass = 0; pass < blink.size(); ++pass) ASSERT_EQ(blink[pass], (pass / 1000) % 2 == 1) << pass;

  // The final caption is seen at one event point only: the award's last.
  EXPECT_EQ(std::count_if(readings.begin(), readings.end(),
                          [](const Reading& r) { return r.caption == "     Freespins Remaining  18"; }),
            1);
}

// The re-spin timer may tick at the award's last event point: the series is
// armed only after it, so that tick presses nothing.
TEST_F(GlassesAwardTest, ReSpinTimerPressesNothingUntilTheAwardHasEnded) {
  int presses = 0;
  zorrin.play(1).onClick = [&] { ++presses; };
  zorrin.betperline = 1;
  int pressesDuringAward = -1;
  // Wraps the award's own handler so the press count can be read the moment the award returns.
  auto award = zorrin.tmrglasses.onTimer;
  zorrin.tmrglasses.onTimer = [&] {
    award();
    pressesDuringAward = presses;
  };
  // At 250 ms a point, every event point moves the clock far enough for a re-spin tick to fall
  // due, so any press the award allowed early would show.
  host.setDoEventsCostMs(250);  // every event point lets a re-spin tick fall due
  scriptGlasses(1, 1, 1);
  zorrin.tmrglasses.setEnabled(true);
  host.advance(100);
  EXPECT_EQ(pressesDuringAward, 0);
  host.advance(200);
  // betperline 1 maps to bet button 1, the button RespinTickTest shows pressed for a one-cent bet.
  EXPECT_EQ(presses, 1) << "armed now, and plenty of ticks counted";
}

struct SpeedCase {
  int16_t reelspeed;
  int16_t glassdelay;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "reel speed " << c.reelspeed; }

class GlassSpeedTest : public GlassesAwardTest, public ::testing::WithParamInterface<SpeedCase> {};

// The glass waits count on the module's loop counter, left one past the end.
TEST_P(GlassSpeedTest, ReelSpeedSetsTheWaitOfTheFirstTwoLegs) {
  const SpeedCase c = GetParam();
  mod.reelspeed = c.reelspeed;
  award(1, 1, 1);
  EXPECT_EQ(glasses.glassdelay, c.glassdelay);
  EXPECT_EQ(mod.loopcounter, c.glassdelay + 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GlassSpeedTest,
                         ::testing::Values(SpeedCase{1, 5000}, SpeedCase{2, 4000}, SpeedCase{4, 3000},
                                           SpeedCase{8, 2000}, SpeedCase{10, 1000},
                                           SpeedCase{3, 0}));  // no award yet: no wait at all

// The first award at speed 10 sets a wait of 1000; speed 7 has no wait of its own, keeps that 1000
// and takes the same clock time; speed 1 sets 5000 and takes longer.
TEST_F(GlassesAwardTest, OddReelSpeedKeepsTheLastAwardsWaitAndASlowerSpeedTakesLonger) {
  mod.reelspeed = 10;
  int64_t before = host.now();
  award(1, 1, 1);
  const int64_t fast = host.now() - before;
  mod.reelspeed = 7;
  before = host.now();
  award(1, 1, 1);
  EXPECT_EQ(glasses.glassdelay, 1000);
  EXPECT_EQ(host.now() - before, fast);
  mod.reelspeed = 1;
  before = host.now();
  award(1, 1, 1);
  EXPECT_GT(host.now() - before, fast);
}

}  // namespace
