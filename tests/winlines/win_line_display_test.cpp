#include <set>
#include <vector>

#include "support/game_fixture.h"
#include "winlines/line_table.h"

namespace {

// The display as a spin leaves it: lines looped over up to one above the
// played lines, the marker loop's 27 in the shared counter, the timer on.
class WinLineDisplayTest : public GameTest {
 protected:
  void SetUp() override {
    start();
    zorrin.linesplayed = 25;
    zorrin.curline = 26;
    mod.loopcounter = 27;
    zorrin.tmrlineflash.setEnabled(true);
  }
  void win(int line, int16_t kind) {
    zorrin.winline[size_t(line)] = int16_t(line);
    zorrin.wintype[size_t(line)] = kind;
  }
  // One step, delivered the way the host delivers a due tick.
  bool tick() {
    bool ran = false;
    run([&] { ran = zorrin.tmrlineflash.deliverTick(); });
    return ran;
  }
  std::set<int> shownBoxes() const {
    std::set<int> shown;
    for (int cell = 1; cell <= 15; ++cell)
      if (zorrin.flasher(cell).visible()) shown.insert(cell);
    return shown;
  }
  // Checks one step: the line on display and its phase, seen on its first
  // segment, its marker and the boxes of its win.
  void expectStep(int step, int line, bool on, const std::set<int>& winCells) {
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(zorrin.curline, line);
    EXPECT_EQ(zorrin.Lineflash(1).visible(), on);
    EXPECT_EQ(zorrin.Lineflash(1).borderColor(), colorFromBgr(paylinesegments[size_t(line)].bgr));
    EXPECT_EQ(zorrin.lin(line).visible(), !on);
    for (int cell : winCells) EXPECT_EQ(zorrin.flasher(cell).visible(), on) << "box " << cell;
  }
};

TEST_F(WinLineDisplayTest, TwoWinningLinesStepByStep) {
  win(3, 3);   // three from the left: cells 3, 4, 9
  win(17, 7);  // three from the right: cells 8, 10, 14
  zorrin.flasher(2).setVisible(true);  // line 17's reel-1 cell, outside its win

  const std::set<int> line3{3, 4, 9}, line17{8, 10, 14};
  struct Step {
    int line;
    bool on;
  };
  // The first line after a spin starts off; every later one on, off, on,
  // off, off; lines 4 to 16 and 18 to 25 get no step.
  const std::vector<Step> steps = {
      {3, false},  {3, true},   {3, false},  {3, true},   {3, false},  {17, true},  {17, false}, {17, true},
      {17, false}, {17, false}, {3, true},   {3, false},  {3, true},   {3, false},  {3, false},  {17, true},
  };
  int64_t before = host.now();
  for (size_t i = 0; i < steps.size(); ++i) {
    ASSERT_TRUE(tick());
    expectStep(int(i) + 1, steps[i].line, steps[i].on, steps[i].line == 3 ? line3 : line17);
    EXPECT_EQ(zorrin.lin(steps[i].line == 3 ? 17 : 3).visible(), true) << "the other line's marker shows";
    EXPECT_EQ(zorrin.Lineflash(2).visible(), steps[i].line == 17 && steps[i].on) << "line 3 has one segment";
    EXPECT_TRUE(zorrin.flasher(2).visible()) << "cells outside the win are not touched";
    EXPECT_EQ(host.now() - before, 150) << "each step pauses 150 ms";
    before = host.now();
  }
  EXPECT_TRUE(zorrin.tmrlineflash.enabled());
}

TEST_F(WinLineDisplayTest, BoxesOfTheWinFollowTheWinKind) {
  // Line 1 takes cells 2, 5, 8, 11, 14 on reels 1 to 5.
  struct Case {
    int16_t kind;
    std::set<int> blinking;
  };
  const Case cases[] = {
      {3, {2, 5, 8}}, {4, {2, 5, 8, 11}}, {5, {2, 5, 8, 11, 14}}, {7, {8, 11, 14}}, {8, {5, 8, 11, 14}}, {2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("win kind " + std::to_string(c.kind));
    for (int cell = 1; cell <= 15; ++cell) zorrin.flasher(cell).setVisible(false);
    win(1, c.kind);
    zorrin.curline = 1;
    zorrin.flashstep = 1;
    mod.loopcounter = 0;  // the next step is on
    ASSERT_TRUE(tick());
    EXPECT_TRUE(zorrin.Lineflash(1).visible());
    EXPECT_FALSE(zorrin.lin(1).visible());
    EXPECT_FALSE(zorrin.lin(26).visible());
    EXPECT_EQ(shownBoxes(), c.blinking);
  }
}

TEST_F(WinLineDisplayTest, WildInsideTheWinKeepsItsBoxShownAfterTheLineMovesOn) {
  win(1, 4);                // cells 2, 5, 8, 11: reel 3's cell 8 holds the wild
  win(2, 3);                // cells 1, 6, 7
  zorrin.wildpos[3] = 8;
  zorrin.wildpos[4] = 12;   // a wild outside line 1's run
  for (int step = 1; step <= 5; ++step) {
    ASSERT_TRUE(tick());
    EXPECT_TRUE(zorrin.flasher(8).visible()) << step;
    EXPECT_EQ(zorrin.flasher(2).visible(), zorrin.Lineflash(1).visible()) << step;
    EXPECT_FALSE(zorrin.flasher(12).visible()) << step;
  }
  for (int step = 1; step <= 5; ++step) {
    ASSERT_TRUE(tick());
    EXPECT_EQ(zorrin.curline, 2);
    EXPECT_EQ(shownBoxes().count(8), 1u) << "kept while line 2 shows, step " << step;
    EXPECT_EQ(shownBoxes().count(2), 0u) << step;
  }
}

// The line buttons loop with the shared counter and leave 16 in it: the step
// after them is off, whatever the line's rhythm would have been.
TEST_F(WinLineDisplayTest, AnotherHandlersLoopBetweenTicksMakesTheNextStepOff) {
  win(3, 3);
  win(17, 7);
  for (int step = 1; step <= 5; ++step) ASSERT_TRUE(tick());
  ASSERT_TRUE(tick());
  expectStep(6, 17, true, {8, 10, 14});
  ASSERT_TRUE(tick());
  expectStep(7, 17, false, {8, 10, 14});  // line 17's third step would be on...

  run([&] { zorrin.payline(5).press(); });  // ...but Play 25 loops in between
  ASSERT_EQ(mod.loopcounter, 16);
  ASSERT_TRUE(tick());
  expectStep(8, 17, false, {8, 10, 14});
  ASSERT_TRUE(tick());
  expectStep(9, 17, true, {8, 10, 14});
  ASSERT_TRUE(tick());
  expectStep(10, 17, false, {8, 10, 14});
  ASSERT_TRUE(tick());
  expectStep(11, 3, true, {3, 4, 9});
}

TEST_F(WinLineDisplayTest, FewerPlayedLinesShowOnlyTheirWinsAndNoneStopsTheDisplay) {
  win(3, 3);
  win(17, 7);
  for (int step = 1; step <= 6; ++step) ASSERT_TRUE(tick());
  ASSERT_EQ(zorrin.curline, 17);

  run([&] { zorrin.payline(2).press(); });  // 5 lines: line 17 is no longer played
  ASSERT_TRUE(tick());
  expectStep(1, 3, false, {3, 4, 9});

  run([&] { zorrin.payline(1).press(); });  // 1 line: no played line won
  const int64_t before = host.now();
  const bool segmentShown = zorrin.Lineflash(1).visible();
  ASSERT_TRUE(tick());
  EXPECT_FALSE(zorrin.tmrlineflash.enabled());
  EXPECT_EQ(host.now(), before) << "no pause when nothing is shown";
  EXPECT_EQ(zorrin.Lineflash(1).visible(), segmentShown) << "nothing drawn or hidden";
  EXPECT_FALSE(tick()) << "the timer stopped itself";
}

}  // namespace
