// The machine's rules on their own: five stops shown and priced, checked
// against a plain reading of the strips (runs of a symbol or a wild from the
// left or from the right) and against pricing the sums they record.

#include <gtest/gtest.h>

#include <array>

#include "core/machine_rules.h"
#include "core/paytable.h"
#include "support/game_fixture.h"

namespace {

// The pays, written out again: 3, 4 and 5 of a kind, in evaluation order.
struct Pay {
  Symbol symbol;
  int pay3, pay4, pay5;
};
constexpr Pay kPays[] = {
    {Symbol::elephantsign, 300, 600, 1500}, {Symbol::beertaps, 20, 40, 125}, {Symbol::portraitsign, 100, 250, 800},
    {Symbol::stagsign, 20, 50, 150},        {Symbol::barrel, 100, 250, 800}, {Symbol::dartboard, 10, 20, 100},
    {Symbol::K, 15, 50, 175},               {Symbol::Q, 10, 20, 100},        {Symbol::cocktails, 50, 75, 150},
    {Symbol::J, 5, 20, 100},
};

Symbol shownOn(const ReelStops& stops, int line, int reel) {
  return reelstrip[reel][stops[reel] - 1 + paylinerows[line][reel]];
}

// The run of `symbol` (or wilds) from the left or the right: 3 to 5 of a kind
// from reel 1 or from reel 5; a run from the left wins over one from the right.
LineWin referenceLine(const ReelStops& stops, int line) {
  LineWin win;
  for (const Pay& pay : kPays) {
    std::array<bool, 6> holds{};
    for (int reel = 1; reel <= 5; ++reel) {
      const Symbol shown = shownOn(stops, line, reel);
      holds[reel] = shown == pay.symbol || shown == Symbol::wild;
    }
    int left = 0, right = 0;
    while (left < 5 && holds[left + 1]) ++left;
    while (right < 5 && holds[5 - right]) ++right;
    WinKind kind = winnone;
    int amount = 0;
    if (left == 5) {
      kind = win5, amount = pay.pay5;
    } else if (left == 4) {
      kind = win4left, amount = pay.pay4;
    } else if (left == 3) {
      kind = win3left, amount = pay.pay3;
    } else if (right == 4) {
      kind = win4right, amount = pay.pay4;
    } else if (right == 3) {
      kind = win3right, amount = pay.pay3;
    }
    if (kind == winnone) continue;
    win.kind = kind;
    win.pays += amount;
  }
  return win;
}

// What the reels show, cell by cell, as the draw records it.
ShownOutcome referenceShown(const ReelStops& stops) {
  ShownOutcome shown;
  for (int reel = 1; reel <= 5; ++reel)
    for (int row = top; row <= bottom; ++row) {
      const Symbol symbol = reelstrip[reel][stops[reel] - 1 + row];
      if (symbol == Symbol::scatter) {
        ++shown.scatters;
        shown.scatterpos[reel] = cellnumber(reel, row);
        continue;
      }
      if (symbol == Symbol::wild) shown.wildpos[reel] = cellnumber(reel, row);
      for (int line = 1; line <= 25; ++line) {
        if (paylinerows[line][reel] != row) continue;
        const int16_t weight = reelweights[reel];
        if (symbol == Symbol::wild) {
          for (PerLine& sum : shown.sums) sum[line] = static_cast<int16_t>(sum[line] + weight);
          shown.wildline[line] = weight;
        } else {
          PerLine& sum = shown.sums[symbolIndex(symbol)];
          sum[line] = static_cast<int16_t>(sum[line] + weight);
        }
      }
    }
  return shown;
}

// Returns a failure message, or nothing when the rules agree everywhere.
std::string checkStops(const ReelStops& stops) {
  const PricedOutcome outcome = priceStops(stops);
  const ShownOutcome expected = referenceShown(stops);
  const auto where = [&] {
    std::string text = "stops";
    for (int reel = 1; reel <= 5; ++reel) {
      text += ' ';
      text += std::to_string(stops[reel]);
    }
    return text;
  };
  if (outcome.shown.sums != expected.sums || outcome.shown.wildline != expected.wildline ||
      outcome.shown.wildpos != expected.wildpos || outcome.shown.scatterpos != expected.scatterpos ||
      outcome.shown.scatters != expected.scatters)
    return where() + ": shown differently";
  const LineWins fromSums = priceSums(outcome.shown.sums);
  for (int line = 1; line <= 25; ++line) {
    const LineWin reference = referenceLine(stops, line);
    const char* failure = !(outcome.lines[line] == reference) ? ": priced differently"
                          : !(fromSums[line] == reference)    ? ": its sums priced differently"
                                                              : nullptr;
    if (failure) return where() + ", line " + std::to_string(line) + failure;
  }
  return {};
}

// Every triple of stops on reels 1 to 3 and on reels 3 to 5 (every run that
// can pay), the other two reels turning through their strips.
TEST(MachineRules, EveryRunThatCanPayAgreesWithThePlainReading) {
  int checked = 0;
  for (int a = 1; a <= kStops; ++a)
    for (int b = 1; b <= kStops; ++b)
      for (int c = 1; c <= kStops; ++c) {
        const int d = 1 + (a + 2 * b + 3 * c) % kStops, e = 1 + (5 * a + b + c) % kStops;
        for (const ReelStops& stops : {ReelStops{0, a, b, c, d, e}, ReelStops{0, d, e, a, b, c}}) {
          const std::string failure = checkStops(stops);
          ASSERT_TRUE(failure.empty()) << failure;
          ++checked;
        }
      }
  EXPECT_EQ(checked, 2 * kStops * kStops * kStops);
}

// A broad sample of whole outcomes, stepping every reel at its own pace.
TEST(MachineRules, ASampleOfWholeOutcomesAgreesWithThePlainReading) {
  for (int n = 0; n < 20'000; ++n) {
    const ReelStops stops{0, 1 + n % 22, 1 + (n / 3) % 22, 1 + (n / 7 + n) % 22, 1 + (n / 11) % 22, 1 + (n / 13 + 5 * n) % 22};
    const std::string failure = checkStops(stops);
    ASSERT_TRUE(failure.empty()) << failure;
  }
}

TEST(MachineRules, WorkedOutcomePaysSevenLines) {
  // Wilds in the middle of reels 2 and 3: 175 at one cent per line.
  const PricedOutcome outcome = priceStops({0, 2, 1, 10, 13, 3});
  int lines = 0, pays = 0;
  for (const LineWin& win : outcome.lines) {
    lines += win.kind != winnone;
    pays += win.pays;
  }
  EXPECT_EQ(lines, 7);
  EXPECT_EQ(pays, 175);
  EXPECT_EQ(outcome.shown.wildpos, (PerReel{0, 0, 5, 8, 0, 0}));
}

TEST(MachineRules, AStopOffTheStripShowsNothingOnItsReel) {
  for (const int stop : {0, 23, -5, 1000}) {
    const PricedOutcome outcome = priceStops({0, stop, stop, stop, stop, stop});
    EXPECT_EQ(outcome.shown.sums, SymbolSums{}) << stop;
    EXPECT_EQ(outcome.shown.scatters, 0) << stop;
    for (const LineWin& win : outcome.lines) EXPECT_EQ(win.kind, winnone) << stop;
  }
}

// Sums that no draw makes (a test or a broken state can leave them) price
// without reading outside the tables.
TEST(MachineRules, SumsOutsideTheirRangePayNothing) {
  for (const int16_t sum : {int16_t{-1}, int16_t{52}, int16_t{21 + 64}, int16_t{32767}, int16_t{-32768}}) {
    std::array<int16_t, 10> sums{};
    sums.fill(sum);
    EXPECT_EQ(lineWin(sums), LineWin{}) << sum;
  }
}

// The evaluation takes the draw's prices only while the window's sums are
// the ones the draw recorded; sums changed since are priced as they stand.
class EvaluationOfADrawTest : public GameTest {
 protected:
  void SetUp() override {
    zorrin.linesplayed = 25;
    zorrin.betperline = 1;
    mod.reelspeed = 1;
    forceStops(2, 1, 10, 13, 3);  // seven lines, 175
    run([this] { game.stopDraw.drawOutcome(); });
  }
  int32_t evaluate() {
    run([this] { game.evaluation.evaluate(); });
    return zorrin.lastwin;
  }
};

TEST_F(EvaluationOfADrawTest, PaysTheDrawAsDrawn) { EXPECT_EQ(evaluate(), 175); }

TEST_F(EvaluationOfADrawTest, SumsChangedAfterTheDrawArePricedAsTheyStand) {
  for (const PayingSymbol& symbol : paytable) (zorrin.*symbol.sum) = {};
  EXPECT_EQ(evaluate(), 0);
  EXPECT_EQ(zorrin.winline, Zorrin::ByLine{});
  zorrin.symj[7] = 21;
  EXPECT_EQ(evaluate(), 5);
  EXPECT_EQ(zorrin.wintype[7], win3left);
}

}  // namespace
