/*
 * Tests the symbol animation timers: the scatter zoom, the plain wild crush and the multiplier
 * label drawn over a wild in a winning free spin. The fixture's run helper switches a timer on,
 * advances the host clock one interval per tick and records each listed box's picture, so each
 * test compares whole picture sequences against ImageList entries. Scatter and wild positions are
 * set per reel before running; a position that is not a cell of its reel draws nothing. The last
 * test drives a real spin instead of setting fields.
 */
#include <gtest/gtest.h>

#include "freespins/free_spin_fixture.h"

namespace {

class SymbolAnimationsTest : public FreeSpinTest {
 protected:
  // Pictures of the boxes after each of `ticks` ticks of a timer switched on now.
  std::vector<std::vector<tk::Picture>> run(tk::Timer& timer, int ticks, std::initializer_list<int> cells) {
    // One row per entry of cells, in the order given, each gaining one picture per tick.
    std::vector<std::vector<tk::Picture>> frames(cells.size());
    timer.setEnabled(true);
    for (int tick = 0; tick < ticks; ++tick) {
      // Advancing by exactly the timer's interval makes each loop step one timer tick.
      host.advance(timer.interval());
      size_t i = 0;
      for (int cell : cells) frames[i++].push_back(zorrin.flasher(cell).picture());
    }
    return frames;
  }
  std::vector<tk::Picture> list1(std::initializer_list<int> indexes) {
    std::vector<tk::Picture> pictures;
    for (int i : indexes) pictures.push_back(zorrin.ImageList1.item(i));
    return pictures;
  }
  bool anyOtherBoxShown(std::initializer_list<int> cells) const {
    // Boxes are numbered 1 to 15; any visible box outside the list counts.
    for (int cell = 1; cell <= 15; ++cell)
      if (std::find(cells.begin(), cells.end(), cell) == cells.end() && zorrin.flasher(cell).visible()) return true;
    return false;
  }
};

TEST_F(SymbolAnimationsTest, ScattersOnTheOuterReelsZoomForthAndBackInTheirShownBoxes) {
  zorrin.scatterpos[1] = 3;
  zorrin.scatterpos[5] = 13;
  zorrin.scatterpos[3] = 5;  // not a cell of reel 3: nothing there
  // 36 ticks cover the climb 1 to 17, the fall back to 1 and three steps of the next climb.
  const auto frames = run(zorrin.Tmrscatters, 36, {3, 13, 5});
  const auto expected = list1({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 16,
                               15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4});
  EXPECT_EQ(frames[0], expected);
  EXPECT_EQ(frames[1], expected);
  // The reel 3 box keeps the default empty picture on every tick.
  EXPECT_EQ(frames[2], std::vector<tk::Picture>(36, tk::Picture{}));
  EXPECT_TRUE(zorrin.flasher(3).visible());
  EXPECT_TRUE(zorrin.flasher(13).visible());
  EXPECT_FALSE(anyOtherBoxShown({3, 13}));
  EXPECT_TRUE(zorrin.Tmrscatters.enabled()) << "it never stops itself";
}

TEST_F(SymbolAnimationsTest, ScatterLeftFallingStillStartsFromTheFirstPicture) {
  // A scatterdir of 1 still yields pictures 1, 2, 3 on the first three ticks.
  game.freeSpins.animations.scatterdir = 1;
  zorrin.scatterpos[2] = 4;
  EXPECT_EQ(run(zorrin.Tmrscatters, 3, {4})[0], list1({1, 2, 3}));
}

// Ticks 0 to 11 show pictures 1 to 12, ticks 12 to 22 show 11 down to 1, and
// tick 23 changes nothing.
const std::vector<int> kWildCycle{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 11, 10, 9, 8,
                                  7, 6, 5, 4, 3, 2, 1, 1, 1, 2, 3};

TEST_F(SymbolAnimationsTest, PlainWildsOnReelsTwoAndFourAreCrushedTogetherWithoutShowingTheirBoxes) {
  zorrin.wildpos[2] = 6;
  zorrin.wildpos[4] = 10;
  zorrin.wildpos[3] = 2;  // not a cell of reel 3
  // Runs exactly the 27 ticks of kWildCycle.
  const auto frames = run(zorrin.tmrnospinwild, static_cast<int>(kWildCycle.size()), {6, 10, 2});
  std::vector<tk::Picture> expected;
  for (int picture : kWildCycle) expected.push_back(zorrin.ImageList2.item(picture));
  EXPECT_EQ(frames[0], expected);
  EXPECT_EQ(frames[1], expected);
  // Only the last frame is checked for cell 2, which must be the empty picture.
  EXPECT_EQ(frames[2].back(), tk::Picture{});
  EXPECT_FALSE(zorrin.flasher(6).visible());
  EXPECT_FALSE(zorrin.flasher(10).visible());
}

TEST_F(SymbolAnimationsTest, WinningFreeSpinShowsTheKeptMultipliersLabelOverTheWild) {
  zorrin.wildpos[3] = 8;
  zorrin.lastwin = 1750;
  zorrin.freespinmult = 10;
  zorrin.multframe = 25;
  // With multframe 25, the first tick shows label 26, then 27 and 28, wrapping to 25; after 22
  // ticks the top label seen is 28.
  const int labels[] = {26, 27, 28, 25, 26, 27, 28, 25, 26, 27, 28, 25, 26, 27, 28, 25, 26, 27, 28, 25, 26, 27};
  const auto frames = run(zorrin.timerwild, 22, {8});
  for (size_t tick = 0; tick < 22; ++tick)
    EXPECT_EQ(frames[0][tick], zorrin.ImageList2.overlay(kWildCycle[tick], labels[tick])) << tick;
  EXPECT_EQ(zorrin.multframetop, 28);
}

struct OverlayCase {
  const char* name;
  int32_t lastwin;
  int16_t freespinmult;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class UnkeptOverlayTest : public SymbolAnimationsTest, public ::testing::WithParamInterface<OverlayCase> {};

// Ordinary spins (multiplier 1) and free spins that won nothing leave the
// wild to the plain animation.
TEST_P(UnkeptOverlayTest, ChangesNothing) {
  const OverlayCase c = GetParam();
  zorrin.wildpos[3] = 8;
  zorrin.lastwin = c.lastwin;
  zorrin.freespinmult = c.freespinmult;
  zorrin.multframe = 13;
  // A known starting picture shows that nothing is redrawn during the five ticks.
  zorrin.flasher(8).setPicture(zorrin.ImageList1.item(18));
  const auto frames = run(zorrin.timerwild, 5, {8});
  EXPECT_EQ(frames[0], std::vector<tk::Picture>(5, zorrin.ImageList1.item(18)));
  EXPECT_EQ(zorrin.multframe, 13);
  EXPECT_EQ(zorrin.wildtick, 0);
}

// The param's name becomes the test name suffix, giving OrdinaryWin and LosingFreeSpin.
INSTANTIATE_TEST_SUITE_P(Outcomes, UnkeptOverlayTest,
                         ::testing::Values(OverlayCase{"OrdinaryWin", 175, 1}, OverlayCase{"LosingFreeSpin", 0, 3}),
                         [](const ::testing::TestParamInfo<OverlayCase>& info) { return info.param.name; });

// Through a real ordinary spin with a wild in a played line: both wild
// timers run, and only the plain one draws.
TEST_F(SymbolAnimationsTest, OrdinarySpinWithAWildStartsBothWildTimersAndOnlyThePlainOneDraws) {
  scriptSpin(kWin175);
  clickNow(zorrin.play(1));
  ASSERT_TRUE(zorrin.tmrnospinwild.enabled());
  ASSERT_TRUE(zorrin.timerwild.enabled());
  ASSERT_EQ(zorrin.freespinmult, 1);
  // With the plain timer off, 500 ms of timerwild alone leaves box 5 on its ImageList1 picture.
  zorrin.tmrnospinwild.setEnabled(false);
  host.advance(500);
  EXPECT_EQ(zorrin.flasher(5).picture(), zorrin.ImageList1.item(18));
  zorrin.tmrnospinwild.setEnabled(true);
  // Re-enabled for 200 ms, the plain timer draws ImageList2 item 2 in both wild boxes.
  host.advance(200);
  EXPECT_EQ(zorrin.flasher(5).picture(), zorrin.ImageList2.item(2));
  EXPECT_EQ(zorrin.flasher(8).picture(), zorrin.ImageList2.item(2));
}

}  // namespace
