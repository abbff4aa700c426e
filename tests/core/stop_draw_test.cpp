// The reel strips, the pay-line table and the draw of one outcome, with the
// stops forced through scripted draws.

#include <array>
#include <vector>

#include "core/reel_strips.h"
#include "core/stop_draw.h"
#include "support/game_fixture.h"

namespace {

using Stops = std::array<int, 6>;  // entry 0 unused

// The order must follow the numeric values of Symbol, because the many-draws test below indexes
// its expected sums by casting the shown symbol to size_t and compares entry s with kAllSums[s].
constexpr std::array<Zorrin::ByLine Zorrin::*, 10> kAllSums{
    &Zorrin::symj,        &Zorrin::symk,    &Zorrin::symq,        &Zorrin::symdart, &Zorrin::symbarrel,
    &Zorrin::symcocktail, &Zorrin::symtaps, &Zorrin::symelephant, &Zorrin::symstag, &Zorrin::symportrait};

// Each draw forces the five reel stops and then runs one drawOutcome through the fixture's run, so
// every expectation below reads the state one draw left.
class StopDrawTest : public GameTest {
 protected:
  // Entry 0 of the stops is skipped; entries 1 to 5 go to reels 1 to 5 in order.
  void draw(const Stops& s) {
    forceStops(s[1], s[2], s[3], s[4], s[5]);
    run([this] { game.stopDraw.drawOutcome(); });
  }
  // Reads one symbol's sum on one line through a member pointer, so a loop over kAllSums can check
  // all ten sums alike.
  int16_t sum(Zorrin::ByLine Zorrin::*symbolSum, int line) const { return (zorrin.*symbolSum)[line]; }
};

// ---------------------------------------------------------------- geometry

TEST(ReelGeometry, EveryPayLineTakesTheCellsOfItsTable) {
  const std::array<std::array<int, 5>, 26> cells{{{},
                                                  {2, 5, 8, 11, 14},
                                                  {1, 6, 7, 12, 13},
                                                  {3, 4, 9, 10, 15},
                                                  {1, 5, 9, 11, 13},
                                                  {3, 5, 7, 11, 15},
                                                  {1, 6, 8, 12, 13},
                                                  {3, 4, 8, 10, 15},
                                                  {2, 6, 7, 12, 14},
                                                  {2, 4, 9, 10, 14},
                                                  {2, 5, 7, 11, 14},
                                                  {2, 5, 9, 11, 14},
                                                  {1, 5, 8, 11, 13},
                                                  {3, 5, 8, 11, 15},
                                                  {1, 5, 7, 11, 13},
                                                  {2, 6, 8, 12, 14},
                                                  {3, 5, 9, 11, 15},
                                                  {2, 4, 8, 10, 14},
                                                  {1, 4, 7, 10, 13},
                                                  {3, 6, 9, 12, 15},
                                                  {2, 6, 9, 12, 14},
                                                  {2, 4, 7, 10, 14},
                                                  {2, 6, 8, 10, 14},
                                                  {2, 4, 8, 12, 14},
                                                  {1, 6, 7, 11, 15},
                                                  {3, 4, 9, 11, 13}}};
  for (int line = 1; line <= 25; ++line)
    for (int reel = 1; reel <= 5; ++reel)
      EXPECT_EQ(linecell(line, reel), cells[line][reel - 1]) << "line " << line << " reel " << reel;
  // A line outside 1 to 25 or a reel outside 1 to 5 gives cell 0, not a cell of a neighbouring
  // entry.
  EXPECT_EQ(linecell(0, 1), 0);
  EXPECT_EQ(linecell(26, 1), 0);
  EXPECT_EQ(linecell(1, 6), 0);
}

// Every line crosses exactly one row of each reel, so the three row lists of a reel together hold
// all 25 lines; no list holds more than 11.
TEST(ReelGeometry, RowListsHoldTheLinesOfEachRow) {
  // Reels 2 and 4, where the lists are least regular.
  const auto lines = [](int reel, int row) { return std::vector<int16_t>(rowlines[reel][row].begin(), rowlines[reel][row].end()); };
  EXPECT_EQ(lines(2, top), (std::vector<int16_t>{2, 6, 8, 15, 19, 20, 22, 24}));
  EXPECT_EQ(lines(2, middle), (std::vector<int16_t>{1, 4, 5, 10, 11, 12, 13, 14, 16}));
  EXPECT_EQ(lines(2, bottom), (std::vector<int16_t>{3, 7, 9, 17, 18, 21, 23, 25}));
  EXPECT_EQ(lines(4, top), (std::vector<int16_t>{2, 6, 8, 15, 19, 20, 23}));
  EXPECT_EQ(lines(4, middle), (std::vector<int16_t>{1, 4, 5, 10, 11, 12, 13, 14, 16, 24, 25}));
  EXPECT_EQ(lines(4, bottom), (std::vector<int16_t>{3, 7, 9, 17, 18, 21, 22}));
  for (int reel = 1; reel <= 5; ++reel) {
    int total = 0;
    for (int row = top; row <= bottom; ++row) {
      EXPECT_LE(rowlines[reel][row].count, 11);
      total += rowlines[reel][row].count;
    }
    EXPECT_EQ(total, 25) << "reel " << reel;
  }
}

// Wilds are counted on every reel so that a wild on reel 1 or 5 fails the test, as would a missing
// one on reels 2 to 4.
TEST(ReelGeometry, StripsHoldOneScatterEachAndWildsOnlyOnTheMiddleReels) {
  for (int reel = 1; reel <= 5; ++reel) {
    int scatters = 0, wilds = 0;
    for (Symbol symbol : reelstrip[reel]) {
      scatters += symbol == Symbol::scatter;
      wilds += symbol == Symbol::wild;
    }
    EXPECT_EQ(scatters, 1) << "reel " << reel;
    EXPECT_EQ(wilds, reel >= 2 && reel <= 4 ? 1 : 0) << "reel " << reel;
  }
}

// Picture cells 1 to 24 of reel 1 show strip cells 0 to 23; cells 0 and 25 hold symbols of their
// own, one above and one below the strip.
TEST(ReelGeometry, PictureCellsWrapTheStripWithTheirExtraSymbols) {
  EXPECT_EQ(reelpicturecell(1, 0), Symbol::dartboard);
  EXPECT_EQ(reelpicturecell(1, 1), Symbol::barrel);       // strip cell 0
  EXPECT_EQ(reelpicturecell(1, 24), Symbol::cocktails);   // strip cell 23
  EXPECT_EQ(reelpicturecell(1, 25), Symbol::beertaps);
  EXPECT_EQ(reelpicturecell(4, 0), Symbol::scatter);
  EXPECT_EQ(reelpicturecell(4, 25), Symbol::wild);
  EXPECT_EQ(reelpicturecell(5, 28), Symbol::Q);
}

// ------------------------------------------------------------------- draws

TEST_F(StopDrawTest, WorkedExampleSetsTargetsWildsAndSums) {
  // Each target is the stop times -1875: stop 2 gives -3750, stop 13 gives -24375. The wilds land
  // in the middle rows of reels 2 and 3, cells 5 and 8, and no scatter shows.
  draw({0, 2, 1, 10, 13, 3});
  EXPECT_EQ(zorrin.reeltarget1, -3750);
  EXPECT_EQ(zorrin.reeltarget2, -1875);
  EXPECT_EQ(zorrin.reeltarget3, -18750);
  EXPECT_EQ(zorrin.reeltarget4, -24375);
  EXPECT_EQ(zorrin.reeltarget5, -5625);
  EXPECT_EQ(zorrin.wildpos, (Zorrin::ByReel{0, 0, 5, 8, 0, 0}));
  EXPECT_EQ(zorrin.scatterpos, (Zorrin::ByReel{}));
  EXPECT_EQ(zorrin.scatters, 0);

  // Line 1: K, W, W, K, Q.
  EXPECT_EQ(zorrin.symk[1], 31);
  // The numbers fit reel weights of 8, 7, 6, 10 and 20. The two wilds add 7 + 6 = 13 to every sum,
  // K adds 8 + 10 from reels 1 and 4 for 31, Q adds 20 from reel 5 for 33, and wildline holds 6,
  // the weight of reel 3, the last wild.
  EXPECT_EQ(zorrin.symq[1], 33);
  for (auto s : {&Zorrin::symj, &Zorrin::symdart, &Zorrin::symbarrel, &Zorrin::symcocktail, &Zorrin::symtaps,
                 &Zorrin::symelephant, &Zorrin::symstag, &Zorrin::symportrait})
    EXPECT_EQ(sum(s, 1), 13);
  EXPECT_EQ(zorrin.wildline[1], 6);
  // Line 12: J, W, W, K, K.
  EXPECT_EQ(zorrin.symj[12], 21);
  // J on reel 1 gives 8 + 13 = 21; K on reels 4 and 5 gives 10 + 20 + 13 = 43.
  EXPECT_EQ(zorrin.symk[12], 43);
  EXPECT_EQ(zorrin.wildline[12], 6);
  // Line 4: J, W, D, K, K.
  EXPECT_EQ(zorrin.symk[4], 37);
  EXPECT_EQ(zorrin.symj[4], 15);
  EXPECT_EQ(zorrin.wildline[4], 7);
}

TEST_F(StopDrawTest, FiveScattersAreCountedAndBreakEveryRunThroughThem) {
  draw({0, 11, 8, 5, 6, 8});
  EXPECT_EQ(zorrin.scatters, 5);
  EXPECT_EQ(zorrin.scatterpos, (Zorrin::ByReel{0, 2, 5, 8, 11, 14}));
  EXPECT_EQ(zorrin.wildpos, (Zorrin::ByReel{}));
  // Line 1 runs through all five scatters.
  for (auto s : kAllSums) EXPECT_EQ(sum(s, 1), 0);
}

// The wilds of reels 2, 3 and 4 add 7 + 6 + 10 = 23 to every sum, and wildline is 10, the weight
// of reel 4, the last wild.
TEST_F(StopDrawTest, ThreeWildsOnLineOneAddToEverySum) {
  // Middle rows: J, W, W, W, C.
  draw({0, 1, 1, 10, 10, 1});
  EXPECT_EQ(zorrin.wildpos, (Zorrin::ByReel{0, 0, 5, 8, 11, 0}));
  EXPECT_EQ(zorrin.wildline[1], 10);
  EXPECT_EQ(zorrin.symj[1], 8 + 23);
  EXPECT_EQ(zorrin.symcocktail[1], 23 + 20);
  for (auto s : {&Zorrin::symk, &Zorrin::symq, &Zorrin::symdart, &Zorrin::symbarrel, &Zorrin::symtaps,
                 &Zorrin::symelephant, &Zorrin::symstag, &Zorrin::symportrait})
    EXPECT_EQ(sum(s, 1), 23);
}

// Where each reel shows its wild and its scatter; the other reels stand at
// stops that show neither.
TEST_F(StopDrawTest, WildAndScatterCellsByReelAndStop) {
  // A cell of 0 means the symbol is not in view on that reel.
  struct Case {
    int reel, stop, wildCell, scatterCell;
  };
  // The plain stops show neither symbol on any reel, so only the reel under test can set wildpos,
  // scatterpos or scatters.
  const Stops plain{0, 1, 4, 1, 1, 1};
  // Raising a stop by one moves the symbol up one row: reel 1's scatter sits in cell 3 at stop 10,
  // in cell 2 at stop 11 and in cell 1 at stop 12.
  const Case cases[] = {
      {1, 10, 0, 3},  {1, 11, 0, 2},  {1, 12, 0, 1},  {1, 1, 0, 0},  {1, 22, 0, 0},
      {2, 1, 5, 0},   {2, 2, 6, 0},   {2, 3, 0, 0},   {2, 7, 0, 4},  {2, 8, 0, 5},  {2, 9, 0, 6},
      {3, 9, 9, 0},   {3, 10, 8, 0},  {3, 11, 7, 0},  {3, 4, 0, 9},  {3, 5, 0, 8},  {3, 6, 0, 7},
      {4, 9, 10, 0},  {4, 10, 11, 0}, {4, 11, 12, 0}, {4, 5, 0, 10}, {4, 6, 0, 11}, {4, 7, 0, 12},
      {5, 7, 0, 15},  {5, 8, 0, 14},  {5, 9, 0, 13},
  };
  for (const Case& c : cases) {
    Stops stops = plain;
    stops[c.reel] = c.stop;
    draw(stops);
    Zorrin::ByReel wild{}, scatter{};
    wild[c.reel] = static_cast<int16_t>(c.wildCell);
    scatter[c.reel] = static_cast<int16_t>(c.scatterCell);
    EXPECT_EQ(zorrin.wildpos, wild) << "reel " << c.reel << " stop " << c.stop;
    EXPECT_EQ(zorrin.scatterpos, scatter) << "reel " << c.reel << " stop " << c.stop;
    EXPECT_EQ(zorrin.scatters, c.scatterCell ? 1 : 0) << "reel " << c.reel << " stop " << c.stop;
    // Only the reel under test changes its stop, so only its target is checked against the stop
    // times -1875.
    EXPECT_EQ(zorrin.reeltarget(c.reel), -c.stop * 1875);
  }
}

// Each sum, read line by line and reel by reel from the strips, whatever the
// stops; a redraw keeps nothing of the outcome before it.
TEST_F(StopDrawTest, SumsMatchTheStripsLineByLineAcrossManyDraws) {
  // The formula keeps every stop in 1 to 22 and steps each reel at its own rate, so the 300 draws
  // cover many mixes of stops without a random source.
  for (int n = 0; n < 300; ++n) {
    Stops stops{};
    for (int reel = 1; reel <= 5; ++reel) stops[reel] = 1 + (n * (2 * reel + 1) + reel * reel) % 22;
    draw(stops);
    for (int line = 1; line <= 25; ++line) {
      std::array<int, 10> expected{};
      int expectedWildline = 0;
      for (int reel = 1; reel <= 5; ++reel) {
        // The window starts at strip index stop - 1, and paylinerows gives the row offset of the
        // line on that reel.
        const Symbol shown = reelstrip[reel][stops[reel] - 1 + paylinerows[line][reel]];
        if (shown == Symbol::wild) {
          // A wild counts for every symbol, so it adds its reel weight to all ten sums; wildline
          // is overwritten, so it ends with the weight of the last wild reel on the line, or 0 if
          // none.
          for (int& e : expected) e += reelweights[reel];
          expectedWildline = reelweights[reel];
        } else if (shown != Symbol::scatter) {
          // A scatter falls through both branches and adds to no sum.
          expected[static_cast<size_t>(shown)] += reelweights[reel];
        }
      }
      // ASSERT stops at the first wrong sum, so one bad draw does not flood the output over 300
      // draws and 25 lines.
      for (size_t s = 0; s < kAllSums.size(); ++s)
        ASSERT_EQ(sum(kAllSums[s], line), expected[s]) << "draw " << n << " line " << line << " symbol " << s;
      ASSERT_EQ(zorrin.wildline[line], expectedWildline) << "draw " << n << " line " << line;
    }
  }
}

// Each control is first set the opposite way to what a draw must leave, so each expectation after
// the draw shows the draw changed it.
TEST_F(StopDrawTest, ClearingStepsUndoWhateverThePreviousSpinLeft) {
  zorrin.linesplayed = 5;
  zorrin.doublebutton.setEnabled(true);
  zorrin.pannomoney.setVisible(true);
  for (tk::Timer* t : {&zorrin.tmrlineflash, &zorrin.Tmrscatters, &zorrin.tmrnospinwild, &zorrin.tmrtick,
                       &zorrin.timerwild, &zorrin.Timerrespin})
    t->setEnabled(true);
  for (int k = 1; k <= 26; ++k) zorrin.lin(k).setVisible(false);
  for (int k = 1; k <= 6; ++k) zorrin.Lineflash(k).setVisible(true);
  for (int k = 1; k <= 15; ++k) {
    zorrin.flasher(k).setVisible(true);
    // Image 3 is set only so the check that the draw puts image 18 back cannot pass on a picture
    // left there already.
    zorrin.flasher(k).setPicture(zorrin.ImageList1.item(3));
  }

  draw({0, 1, 4, 1, 1, 1});

  EXPECT_FALSE(zorrin.doublebutton.enabled());
  EXPECT_FALSE(zorrin.pannomoney.visible());
  for (tk::Timer* t : {&zorrin.tmrlineflash, &zorrin.Tmrscatters, &zorrin.tmrnospinwild, &zorrin.tmrtick,
                       &zorrin.timerwild, &zorrin.Timerrespin})
    EXPECT_FALSE(t->enabled()) << t->name();
  for (int k = 1; k <= 26; ++k) EXPECT_TRUE(zorrin.lin(k).visible()) << "lin " << k;
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(zorrin.Lineflash(k).visible());
  for (int k = 1; k <= 15; ++k) {
    EXPECT_FALSE(zorrin.flasher(k).visible());
    EXPECT_EQ(zorrin.flasher(k).picture(), zorrin.ImageList1.item(18));
  }
  // The win-line display starts from what the loops leave behind.
  EXPECT_EQ(zorrin.curline, 26);
  EXPECT_EQ(mod.loopcounter, 27);
}

// Pending events run three times, after the timers are stopped and before
// the boxes are cleared; no event runs once the reels are being drawn.
TEST_F(StopDrawTest, PendingEventsRunThriceBeforeTheReelsAreDrawn) {
  // The posted event records what it sees when it runs inside the draw: whether the timers are off
  // yet, whether the flasher is still shown, and the reel 1 target, which starts at 99 so a run
  // that never happened shows.
  zorrin.tmrlineflash.setEnabled(true);
  zorrin.flasher(1).setVisible(true);
  bool timersStopped = false, boxStillShown = false;
  int32_t targetSeen = 99;
  host.post([&] {
    timersStopped = !zorrin.tmrlineflash.enabled() && !zorrin.Timerrespin.enabled();
    boxStillShown = zorrin.flasher(1).visible();
    targetSeen = zorrin.reeltarget1;
  });
  // Each call for pending events costs 1 ms on the virtual clock, so an elapsed time of 3 ms
  // counts three calls.
  host.setDoEventsCostMs(1);
  const int64_t before = host.now();
  draw({0, 5, 5, 5, 5, 5});
  EXPECT_EQ(host.now() - before, 3);
  EXPECT_TRUE(timersStopped);
  EXPECT_TRUE(boxStillShown);
  // A target of 0 shows the event ran before the reel stops were turned into targets; the next
  // line shows the draw set it afterwards.
  EXPECT_EQ(targetSeen, 0);
  EXPECT_EQ(zorrin.reeltarget1, -5 * 1875);
}

}  // namespace
