#include <gtest/gtest.h>

#include <climits>

#include "core/paytable.h"
#include "support/game_fixture.h"

namespace {

struct Stops {
  int s1, s2, s3, s4, s5;
};

// Outcomes at 25 lines and 1 cent per line.
constexpr Stops kWin175{2, 1, 10, 13, 3};       // seven lines, wilds on reels 2 and 3
constexpr Stops kWin40{3, 15, 22, 17, 4};       // lines 2, 11 and 24, three of a kind each
constexpr Stops kLose{16, 15, 16, 21, 13};      // nothing pays
constexpr Stops kTwoScatters{2, 3, 5, 6, 6};    // the scatter pay alone: 25
constexpr Stops kThreeScatters{18, 7, 10, 7, 8};  // 145, the scatter pay included
constexpr Stops kScattersAndWild{11, 2, 11, 18, 9};  // 25 scatter + 40 lines, a wild inside a run
// Line 21 pays 50 with no wild in its run; reel 2's wild lies on line 1,
// which paid in kWin175 but pays nothing here.
constexpr Stops kWin50WildOnLine1{15, 1, 8, 13, 15};

class SettlementTest : public GameTest {
 protected:
  void SetUp() override {
    zorrin.linesplayed = 25;
    zorrin.betperline = 1;
    mod.reelspeed = 1;
    mod.machinepay = 6;
    mod.bank = 1000;
  }
  void forceStops(Stops s) { GameTest::forceStops(s.s1, s.s2, s.s3, s.s4, s.s5); }
  void forcePayout(int draw) { host.scriptRandom(tk::HeadlessHost::rFor(draw, mod.machinepay)); }
  void forceMultiplier(int m) { host.scriptRandom(tk::HeadlessHost::rFor(m, 25)); }
  // Draws the first outcome and settles the spin up to the outcome that stands.
  void spin() {
    run([this] {
      game.stopDraw.drawOutcome();
      game.settlement.resolveOutcome();
    });
  }
  struct Counters {
    int32_t bank, wager, total, games;
    bool operator==(const Counters&) const = default;
  };
  Counters counters() const { return {mod.bank, mod.wager, mod.total, mod.games}; }
};

TEST_F(SettlementTest, StandingWinBooksTheStakeTheGameAndTheWin) {
  forceStops(kWin175);
  forcePayout(1);
  spin();
  EXPECT_EQ(zorrin.lastwin, 175);
  EXPECT_EQ(counters(), (Counters{975, 25, 175, 1}));  // the win reaches the credit later
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
}

TEST_F(SettlementTest, LosingOutcomeStandsWhateverTheDrawAndTheDrawIsStillMade) {
  forceStops(kLose);
  forcePayout(6);
  spin();
  EXPECT_EQ(zorrin.lastwin, 0);
  EXPECT_EQ(counters(), (Counters{975, 25, 0, 1}));
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
}

TEST_F(SettlementTest, WithdrawnWinIsUndoneAndTheSpinBooksOneStakeAndOneGame) {
  mod.total = 500;
  zorrin.wintype[5] = win5;  // cleared by the bet button in play; here a withdrawn outcome's kind
  forceStops(kWin40);
  forcePayout(2);
  forceStops(kLose);
  forcePayout(4);
  spin();
  EXPECT_EQ(counters(), (Counters{975, 25, 500, 1}));
  EXPECT_EQ(zorrin.lastwin, 0);
  EXPECT_EQ(zorrin.scatters, 0);
  EXPECT_EQ(zorrin.freespinmult, 1);
  EXPECT_EQ(zorrin.winline, Zorrin::ByLine{});
  EXPECT_EQ(zorrin.wintype, Zorrin::ByLine{});  // nothing of the withdrawn lines 2, 11 and 24
  EXPECT_EQ(zorrin.wincountstep, 1);            // left by the withdrawn outcome
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
}

struct WinCase {
  const char* what;
  Stops stops;
  int32_t lastwin;
  int16_t scatters;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.what; }

class EveryWinFacesTheDrawTest : public SettlementTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(EveryWinFacesTheDrawTest, StandsOnADrawOfOneAndIsWithdrawnOtherwise) {
  const WinCase c = GetParam();
  forceStops(c.stops);
  forcePayout(1);
  spin();
  EXPECT_EQ(zorrin.lastwin, c.lastwin) << c.what;
  EXPECT_EQ(zorrin.scatters, c.scatters) << c.what;

  forceStops(c.stops);
  forcePayout(5);
  forceStops(kLose);
  forcePayout(1);
  spin();
  EXPECT_EQ(zorrin.lastwin, 0) << c.what;
  EXPECT_EQ(zorrin.scatters, 0) << c.what;
  EXPECT_EQ(counters(), (Counters{950, 50, c.lastwin, 2})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(LinesAndScatters, EveryWinFacesTheDrawTest,
                         ::testing::Values(WinCase{"line wins", kWin175, 175, 0},
                                           WinCase{"two scatters alone", kTwoScatters, 25, 2},
                                           WinCase{"three scatters", kThreeScatters, 145, 3}));

TEST_F(SettlementTest, AnyNumberOfWithdrawalsInARowEndsWithOneStakeBooked) {
  // Deep enough to overflow the stack if each withdrawal called back into the draw.
  constexpr int kWithdrawals = 100000;
  mod.machinepay = 2;
  for (int i = 0; i < kWithdrawals; ++i) {
    forceStops(kWin175);
    forcePayout(2);
  }
  forceStops(kLose);
  forcePayout(2);
  spin();
  EXPECT_EQ(counters(), (Counters{975, 25, 0, 1}));
  EXPECT_EQ(zorrin.lastwin, 0);
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
}

TEST_F(SettlementTest, PayoutSettingBelowTwoLetsEveryWinStand) {
  for (int16_t machinepay : {1, 0, -3}) {
    mod.machinepay = machinepay;
    forceStops(kWin175);
    spin();  // the draw itself is left to the generator
    EXPECT_EQ(zorrin.lastwin, 175) << machinepay;
  }
  EXPECT_EQ(mod.games, 3);
}

// A booking that would leave its 32-bit range is skipped; the undo of a
// withdrawal must then be skipped too, or a cent is created or lost.
struct EdgeCase {
  const char* what;
  int32_t Modzorrin::*counter;
  int32_t start;
  int32_t bank, wager, total, games;  // after the spin
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class CounterEdgeTest : public SettlementTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(CounterEdgeTest, CounterAtItsLimitKeepsItsValueThroughAWithdrawal) {
  const EdgeCase c = GetParam();
  mod.*c.counter = c.start;
  forceStops(kWin175);
  forcePayout(3);
  forceStops(kLose);
  forcePayout(1);
  spin();
  EXPECT_EQ(counters(), (Counters{c.bank, c.wager, c.total, c.games})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CounterEdgeTest,
    ::testing::Values(EdgeCase{"total at the top", &Modzorrin::total, INT32_MAX - 100, 975, 25, INT32_MAX - 100, 1},
                      EdgeCase{"wager at the top", &Modzorrin::wager, INT32_MAX - 10, 975, INT32_MAX - 10, 0, 1},
                      EdgeCase{"games at the top", &Modzorrin::games, INT32_MAX, 975, 25, 0, INT32_MAX},
                      EdgeCase{"bank at the bottom", &Modzorrin::bank, INT32_MIN + 10, INT32_MIN + 10, 25, 0, 1}));

TEST_F(SettlementTest, TotalAtItsTopStillLetsAStandingWinStandUnbooked) {
  mod.total = INT32_MAX - 100;
  forceStops(kWin175);
  forcePayout(1);
  spin();
  EXPECT_EQ(zorrin.lastwin, 175);
  EXPECT_EQ(counters(), (Counters{975, 25, INT32_MAX - 100, 1}));
}

class FreeSpinSettlementTest : public SettlementTest {
 protected:
  void SetUp() override {
    SettlementTest::SetUp();
    zorrin.infreespins = -1;
    zorrin.freespinwin = 300;
    mod.total = 2000;
  }
};

TEST_F(FreeSpinSettlementTest, StandingWinIsMultipliedIntoTotalAndTheSeriesOnly) {
  forceStops(kWin175);
  forceMultiplier(1);  // x10: line 1's run holds the wilds
  forcePayout(1);
  spin();
  EXPECT_EQ(zorrin.freespinmult, 10);
  EXPECT_EQ(zorrin.lastwin, 1750);
  EXPECT_EQ(zorrin.freespinwin, 300 + 1750);
  EXPECT_EQ(counters(), (Counters{1000, 0, 2000 + 1750, 0}));
}

TEST_F(FreeSpinSettlementTest, TheMultiplierTakesTheScatterPayWithIt) {
  forceStops(kScattersAndWild);
  forceMultiplier(15);  // x2
  forcePayout(1);
  spin();
  EXPECT_EQ(zorrin.lastwin, 2 * (25 + 40));
}

TEST_F(FreeSpinSettlementTest, WithdrawnWinLeavesTheSeriesAndTotalAsTheyWere) {
  forceStops(kWin175);
  forceMultiplier(6);  // x3
  forcePayout(2);
  forceStops(kLose);
  forceMultiplier(2);  // drawn again for the new outcome
  forcePayout(2);      // a loss stands whatever the draw
  spin();
  EXPECT_EQ(zorrin.lastwin, 0);
  EXPECT_EQ(zorrin.freespinwin, 300);
  EXPECT_EQ(zorrin.freespinmult, 1);
  EXPECT_EQ(zorrin.multframe, 21);  // the second draw's picture
  EXPECT_EQ(counters(), (Counters{1000, 0, 2000, 0}));
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
}

TEST_F(FreeSpinSettlementTest, WithdrawnOutcomesWinKindsDoNotKeepTheNextOnesMultiplier) {
  forceStops(kWin175);  // line 1 pays through the wild of reel 2
  forceMultiplier(1);
  forcePayout(2);
  forceStops(kWin50WildOnLine1);  // the same wild, but line 1 pays nothing now
  forceMultiplier(1);
  forcePayout(1);
  spin();
  EXPECT_EQ(zorrin.freespinmult, 1);
  EXPECT_EQ(zorrin.lastwin, 50);
  EXPECT_EQ(zorrin.freespinwin, 350);
  EXPECT_EQ(mod.total, 2050);
}

TEST_F(SettlementTest, OnlyTheStandingOutcomeIsAnimated) {
  forceStops(kWin175);
  forcePayout(2);
  forceStops(kLose);
  forcePayout(1);
  run([this] { game.stopDraw.spinreel1(); });
  for (int reel = 1; reel <= 5; ++reel) EXPECT_EQ(zorrin.reel(reel).top(), zorrin.reeltarget(reel)) << reel;
  EXPECT_EQ(zorrin.reeltarget1, -kLose.s1 * 1875);
  EXPECT_EQ(zorrin.reeltarget5, -kLose.s5 * 1875);
  EXPECT_EQ(counters(), (Counters{975, 25, 0, 1}));
}

}  // namespace
