/*
 * Tests how a spin is priced from the per-line symbol sums held on the window. Each test writes
 * sums or forces a draw, runs evaluate(), and then reads back the total win, the line and kind
 * arrays and the line cursor. Before each test the fixture sets 25 lines at one cent and reelspeed
 * 1. The cases cover how a sum is read as a run, which symbol's kind a line keeps, the pay table
 * and scatter pays. They also cover lines above the played ones, free-spin state, oversized inputs
 * and one whole drawn outcome.
 */
#include <gtest/gtest.h>

#include "core/paytable.h"
#include "support/game_fixture.h"

namespace {

class EvaluationTest : public GameTest {
 protected:
  void SetUp() override {
    zorrin.linesplayed = 25;
    zorrin.betperline = 1;
    mod.reelspeed = 1;
  }
  void evaluate() {
    run([this] { game.evaluation.evaluate(); });
  }
  // Sets every symbol's sum on a line, as a draw would leave it.
  void setAllSums(int line, int16_t sum) {
    // Each paytable entry holds a member pointer to one symbol's per-line array, so this writes
    // the same sum into every symbol's array, the way a wild counts for every symbol.
    for (const PayingSymbol& symbol : paytable) (zorrin.*symbol.sum)[line] = sum;
  }
};

struct DecodeCase {
  int16_t sum;
  int16_t wintype;
  int32_t lastwin;  // for J at 1 cent per line: pays 5, 20, 100
};
// Lets gtest name a failing parameter by its sum.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << "sum " << c.sum; }

class SumDecodingTest : public EvaluationTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(SumDecodingTest, SumNamesTheRunAndItsPay) {
  const DecodeCase c = GetParam();
  zorrin.symj[7] = c.sum;
  evaluate();
  EXPECT_EQ(zorrin.wintype[7], c.wintype);
  EXPECT_EQ(zorrin.lastwin, c.lastwin);
  EXPECT_EQ(zorrin.winline[7], c.wintype ? 7 : 0);
}

INSTANTIATE_TEST_SUITE_P(EverySumThatPaysAndSomeThatDoNot, SumDecodingTest,
                         ::testing::Values(DecodeCase{21, 3, 5},    // reels 1-3
                                           DecodeCase{41, 3, 5},    // 1-3 and 5: left run pays
                                           DecodeCase{31, 4, 20},   // 1-4
                                           DecodeCase{51, 5, 100},  // all five: only the 5 pay
                                           DecodeCase{36, 7, 5},    // 3-5
                                           DecodeCase{44, 7, 5},    // 1, 3-5: right run pays
                                           DecodeCase{43, 8, 20},   // 2-5
                                           DecodeCase{23, 0, 0},    // wilds on 2-4 alone
                                           DecodeCase{45, 0, 0},    // 1, 2, 4, 5: two twos
                                           DecodeCase{15, 0, 0},    // 1, 2
                                           DecodeCase{13, 0, 0},    // 2, 3
                                           DecodeCase{0, 0, 0}));

// The wilds on reels 2 and 3 count for both symbols, so elephant runs over reels 1 to 3 and J over
// 2 to 5. At a bet of 2 that pays 300 x 2 plus 20 x 2, and J, later in the order, sets the kind.
TEST_F(EvaluationTest, RunsOfTwoSymbolsMeetingInAWildBothPayAndTheLaterKindStays) {
  zorrin.betperline = 2;
  setAllSums(9, 13);              // the wilds on reels 2 and 3
  zorrin.symelephant[9] = 21;     // elephant on reel 1
  zorrin.symj[9] = 43;            // J on reels 4 and 5
  evaluate();
  EXPECT_EQ(zorrin.lastwin, 640);  // 300 x 2 + 20 x 2
  EXPECT_EQ(zorrin.winline[9], 9);
  EXPECT_EQ(zorrin.wintype[9], win4right);
}

TEST_F(EvaluationTest, EarlierSymbolsKindIsReplacedOnlyByALaterOne) {
  zorrin.symj[3] = 21;  // J comes last: its kind 3 ...
  zorrin.symk[3] = 43;  // ... replaces K's kind 8
  zorrin.symelephant[4] = 43;
  zorrin.symbarrel[4] = 21;  // barrel comes after elephant
  evaluate();
  EXPECT_EQ(zorrin.wintype[3], win3left);
  EXPECT_EQ(zorrin.wintype[4], win3left);
  EXPECT_EQ(zorrin.lastwin, 5 + 50 + 600 + 100);
}

TEST_F(EvaluationTest, EverySymbolPaysItsTableValueTimesTheBet) {
  struct Expect {
    Zorrin::ByLine Zorrin::*sum;
    int pay3, pay4, pay5;
  };
  const Expect table[] = {
      {&Zorrin::symelephant, 300, 600, 1500}, {&Zorrin::symtaps, 20, 40, 125},   {&Zorrin::symportrait, 100, 250, 800},
      {&Zorrin::symstag, 20, 50, 150},        {&Zorrin::symbarrel, 100, 250, 800}, {&Zorrin::symdart, 10, 20, 100},
      {&Zorrin::symk, 15, 50, 175},           {&Zorrin::symq, 10, 20, 100},        {&Zorrin::symcocktail, 50, 75, 150},
      {&Zorrin::symj, 5, 20, 100},
  };
  zorrin.betperline = 3;
  for (const Expect& e : table) {
    (zorrin.*e.sum)[1] = 36;  // three
    (zorrin.*e.sum)[2] = 31;  // four
    (zorrin.*e.sum)[3] = 51;  // five
    evaluate();
    // At a bet of 3, J gives 3 x (5 + 20 + 100) = 375.
    EXPECT_EQ(zorrin.lastwin, 3 * (e.pay3 + e.pay4 + e.pay5));
    (zorrin.*e.sum) = {};
  }
}

struct ScatterCase {
  int16_t scatters;
  int16_t linesplayed;
  int16_t betperline;
  int32_t lastwin;
};
void PrintTo(const ScatterCase& c, std::ostream* os) {
  *os << c.scatters << " scatters, " << c.linesplayed << " lines at " << c.betperline;
}

class ScatterPayTest : public EvaluationTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(ScatterPayTest, PaysAMultipleOfTheStakeWhateverTheLines) {
  const ScatterCase c = GetParam();
  zorrin.scatters = c.scatters;
  zorrin.linesplayed = c.linesplayed;
  zorrin.betperline = c.betperline;
  evaluate();
  EXPECT_EQ(zorrin.lastwin, c.lastwin);
  // A scatter pay marks no line.
  EXPECT_EQ(zorrin.winline, Zorrin::ByLine{});
}

// The stake is lines times bet. Two scatters pay it once and three pay it five times. Four at 10
// lines of 2 pay 200, ten times 20, and five at 25 lines of 20 pay 10000, twenty times 500. None
// or one pays nothing.
INSTANTIATE_TEST_SUITE_P(ZeroToFiveScatters, ScatterPayTest,
                         ::testing::Values(ScatterCase{0, 25, 1, 0}, ScatterCase{1, 25, 1, 0},
                                           ScatterCase{2, 1, 1, 1}, ScatterCase{2, 25, 1, 25},
                                           ScatterCase{3, 25, 1, 125}, ScatterCase{4, 10, 2, 200},
                                           ScatterCase{5, 25, 20, 10000}));

TEST_F(EvaluationTest, ScatterPayComesOnTopOfTheLinePays) {
  zorrin.scatters = 3;
  zorrin.symbarrel[25] = 21;
  evaluate();
  EXPECT_EQ(zorrin.lastwin, 125 + 100);
}

TEST_F(EvaluationTest, LinesAbovePlayedPayNothingAndTheirOldEntriesAreCleared) {
  zorrin.linesplayed = 5;
  zorrin.symelephant[5] = 51;   // played
  zorrin.symelephant[6] = 51;   // not played
  zorrin.symelephant[25] = 51;  // not played
  zorrin.winline[6] = 6;        // left by an earlier evaluation
  zorrin.winline[25] = 25;
  evaluate();
  EXPECT_EQ(zorrin.lastwin, 1500);
  EXPECT_EQ(zorrin.winline[5], 5);
  EXPECT_EQ(zorrin.winline[6], 0);
  EXPECT_EQ(zorrin.winline[25], 0);
  EXPECT_EQ(zorrin.wintype[6], 0);
  EXPECT_EQ(zorrin.curline, 6);
}

TEST_F(EvaluationTest, LeavesCurlineOneAbovePlayedLines) {
  // Whatever curline held, it ends at the played lines plus one.
  for (int16_t lines : {1, 5, 10, 15, 25}) {
    zorrin.linesplayed = lines;
    zorrin.curline = 0;
    evaluate();
    EXPECT_EQ(zorrin.curline, lines + 1);
  }
}

TEST_F(EvaluationTest, OutsideFreeSpinsResetsTheSeriesFieldsAndTheAmountAtRisk) {
  mod.reelspeed = 0;
  // With infreespins not set, the series win goes back to 0, the multiplier to 1 and the amount at
  // risk to 0, and the win is recounted from 0.
  zorrin.freespinwin = 300;
  zorrin.freespinmult = 5;
  zorrin.atrisk = 40;
  zorrin.lastwin = 99;
  zorrin.wincountstep = 7;
  evaluate();
  EXPECT_EQ(mod.reelspeed, 1);
  EXPECT_EQ(zorrin.freespinwin, 0);
  EXPECT_EQ(zorrin.freespinmult, 1);
  EXPECT_EQ(zorrin.atrisk, 0);
  EXPECT_EQ(zorrin.lastwin, 0);
  EXPECT_EQ(zorrin.wincountstep, 7);  // no win: the roll-up step stays
}

TEST_F(EvaluationTest, DuringFreeSpinsKeepsTheSeriesFieldsAndAWinStartsTheRollUp) {
  // -1 marks free spins. The series fields stay, a Q run from the left pays 10 with no multiplier
  // applied, and wincountstep moves from 0 to 1.
  zorrin.infreespins = -1;
  zorrin.freespinwin = 300;
  zorrin.freespinmult = 5;
  zorrin.wincountstep = 0;
  zorrin.symq[1] = 21;
  evaluate();
  EXPECT_EQ(zorrin.freespinwin, 300);
  EXPECT_EQ(zorrin.freespinmult, 5);
  EXPECT_EQ(zorrin.lastwin, 10);  // before any multiplier
  EXPECT_EQ(zorrin.wincountstep, 1);
}

TEST_F(EvaluationTest, AbsurdLinesAndBetNeitherReadPastTheLinesNorWrap) {
  zorrin.linesplayed = 32767;  // beyond the 25 lines the arrays hold
  zorrin.betperline = 32767;   // the stake no longer fits 16 bits: no scatter pay
  zorrin.scatters = 5;
  zorrin.symelephant[25] = 51;
  evaluate();
  EXPECT_EQ(zorrin.lastwin, 32767 * 1500);
  EXPECT_EQ(zorrin.winline[25], 25);
}

TEST_F(EvaluationTest, WholeOutcomeOfADrawPaysSevenLines) {
  // These stops put wilds in the middle of reels 2 and 3; the draw writes the sums and the
  // evaluation prices them.
  forceStops(2, 1, 10, 13, 3);
  run([this] {
    game.stopDraw.drawOutcome();
    game.evaluation.evaluate();
  });
  EXPECT_EQ(zorrin.lastwin, 175);
  Zorrin::ByLine winline{}, wintype{};
  for (auto [line, kind] : {std::pair{1, 4}, {12, 3}, {13, 3}, {16, 3}, {17, 3}, {19, 4}, {23, 3}}) {
    winline[line] = static_cast<int16_t>(line);
    wintype[line] = static_cast<int16_t>(kind);
  }
  EXPECT_EQ(zorrin.winline, winline);
  EXPECT_EQ(zorrin.wintype, wintype);
}

}  // namespace
