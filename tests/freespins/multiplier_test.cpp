/*
 * Tests game.multiplier.freespinbusiness, which draws m from 1 to 25, sets freespinmult and the
 * picture multframe from m's band, and keeps the multiplier only if a played line has a win kind
 * whose run covers the reel and row of a wild in wildpos; otherwise freespinmult falls back to 1
 * while the frame stays. SetUp plays 25 lines inside free spins; each case writes wintype per line
 * and wildpos per reel directly before the draw.
 */
#include <gtest/gtest.h>

#include "core/paytable.h"
#include "support/game_fixture.h"

namespace {

class MultiplierTest : public GameTest {
 protected:
  void SetUp() override {
    zorrin.linesplayed = 25;
    zorrin.infreespins = -1;
  }
  // Runs the multiplier with its draw of 1..25 forced to m.
  void freespinbusiness(int m) {
    host.scriptRandom(tk::HeadlessHost::rFor(m, 25));
    run([this] { game.multiplier.freespinbusiness(); });
  }
};

struct Band {
  int m;
  int16_t freespinmult;
  int16_t multframe;
};
void PrintTo(const Band& b, std::ostream* os) { *os << "m = " << b.m; }

class MultiplierBandTest : public MultiplierTest, public ::testing::WithParamInterface<Band> {};

TEST_P(MultiplierBandTest, QualifyingOutcomeKeepsTheDrawnBand) {
  const Band b = GetParam();
  zorrin.wintype[1] = win3left;  // line 1 runs through the middle row
  // Cells count down each reel in threes, so reel 3 holds 7, 8 and 9 from top to bottom and 8 is
  // its middle.
  zorrin.wildpos[3] = 8;         // wild in the middle of reel 3
  freespinbusiness(b.m);
  EXPECT_EQ(zorrin.freespinmult, b.freespinmult);
  EXPECT_EQ(zorrin.multframe, b.multframe);
}

TEST_P(MultiplierBandTest, NoQualifyingLineFallsBackToOneButKeepsTheDrawnPicture) {
  const Band b = GetParam();
  freespinbusiness(b.m);
  EXPECT_EQ(zorrin.freespinmult, 1);
  EXPECT_EQ(zorrin.multframe, b.multframe);
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);  // the draw is made all the same
}

// Band edges: m = 1 gives x10 with frame 25, 2 to 5 give x5 with frame 21, 6 to 14 give x3 with
// frame 17, and 15 to 25 give x2 with frame 13.
INSTANTIATE_TEST_SUITE_P(BandEdges, MultiplierBandTest,
                         ::testing::Values(Band{1, 10, 25}, Band{2, 5, 21}, Band{5, 5, 21}, Band{6, 3, 17},
                                           Band{14, 3, 17}, Band{15, 2, 13}, Band{25, 2, 13}));

struct WildCase {
  const char* what;
  int16_t linesplayed;
  int line;
  int16_t wintype;
  int reel;
  int16_t cell;
  bool kept;
};
void PrintTo(const WildCase& c, std::ostream* os) { *os << c.what; }

class MultiplierWildTest : public MultiplierTest, public ::testing::WithParamInterface<WildCase> {};

// The runs the cases imply: three left covers reels 1 to 3, four left 1 to 4, five every reel,
// three right 3 to 5, four right 2 to 5. The wild must also lie in the row the line takes through
// that reel.
TEST_P(MultiplierWildTest, KeepsTheMultiplierOnlyForAWildInsideAPlayedRun) {
  const WildCase c = GetParam();
  zorrin.linesplayed = c.linesplayed;
  zorrin.wintype[c.line] = c.wintype;
  zorrin.wildpos[c.reel] = c.cell;
  freespinbusiness(6);  // x3
  EXPECT_EQ(zorrin.freespinmult, c.kept ? 3 : 1) << c.what;
  EXPECT_EQ(zorrin.curline, c.linesplayed + 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    RunsAndWilds, MultiplierWildTest,
    ::testing::Values(WildCase{"three left, wild reel 2", 25, 1, win3left, 2, 5, true},
                      WildCase{"three left, wild reel 4 outside the run", 25, 1, win3left, 4, 11, false},
                      WildCase{"four left, wild reel 4", 25, 1, win4left, 4, 11, true},
                      WildCase{"five, wild reel 4", 25, 1, win5, 4, 11, true},
                      WildCase{"three right, wild reel 2 outside the run", 25, 1, win3right, 2, 5, false},
                      WildCase{"three right, wild reel 3", 25, 1, win3right, 3, 8, true},
                      WildCase{"four right, wild reel 2", 25, 1, win4right, 2, 5, true},
                      WildCase{"wild on the reel but in another row", 25, 2, win5, 3, 8, false},
                      WildCase{"zig-zag line 4 through reel 3's bottom", 25, 4, win4left, 3, 9, true},
                      WildCase{"bottom line 3 through reel 3's bottom", 25, 3, win3left, 3, 9, true},
                      WildCase{"last line 25 through reel 4's middle", 25, 25, win4right, 4, 11, true},
                      WildCase{"qualifying line above the played lines", 1, 2, win5, 3, 7, false},
                      WildCase{"a wild on a line without a win kind", 25, 1, winnone, 3, 8, false}));

TEST_F(MultiplierTest, ALaterLineWithoutAWildDoesNotUndoAnEarlierMatch) {
  zorrin.wintype[1] = win3left;
  zorrin.wildpos[2] = 5;
  zorrin.wintype[2] = win5;  // top row: no wild there
  freespinbusiness(1);
  EXPECT_EQ(zorrin.freespinmult, 10);
}

}  // namespace
