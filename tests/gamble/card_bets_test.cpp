// The six card bets: which cards win, the won and lost paths, the history
// row, clicks that arrive while a bet runs, bets a win could not be paid
// for, and money over many gambles.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gamble/gamble_fixture.h"
#include "toolkit/numbers.h"

namespace {

struct OutcomeCase {
  const char* button;
  int index;
  int card;
  bool wins;
  int multiplier;
  int winSound;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.button << ' ' << c.index << " card " << c.card; }

std::vector<OutcomeCase> outcomeCases() {
  struct BetRule {
    const char* button;
    int index;
    std::set<int> winningCards;  // 1 hearts, 2 clubs, 3 diamonds, 4 spades
    int multiplier, winSound;
  };
  const BetRule rules[] = {
      {"betblack", tk::kNoIndex, {2, 4}, 2, 103}, {"betred", tk::kNoIndex, {1, 3}, 2, 108},
      {"suitbet", 1, {1}, 4, 112},               {"suitbet", 2, {2}, 4, 111},
      {"suitbet", 3, {3}, 4, 111},               {"suitbet", 4, {4}, 4, 107},
  };
  std::vector<OutcomeCase> cases;
  for (const BetRule& r : rules)
    for (int card = 1; card <= 4; ++card)
      cases.push_back({r.button, r.index, card, r.winningCards.count(card) > 0, r.multiplier, r.winSound});
  return cases;
}

class BetOutcomeTest : public GambleTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(BetOutcomeTest, WinsOnlyOnItsCards) {
  const OutcomeCase& c = GetParam();
  offer(40, 1000);
  open();
  host.clearSounds();

  bet(*zorrin.find(c.button, c.index), c.card);

  EXPECT_EQ(zorrin.piccardholder.picture(), zorrin.imagelistcards.item(c.card));
  EXPECT_EQ(zorrin.historypic(1).picture(), zorrin.imagelistcards.item(c.card + 5));
  EXPECT_EQ(host.sounds().front().number, 124);
  EXPECT_EQ(host.sounds().back().number, c.wins ? c.winSound : 125);
  EXPECT_EQ(zorrin.pandouble.visible(), c.wins);
  EXPECT_EQ(zorrin.atrisk, c.wins ? 40 * c.multiplier : 40);
  EXPECT_EQ(mod.bank, 960);
}

INSTANTIATE_TEST_SUITE_P(AllBetsAllCards, BetOutcomeTest, ::testing::ValuesIn(outcomeCases()),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                           const OutcomeCase& c = info.param;
                           return std::string(c.button) + (c.index > 0 ? std::to_string(c.index) : "") + "Card" +
                                  std::to_string(c.card);
                         });

TEST_F(GambleTest, WonBetsMultiplyTheAmountAndLeaveTheMetersAsTheyWere) {
  struct Step {
    tk::Control* button;
    int card;
    const char *risk, *colourWin, *suitWin;
  };
  offer(25, 1000);
  open();
  const std::string meters[] = {zorrin.PANELBANK.caption(), zorrin.Lblcredit.caption(), zorrin.LABWIN.caption(),
                                zorrin.lblwin.caption()};
  const Step steps[] = {
      {&zorrin.suitbet(2), 2, "At Risk  100", "Black/Red Win = 200", "Suit Win = 400"},
      {&zorrin.betred, 3, "At Risk  200", "Black/Red Win = 400", "Suit Win = 800"},
  };
  for (const Step& s : steps) {
    bool winShownAtTheDraw = true;
    bet(*s.button, s.card, [&] { winShownAtTheDraw = zorrin.gamblewin.visible(); });
    EXPECT_FALSE(winShownAtTheDraw) << "the last win's picture is hidden when the next bet starts";
    EXPECT_EQ(zorrin.risklab.caption(), s.risk);
    EXPECT_EQ(zorrin.lblblackred.caption(), s.colourWin);
    EXPECT_EQ(zorrin.lblsuit.caption(), s.suitWin);
    EXPECT_TRUE(zorrin.gamblewin.visible());
    EXPECT_EQ(zorrin.gamblewin.left(), 700);
    EXPECT_EQ(zorrin.gamblewin.top(), 4800);
    EXPECT_TRUE(zorrin.pandouble.visible());
    EXPECT_TRUE(zorrin.betred.enabled() && zorrin.betblack.enabled() && zorrin.cancelbet.enabled());
    EXPECT_TRUE(machineLocked());
  }
  EXPECT_EQ(mod.bank, 975);
  EXPECT_EQ(mod.total, 0);
  const std::string after[] = {zorrin.PANELBANK.caption(), zorrin.Lblcredit.caption(), zorrin.LABWIN.caption(),
                               zorrin.lblwin.caption()};
  EXPECT_TRUE(std::equal(std::begin(meters), std::end(meters), std::begin(after)));
}

TEST_F(GambleTest, ALostBetPausesThreeSecondsThenClosesThePanelAndGivesTheMachineBack) {
  offer(150, 1000);
  mod.total = 150;
  open();
  int64_t pausedAt = 0;
  bool panelAtPause = false, colourAndCollectOff = false, suitsOn = false;
  std::string riskAtPause;
  // The bet lets events run once after the draw, and once more before its
  // pause: look at the second point.
  bet(zorrin.betblack, 1, [&] {
    lookAt(
        [&] {
          pausedAt = host.now();
          panelAtPause = zorrin.pandouble.visible();
          riskAtPause = zorrin.risklab.caption();
          colourAndCollectOff = !zorrin.betred.enabled() && !zorrin.betblack.enabled() && !zorrin.cancelbet.enabled();
          suitsOn = zorrin.suitbet(1).enabled() && zorrin.suitbet(4).enabled();
        },
        1);
  });

  ASSERT_NE(pausedAt, 0);
  EXPECT_TRUE(panelAtPause);
  EXPECT_EQ(riskAtPause, "No Win  ");
  EXPECT_TRUE(colourAndCollectOff);
  EXPECT_TRUE(suitsOn);
  EXPECT_EQ(host.now() - pausedAt, 3000);
  EXPECT_FALSE(zorrin.pandouble.visible());
  EXPECT_FALSE(zorrin.lblblackred.visible());
  EXPECT_FALSE(zorrin.lblsuit.visible());
  EXPECT_TRUE(zorrin.gamblelose.visible());
  EXPECT_EQ(zorrin.LABWIN.caption(), "No Win");
  EXPECT_EQ(zorrin.lblwin.caption(), " ");
  EXPECT_EQ(zorrin.PANELBANK.caption(), "850");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 8.5");
  EXPECT_EQ(mod.bank, 850);
  EXPECT_EQ(mod.total, 150);
  EXPECT_FALSE(zorrin.doublebutton.enabled());
  EXPECT_TRUE(machineGivenBack());

  // The next gamble starts clean.
  offer(60, mod.bank);
  open();
  EXPECT_TRUE(zorrin.lblblackred.visible() && zorrin.lblsuit.visible());
  EXPECT_FALSE(zorrin.gamblelose.visible());
  EXPECT_EQ(zorrin.piccardholder.picture(), zorrin.imagelistcards.item(5));
}

// The row always shows the last five cards drawn since the window loaded,
// oldest on the left, across gambles that were lost or collected.
TEST_F(GambleTest, HistoryRowShowsTheLastFiveCardsOldestFirst) {
  const int lefts[] = {360, 960, 1560, 2160, 2760};
  const int cards[] = {1, 2, 3, 4, 4, 2, 1, 3, 3, 2, 1, 4, 2};
  const int losingAt = 2;  // the third bet loses and the gamble is opened again
  std::deque<int> lastFive;
  offer(10, 1000);
  open();
  for (int n = 0; n < static_cast<int>(std::size(cards)); ++n) {
    const int card = cards[n];
    const bool red = card == 1 || card == 3;
    tk::Control& winning = red ? static_cast<tk::Control&>(zorrin.betred) : zorrin.betblack;
    tk::Control& losing = red ? static_cast<tk::Control&>(zorrin.betblack) : zorrin.betred;
    bet(n == losingAt ? losing : winning, card);
    if (!zorrin.pandouble.visible()) {
      offer(10, mod.bank);
      open();
    }
    lastFive.push_back(card);
    if (lastFive.size() > 5) lastFive.pop_front();

    std::vector<tk::CommandButton*> shown;
    for (int k = 1; k <= 5; ++k)
      if (zorrin.historypic(k).visible()) shown.push_back(&zorrin.historypic(k));
    ASSERT_EQ(shown.size(), lastFive.size()) << "bet " << n + 1;
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->left() < b->left(); });
    for (size_t place = 0; place < shown.size(); ++place) {
      EXPECT_EQ(shown[place]->left(), lefts[place]) << "bet " << n + 1;
      EXPECT_EQ(shown[place]->top(), 3960);
      EXPECT_EQ(shown[place]->picture(), zorrin.imagelistcards.item(lastFive[place] + 5)) << "bet " << n + 1;
      EXPECT_FALSE(shown[place]->enabled());
    }
  }
  // Thirteen bets: the count ran 1..10, then 6, 7, 8.
  EXPECT_EQ(zorrin.gamblecount, 8);
  // As after the sixth bet, the eleventh moved buttons 2 to 5 left and put
  // button 1 at the right end; two bets later button 3 stands there.
  EXPECT_EQ(zorrin.historypic(3).left(), 2760);
  EXPECT_EQ(zorrin.historypic(4).left(), 360);
}

// A click on the panel that arrives while a bet runs reaches its handler at
// one of the bet's two event points, or is dropped with the panel hidden
// after the pause: no second bet and no collect may run inside the first.
TEST_F(GambleTest, ClicksWhileABetRunsChangeNothing) {
  offer(40, 1000);
  open();

  forceCard(2);
  host.click(zorrin.betblack);
  host.click(zorrin.cancelbet);  // at the draw's event point
  host.click(zorrin.suitbet(1));
  host.idle();
  EXPECT_EQ(zorrin.gamblecount, 1);
  EXPECT_EQ(zorrin.atrisk, 80);
  EXPECT_TRUE(zorrin.pandouble.visible());
  EXPECT_EQ(mod.bank, 960);

  forceCard(1);
  host.click(zorrin.betblack);
  host.click(zorrin.suitbet(1), 1);     // at the loss's event point, suits still enabled
  host.click(zorrin.cancelbet, 1000);   // inside the pause
  host.click(zorrin.suitbet(2), 2500);  // inside the pause
  host.idle();
  EXPECT_EQ(zorrin.gamblecount, 2);
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
  EXPECT_FALSE(zorrin.pandouble.visible());
  EXPECT_EQ(host.pendingInput(), 0u);
  EXPECT_EQ(mod.bank, 960);
  EXPECT_EQ(zorrin.LABWIN.caption(), "No Win");
}

// A win must stay payable: a bet whose win the credit could not take back
// at collect is not taken at all. Amounts too large for a label keep the
// label's previous text.
TEST_F(GambleTest, ABetWhoseWinCouldNotBePaidIsRefused) {
  struct Case {
    int32_t bankAfterOpening, atrisk;
    tk::Control* button;
    bool taken;
  };
  const Case cases[] = {
      {0, 1'073'741'823, &zorrin.betred, true},        {0, 1'073'741'824, &zorrin.betred, false},
      {0, 536'870'911, &zorrin.suitbet(1), true},      {0, 536'870'912, &zorrin.suitbet(1), false},
      {0, 536'870'912, &zorrin.betred, true},          {2'000'000'000, 73'741'823, &zorrin.betred, true},
      {2'000'000'000, 73'741'824, &zorrin.betred, false}, {2'000'000'000, 36'870'912, &zorrin.suitbet(3), false},
  };
  for (const Case& c : cases) {
    offer(c.atrisk, c.bankAfterOpening + c.atrisk);
    open();
    zorrin.lblblackred.setCaption("before");
    zorrin.lblsuit.setCaption("before");
    const int16_t count = zorrin.gamblecount;
    host.clearSounds();
    if (c.taken) forceCard(c.button == &zorrin.betred ? 1 : c.button->index());
    clickNow(*c.button);
    const std::string what = std::to_string(c.bankAfterOpening) + " / " + std::to_string(c.atrisk);

    EXPECT_TRUE(zorrin.pandouble.visible()) << what;
    EXPECT_EQ(mod.bank, c.bankAfterOpening) << what;
    if (c.taken) {
      const int64_t won = int64_t{c.atrisk} * (c.button == &zorrin.betred ? 2 : 4);
      EXPECT_EQ(zorrin.atrisk, won) << what;
      EXPECT_EQ(zorrin.risklab.caption(), "At Risk  " + tk::decimalText(won)) << what;
      EXPECT_EQ(zorrin.lblblackred.caption(),
                won * 2 <= INT32_MAX ? "Black/Red Win = " + tk::decimalText(won * 2) : "before")
          << what;
      EXPECT_EQ(zorrin.lblsuit.caption(), won * 4 <= INT32_MAX ? "Suit Win = " + tk::decimalText(won * 4) : "before")
          << what;
    } else {
      EXPECT_EQ(zorrin.atrisk, c.atrisk) << what;
      EXPECT_EQ(zorrin.gamblecount, count) << what;
      EXPECT_TRUE(host.sounds().empty()) << what;
    }
    clickNow(zorrin.cancelbet);
    EXPECT_EQ(int64_t{mod.bank}, int64_t{c.bankAfterOpening} + zorrin.atrisk) << what;
  }
}

TEST_F(GambleTest, AStakeTooLargeForALabelKeepsItsText) {
  zorrin.lblsuit.setCaption("Suit Win = 4");
  offer(600'000'000, 600'000'000);
  open();
  EXPECT_EQ(zorrin.lblblackred.caption(), "Black/Red Win = 1200000000");
  EXPECT_EQ(zorrin.lblsuit.caption(), "Suit Win = 4");
  EXPECT_EQ(zorrin.risklab.caption(), "At Risk  600000000");
}

// Only money put in while the panel shows could make the credit too full
// for the amount; collect then leaves it at risk rather than lose it.
TEST_F(GambleTest, CollectIntoACreditThatCannotTakeTheAmountKeepsItAtRisk) {
  offer(300, 1000);
  open();
  mod.bank = INT32_MAX - 10;
  clickNow(zorrin.cancelbet);
  EXPECT_TRUE(zorrin.pandouble.visible());
  EXPECT_EQ(zorrin.atrisk, 300);
  EXPECT_EQ(mod.bank, INT32_MAX - 10);
}

// Many gambles with real draws and a restless player clicking the panel at
// random moments: every gamble ends either collected, with the credit and
// total won moved by exactly what the bets made, or lost, with the stake
// gone and total won as it was.
TEST_F(GambleTest, MoneyIsKeptOverManyRandomGambles) {
  std::mt19937 rng(4101);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  tk::Control* panelButtons[] = {&zorrin.betblack,   &zorrin.betred,     &zorrin.suitbet(1), &zorrin.suitbet(2),
                                 &zorrin.suitbet(3), &zorrin.suitbet(4), &zorrin.cancelbet};
  int collected = 0, lost = 0;
  for (int gamble = 0; gamble < 400; ++gamble) {
    const int32_t stake = pick(1, 5000);
    offer(stake, mod.bank + stake);
    const int32_t bankBefore = mod.bank, totalBefore = mod.total;
    open();
    ASSERT_EQ(mod.bank, bankBefore - stake);
    while (zorrin.pandouble.visible()) {
      for (int n = pick(1, 3); n > 0; --n) host.click(*panelButtons[pick(0, 6)], pick(0, 4000));
      host.advance(pick(0, 4000));
      ASSERT_GE(zorrin.atrisk, stake);
      // Every win doubles or quadruples: the amount is the stake times a power of two.
      ASSERT_EQ(zorrin.atrisk % stake, 0);
      const int32_t ratio = zorrin.atrisk / stake;
      ASSERT_EQ(ratio & (ratio - 1), 0) << ratio;
      if (zorrin.pandouble.visible()) {
        ASSERT_EQ(mod.bank, bankBefore - stake);
      }
      if (zorrin.atrisk > 100'000'000) clickNow(zorrin.cancelbet);
    }
    host.advance(5000);  // stray clicks land on the hidden panel
    if (zorrin.risklab.caption() == "No Win  ") {
      ++lost;
      EXPECT_EQ(mod.bank, bankBefore - stake) << gamble;
      EXPECT_EQ(mod.total, totalBefore) << gamble;
    } else {
      ++collected;
      EXPECT_EQ(mod.bank, bankBefore - stake + zorrin.atrisk) << gamble;
      EXPECT_EQ(mod.total, totalBefore + zorrin.atrisk - stake) << gamble;
    }
    if (mod.bank > 1'000'000'000) mod.bank = 0;
  }
  EXPECT_GT(collected, 0);
  EXPECT_GT(lost, 0);
}

}  // namespace
