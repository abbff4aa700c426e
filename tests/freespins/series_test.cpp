/*
 * Tests the free-spin series after the award: the re-spin timer that presses the current bet
 * button for each free spin, take win moving the series total (freespinwin) into the bank or
 * keeping it unpaid when the bank cannot hold it, the window close paying an untaken total exactly
 * once, and whole series scripted from the trigger spin through the award and every free spin.
 * SeriesTest records the bet-button presses and their times, and checks that bank plus series
 * total equals the starting bank less all wagers plus all growth of mod.total: no cent is lost or
 * made.
 */
#include <gtest/gtest.h>

#include <climits>

#include "freespins/free_spin_fixture.h"

namespace {

class SeriesTest : public FreeSpinTest {
 protected:
  // Counts the presses of the bet buttons (and when they came) without
  // changing what they do.
  void countPresses() {
    // Wraps whatever handler each button holds at the call, so the game still spins on every
    // press.
    for (int k = 1; k <= 6; ++k) {
      auto inner = zorrin.play(k).onClick;
      zorrin.play(k).onClick = [this, k, inner] {
        pressed.push_back(k);
        pressTimes.push_back(host.now());
        if (inner) inner();
      };
    }
  }
  // What the credit and the series total must hold together.
  int64_t heldMoney() const { return int64_t{mod.bank} + zorrin.freespinwin; }
  int64_t expectedMoney() const {
    return int64_t{startBank_} - (int64_t{mod.wager} - startWager_) + (int64_t{mod.total} - startTotal_);
  }
  void rememberMoney() {
    startBank_ = mod.bank;
    startWager_ = mod.wager;
    startTotal_ = mod.total;
  }
  // Advances in small steps until `done` holds (a minute at most).
  void advanceUntil(const std::function<bool()>& done) {
    // 600 steps of 100 ms: a minute of game time at most.
    for (int step = 0; step < 600 && !done(); ++step) host.advance(100);
    ASSERT_TRUE(done());
  }
  bool sideMenusEnabled() const {
    return zorrin.mnuabout.enabled() && zorrin.mnuptble.enabled() && zorrin.Mnupaylines.enabled() &&
           zorrin.mnuplayer.enabled();
  }
  bool sideMenusDisabled() const {
    return !zorrin.mnuabout.enabled() && !zorrin.mnuptble.enabled() && !zorrin.Mnupaylines.enabled() &&
           !zorrin.mnuplayer.enabled();
  }

  std::vector<int> pressed;
  std::vector<int64_t> pressTimes;

 private:
  int32_t startBank_ = 0, startWager_ = 0, startTotal_ = 0;
};

// ------------------------------------------------------------ re-spin timer

struct RespinCase {
  const char* name;
  int16_t ticks, autorespin, betperline;
  int button;  // pressed, 0 for none
};
void PrintTo(const RespinCase& c, std::ostream* os) { *os << c.name; }

class RespinTickTest : public SeriesTest, public ::testing::WithParamInterface<RespinCase> {};

// A press needs autorespin at -1 and more than 15 ticks; betperline picks the button (1 presses 1,
// 5 presses 4, 20 presses 6). A press clears ticks and the win caption and switches off the
// keyboard.
TEST_P(RespinTickTest, PressesTheCurrentBetButtonOnceArmedAndPastFifteenTicks) {
  const RespinCase c = GetParam();
  for (int k = 1; k <= 6; ++k) zorrin.play(k).onClick = [this, k] { pressed.push_back(k); };
  zorrin.ticks = c.ticks;
  zorrin.autorespin = c.autorespin;
  zorrin.betperline = c.betperline;
  zorrin.Lblcurrentwin.setCaption("75");
  zorrin.setKeyPreview(true);
  zorrin.Timerrespin.setEnabled(true);
  host.advance(200);
  const bool press = c.button != 0;
  EXPECT_EQ(pressed, press ? std::vector<int>{c.button} : std::vector<int>{});
  EXPECT_EQ(zorrin.ticks, press ? 0 : c.ticks);
  EXPECT_EQ(zorrin.Lblcurrentwin.caption(), press ? "" : "75");
  EXPECT_EQ(zorrin.keyPreview(), !press) << "the keyboard goes off only after a press";
  EXPECT_TRUE(zorrin.Timerrespin.enabled()) << "only the next draw switches it off";
}

INSTANTIATE_TEST_SUITE_P(Ticks, RespinTickTest,
                         ::testing::Values(RespinCase{"FifteenTicksWait", 15, -1, 1, 0},
                                           RespinCase{"SixteenTicksPress", 16, -1, 1, 1},
                                           RespinCase{"NotArmedBetweenRetriggerAndAward", 500, 0, 1, 0},
                                           RespinCase{"BetTwentyPressesTheLastButton", 16, -1, 20, 6},
                                           RespinCase{"BetFivePressesTheFourthButton", 16, -1, 5, 4}),
                         [](const ::testing::TestParamInfo<RespinCase>& info) { return info.param.name; });

// ----------------------------------------------------------------- take win

class TakeWinTest : public SeriesTest {
 protected:
  // A series of 8 spins that has just ended with 18.75 in its total.
  void SetUp() override {
    SeriesTest::SetUp();
    mod.soundonoff = -1;
    mod.bank = 9975;
    mod.total = 4000;
    zorrin.betperline = 20;
    zorrin.freespinsplayed = 8;
    zorrin.freespinstotal = 8;
    zorrin.freespinwin = 1875;
    zorrin.lastwin = 60;
    zorrin.keycount = 1;
    zorrin.wincountvalue = 5;
    zorrin.wincountstep = 3;
    zorrin.ticks = 40;
    zorrin.spinsleft.setCaption("Freespins Completed          ");
    zorrin.play.setVisible(false);
    zorrin.payline.setVisible(false);
    for (tk::Control* hidden : std::initializer_list<tk::Control*>{&zorrin.COINSIN, &zorrin.notes,
                                                                   &zorrin.doublebutton, &zorrin.autoplayon,
                                                                   &zorrin.autoplayoff, &zorrin.LABLASTBET,
                                                                   &zorrin.lbllast})
      hidden->setVisible(false);
    zorrin.play.setEnabled(false);
    zorrin.payline.setEnabled(false);
    zorrin.COINSIN.setEnabled(false);
    zorrin.notes.setEnabled(false);
    zorrin.doublebutton.setEnabled(false);
    zorrin.LABTHISWIN.setVisible(true);
    zorrin.Lblcurrentwin.setVisible(true);
    zorrin.setSideMenusEnabled(false);
    zorrin.setKeyPreview(false);
    zorrin.tmrautospin.setEnabled(true);
  }
  void expectMachineRestored() {
    // Exactly two sounds: 124 and 110.
    EXPECT_EQ(host.sounds().size(), 2u);
    EXPECT_EQ(played(124), 1);
    EXPECT_EQ(played(110), 1);
    EXPECT_EQ(zorrin.keycount, 0);
    EXPECT_EQ(zorrin.freespinsplayed, 0);
    EXPECT_EQ(zorrin.freespinstotal, 0);
    EXPECT_EQ(zorrin.infreespins, 0);
    EXPECT_EQ(zorrin.wincountvalue, 0);
    EXPECT_EQ(zorrin.wincountstep, 0);
    EXPECT_EQ(zorrin.ticks, 0);
    EXPECT_EQ(zorrin.LABWIN.caption(), "1875");
    EXPECT_EQ(zorrin.lblwin.caption(), "$ 18.75");
    // 9975 + 1875 = 11850; the credit caption shows the same cents in dollars.
    EXPECT_EQ(mod.bank, 11850);
    EXPECT_EQ(zorrin.PANELBANK.caption(), "11850");
    EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 118.5");
    EXPECT_EQ(zorrin.freespintaken, 1875);
    EXPECT_EQ(zorrin.freespinwin, 0);
    EXPECT_EQ(mod.total, 4000) << "every win of the series is in it already";
    EXPECT_EQ(zorrin.lastwin, 60);
    EXPECT_FALSE(zorrin.spinsleft.visible());
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(zorrin.play(k).visible() && zorrin.play(k).enabled()) << k;
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(zorrin.payline(k).visible() && zorrin.payline(k).enabled()) << k;
    EXPECT_TRUE(zorrin.LABLASTBET.visible());
    EXPECT_TRUE(zorrin.lbllast.visible());
    EXPECT_FALSE(zorrin.LABTHISWIN.visible());
    EXPECT_FALSE(zorrin.Lblcurrentwin.visible());
    EXPECT_TRUE(zorrin.notes.visible());
    EXPECT_TRUE(zorrin.COINSIN.visible());
    EXPECT_TRUE(zorrin.doublebutton.visible());
  }
};

TEST_F(TakeWinTest, PlayerTakesTheTotalAndIsOfferedTheGamble) {
  zorrin.takewin.setVisible(true);
  zorrin.takewin.setEnabled(true);
  clickNow(zorrin.takewin);
  expectMachineRestored();
  EXPECT_TRUE(sideMenusEnabled());
  EXPECT_TRUE(zorrin.autoplayon.visible() && zorrin.autoplayon.enabled());
  EXPECT_FALSE(zorrin.autoplayoff.visible());
  EXPECT_TRUE(zorrin.COINSIN.enabled());
  EXPECT_TRUE(zorrin.notes.enabled());
  EXPECT_FALSE(zorrin.tmrautospin.enabled());
  EXPECT_TRUE(zorrin.doublebutton.enabled()) << "the gamble offer";
  EXPECT_FALSE(zorrin.takewin.visible());
  EXPECT_TRUE(zorrin.keyPreview());
  // A 20-cent bet maps to button 6, as in RespinTickTest.
  EXPECT_EQ(zorrin.focus(), &zorrin.play(6)) << "the button of a 20-cent bet";
}

TEST_F(TakeWinTest, UnderAutoplayTheProgramTakesTheTotalAndAutoplayGoesOn) {
  // A non-zero autoplaystate has the program press take win itself, even while the button is
  // hidden and disabled.
  zorrin.autoplaystate = 10;
  zorrin.takewin.setVisible(false);
  zorrin.takewin.setEnabled(false);
  run([&] { zorrin.takewin.press(); });
  expectMachineRestored();
  EXPECT_TRUE(sideMenusDisabled());
  EXPECT_TRUE(zorrin.autoplayoff.visible() && zorrin.autoplayoff.enabled());
  EXPECT_FALSE(zorrin.autoplayon.visible());
  EXPECT_FALSE(zorrin.COINSIN.enabled());
  EXPECT_FALSE(zorrin.notes.enabled());
  EXPECT_TRUE(zorrin.tmrautospin.enabled());
  EXPECT_FALSE(zorrin.doublebutton.enabled()) << "no gamble under autoplay";
  EXPECT_FALSE(zorrin.takewin.visible() || zorrin.takewin.enabled());
  EXPECT_FALSE(zorrin.keyPreview());
}

TEST_F(TakeWinTest, WithSoundsOffPlaysNothing) {
  mod.soundonoff = 0;
  run([&] { game.freeSpins.series.takewin_Click(); });
  EXPECT_TRUE(host.sounds().empty());
  EXPECT_EQ(mod.bank, 11850);
}

// A credit that cannot hold the total keeps it unpaid on the series meter,
// and offers no gamble on money that is not in the credit. The take-win
// button stays on offer: the next spins leave the total alone, the Options
// window and the viewer wait for it, and once the credit has room take win
// pays it.
TEST_F(TakeWinTest, TotalThatTheCreditCannotHoldStaysUnpaidUntilTaken) {
  // 1875 more would pass INT32_MAX, so the bank stays as it is and the total waits unpaid.
  mod.bank = INT32_MAX - 1000;
  zorrin.takewin.setVisible(true);
  zorrin.takewin.setEnabled(true);
  clickNow(zorrin.takewin);
  EXPECT_EQ(mod.bank, INT32_MAX - 1000);
  EXPECT_EQ(game.freeSpins.series.untakenTotal(), 1875);
  EXPECT_EQ(zorrin.LABWIN.caption(), "1875");
  EXPECT_EQ(zorrin.freespintaken, 0);
  EXPECT_FALSE(zorrin.doublebutton.enabled());
  EXPECT_EQ(zorrin.infreespins, 0);
  EXPECT_TRUE(zorrin.play(1).visible() && zorrin.play(1).enabled());
  EXPECT_TRUE(zorrin.takewin.visible() && zorrin.takewin.enabled());

  zorrin.linesplayed = 25;
  forceStops(kLose);
  host.scriptRandom(tk::HeadlessHost::rFor(1, 6));
  // 20 cents on each of 25 lines is 500, lost on kLose; the untaken total is left alone.
  clickNow(zorrin.play(6));  // 500 cents staked and lost
  EXPECT_EQ(mod.bank, INT32_MAX - 1500);
  EXPECT_EQ(game.freeSpins.series.untakenTotal(), 1875);

  // With the total still unpaid, opening these two menus and letting events run leaves the main
  // window enabled and its reels showing.
  host.menu(zorrin.mnuplayer);
  host.menu(zorrin.Mnupaylines);
  host.idle();
  EXPECT_TRUE(zorrin.enabled());
  EXPECT_TRUE(zorrin.reel1.visible());

  mod.bank = INT32_MAX - 2000;  // spent down
  clickNow(zorrin.takewin);
  // With 2000 of room, the 1875 now fits: INT32_MAX - 2000 + 1875 = INT32_MAX - 125.
  EXPECT_EQ(mod.bank, INT32_MAX - 125);
  EXPECT_EQ(game.freeSpins.series.untakenTotal(), 0);
  EXPECT_FALSE(zorrin.takewin.visible());
}

// Left untaken, the total is paid by the close once the credit has room.
TEST_F(TakeWinTest, TotalTheCreditCouldNotTakeIsPaidByTheClose) {
  mod.bank = INT32_MAX - 1000;
  zorrin.takewin.setVisible(true);
  zorrin.takewin.setEnabled(true);
  clickNow(zorrin.takewin);
  // 5000 + 1875 = 6875 is what the close must store.
  mod.bank = 5000;  // spent down
  host.closeWindow(zorrin);
  host.idle();
  ASSERT_TRUE(host.ended());
  EXPECT_EQ(stored(1, "bank"), "6875");
}

class TakeWinAndCloseTest : public TakeWinTest, public ::testing::WithParamInterface<bool> {};

// Closing the window pays a total that take win has not paid, and never
// one that it has.
TEST_P(TakeWinAndCloseTest, TotalIsPaidOnceWhetherTakenOrLeftWhenTheWindowCloses) {
  zorrin.takewin.setVisible(true);
  zorrin.takewin.setEnabled(true);
  if (GetParam()) clickNow(zorrin.takewin);
  host.closeWindow(zorrin);
  host.idle();
  ASSERT_TRUE(host.ended());
  // 9975 + 1875 either way: the close pays only what take win left.
  EXPECT_EQ(stored(1, "bank"), "11850");
}

INSTANTIATE_TEST_SUITE_P(Taken, TakeWinAndCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "TakenFirst" : "LeftOnTheTable";
                         });

// ---------------------------------------------------------- whole series

// Three scatters; the glasses award 1 + 2 + 4 = 7 free spins.
class WholeSeriesTest : public SeriesTest {
 protected:
  void SetUp() override {
    SeriesTest::SetUp();
    mod.soundonoff = -1;
    countPresses();
    rememberMoney();
  }
  void scriptTriggerAndAward() {
    scriptSpin(kThreeScatters);
    // Columns 1, 3 and 3 give 1, 2 and 4: 7 + 1 = 8 spins in all, 7 still to come after the
    // trigger counts as played.
    scriptGlasses(1, 3, 3);
  }
};

TEST_F(WholeSeriesTest, PlaysItselfToTakeWinThenPaysTheTotalAndOffersTheGamble) {
  scriptTriggerAndAward();
  for (int spin = 1; spin <= 7; ++spin) {
    // Band m = 1 is x10, so the 175 win adds 1750 to the series total.
    if (spin == 3)
      scriptFreeSpin(kWin175, 1);  // x10 kept: a wild lies in the runs
    else
      scriptFreeSpin(kLose);
  }
  clickNow(zorrin.play(1));
  EXPECT_EQ(zorrin.infreespins, -1);
  EXPECT_EQ(zorrin.freespinwin, 125) << "the trigger's win opens the series total";
  EXPECT_EQ(heldMoney(), expectedMoney());

  advanceUntil([&] { return zorrin.takewin.visible(); });
  // Eight presses: the player's click for the trigger and one re-spin press for each of the seven
  // free spins.
  EXPECT_EQ(pressed, std::vector<int>(8, 1)) << "the click and seven presses of the re-spin timer";
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
  EXPECT_TRUE(zorrin.takewin.enabled());
  EXPECT_EQ(zorrin.spinsleft.caption(), "Freespins Completed          ");
  EXPECT_EQ(zorrin.freespinwin, 125 + 1750);
  EXPECT_EQ(zorrin.LABWIN.caption(), "1875");
  EXPECT_EQ(heldMoney(), expectedMoney());
  EXPECT_FALSE(zorrin.keyPreview()) << "off until take win";
  EXPECT_FALSE(zorrin.Timerrespin.enabled());
  EXPECT_EQ(played(117), 1);
  EXPECT_EQ(host.sounds().back().number, 117) << "the music plays on until take win";

  // A winning free spin waits 1.6 seconds for the next; a losing one does not.
  const int64_t afterLoss = pressTimes[3] - pressTimes[2];
  const int64_t afterWin = pressTimes[4] - pressTimes[3];
  EXPECT_GE(afterWin - afterLoss, 1400);

  host.advance(5000);
  EXPECT_EQ(pressed.size(), 8u) << "nothing presses after the series";

  const int32_t bankBefore = mod.bank;
  clickNow(zorrin.takewin);
  EXPECT_EQ(mod.bank, bankBefore + 1875);
  EXPECT_EQ(zorrin.freespintaken, 1875);
  EXPECT_EQ(heldMoney(), expectedMoney());
  EXPECT_TRUE(zorrin.doublebutton.visible() && zorrin.doublebutton.enabled());
  EXPECT_TRUE(sideMenusEnabled());
  EXPECT_TRUE(zorrin.keyPreview());
  EXPECT_EQ(zorrin.focus(), &zorrin.play(1));
  EXPECT_EQ(host.sounds().back().number, 110) << "the free-spin music has stopped";

  // The gamble stakes the taken total, not the last free spin's win.
  clickNow(zorrin.doublebutton);
  ASSERT_TRUE(zorrin.pandouble.visible());
  EXPECT_EQ(zorrin.atrisk, 1875);
  EXPECT_EQ(mod.bank, bankBefore);
  EXPECT_EQ(zorrin.freespintaken, 0);
}

TEST_F(WholeSeriesTest, UnderAutoplayTheProgramTakesTheWinAndPlayCarriesOn) {
  scriptTriggerAndAward();
  for (int spin = 1; spin <= 7; ++spin) scriptFreeSpin(kLose);
  // Scripted after the seven free spins, since the ordinary spin's draws come last.
  scriptSpin(kWin175);  // the next ordinary spin, pressed at once after a losing last free spin
  mod.soundonoff = 0;
  clickNow(zorrin.autoplayon);
  ASSERT_EQ(zorrin.infreespins, -1);

  advanceUntil([&] { return mod.games == 2; });
  EXPECT_EQ(pressed.size(), 2u) << "autoplay's press and the re-spin timer's first: losing spins follow inside it";
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
  EXPECT_EQ(zorrin.infreespins, 0);
  EXPECT_EQ(zorrin.freespinstotal, 0);
  EXPECT_EQ(zorrin.freespinwin, 0);
  // Trigger staked 25 and won 125, all free spins lost, then the next spin staked 25 and won 175.
  EXPECT_EQ(mod.bank, 10000 - 25 + 125 - 25 + 175);
  EXPECT_EQ(heldMoney(), expectedMoney());
  EXPECT_FALSE(zorrin.takewin.visible() || zorrin.takewin.enabled());
  EXPECT_FALSE(zorrin.doublebutton.enabled());
  EXPECT_TRUE(sideMenusDisabled());
  EXPECT_TRUE(zorrin.autoplayoff.visible());
  EXPECT_TRUE(zorrin.tmrautospin.enabled()) << "the next spin comes from the autoplay timer";
}

// Take Win clicked while the last free spin's reels turn waits for them and
// runs where that spin lets events run, inside the re-spin timer's press: the
// keyboard it gives back stays on, as after any take win.
TEST_F(WholeSeriesTest, TakeWinQueuedDuringTheLastFreeSpinLeavesTheSpaceBarWorking) {
  scriptTriggerAndAward();
  for (int spin = 1; spin <= 7; ++spin) scriptFreeSpin(kLose);
  auto press = zorrin.play(1).onClick;
  zorrin.play(1).onClick = [&, press] {
    // Queues take win only on the press that starts the last free spin.
    if (zorrin.infreespins == -1 && zorrin.freespinsplayed + 1 == zorrin.freespinstotal)
      host.click(zorrin.takewin, 1);  // due once the reels turn, after the draw's points
    press();
  };
  clickNow(zorrin.play(1));
  advanceUntil([&] { return pressed.size() == 8; });
  host.advance(1000);

  // All seven free spins lost, so the trigger's 125 is the whole total taken.
  EXPECT_EQ(zorrin.freespintaken, 125);
  EXPECT_FALSE(zorrin.takewin.visible());
  EXPECT_TRUE(zorrin.keyPreview());
  scriptSpin(kLose);
  host.key(zorrin, ' ');
  host.idle();
  // The space bar presses the bet button again: the ninth press and the second ordinary game.
  EXPECT_EQ(pressed.size(), 9u);
  EXPECT_EQ(mod.games, 2);
  EXPECT_EQ(heldMoney(), expectedMoney());
}

// A spin with five scatters inside the series awards again; the money stays
// with the credit and the series total throughout.
TEST_F(WholeSeriesTest, RetriggerAwardsAgainAndNoCentIsLostOrMade) {
  scriptTriggerAndAward();
  scriptFreeSpin(kFiveScatters);
  // The retrigger adds 7 + 1 = 8, so with the 7 from the first award the series holds 15 free
  // spins.
  scriptGlasses(1, 3, 3);  // 7 more, plus the retrigger itself
  // m = 20 is the x2 band; spins 4, 8 and 12 win 175 each, doubled to 350.
  for (int spin = 2; spin <= 15; ++spin) scriptFreeSpin(spin % 4 == 0 ? kWin175 : kLose, 20);
  std::vector<int64_t> mismatches;
  // Checks the money rule at every tick of the tick timer, not only at the end.
  zorrin.tmrtick.onTimer = [&, tick = zorrin.tmrtick.onTimer] {
    tick();
    if (heldMoney() != expectedMoney()) mismatches.push_back(host.now());
  };
  clickNow(zorrin.play(1));
  advanceUntil([&] { return zorrin.takewin.visible(); });
  EXPECT_EQ(pressed.size(), 16u);
  EXPECT_EQ(host.scriptedRandomLeft(), 0u);
  // Trigger 125, five scatters 540, and three doubled wins of 350.
  EXPECT_EQ(zorrin.freespinwin, 125 + 540 + 3 * 175 * 2);
  clickNow(zorrin.takewin);
  EXPECT_EQ(heldMoney(), expectedMoney());
  EXPECT_EQ(mod.bank, 10000 - 25 + 125 + 540 + 3 * 350);
  EXPECT_TRUE(mismatches.empty()) << "first at " << mismatches.front();
}

}  // namespace
