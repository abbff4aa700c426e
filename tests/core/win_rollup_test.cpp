// The tick counter and the win counted up on the meters, on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "toolkit/money.h"

namespace {

// Every case starts from a bank of 5000.
class WinRollupTest : public GameTest {
 protected:
  WinRollupTest() {
    start();
    mod.bank = 5000;
  }
  // The state the presentation leaves after paying an ordinary win.
  void paidWin(int32_t win) {
    zorrin.lastwin = win;
    zorrin.wincountvalue = 0;
    zorrin.wincountstep = 1;
    zorrin.Tmrwincounter.setEnabled(true);
  }
  // Runs the roll-up tick by tick; returns what LABWIN showed before the
  // tick that ended the count, and that tick's number in `endTick`.
  std::vector<int32_t> countUntilDone(int& endTick) {
    std::vector<int32_t> shown;
    for (endTick = 1; endTick <= 1000; ++endTick) {
      host.advance(50);
      if (!zorrin.Tmrwincounter.enabled()) return shown;
      shown.push_back(std::stoi(zorrin.LABWIN.caption()));
      EXPECT_EQ(zorrin.lblwin.caption(), tk::dollarMoney(shown.back(), "."));
    }
    ADD_FAILURE() << "the count never ended";
    return shown;
  }
};

// Gives 1 up to last, or nothing when last is below 1.
std::vector<int32_t> oneTo(int32_t last) {
  std::vector<int32_t> values;
  for (int32_t v = 1; v <= last; ++v) values.push_back(v);
  return values;
}

std::vector<int32_t> joined(std::vector<int32_t> head, const std::vector<int32_t>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

struct CountCase {
  int32_t win;
  std::vector<int32_t> shown;
  int endTick;
};

// The count goes up by one to 100, then by growing jumps: 14, 14, 20, 20, 30, 30 for a win of 250.
// The end tick is one past the values shown: 100 + 7 = 107 values, ending on tick 108.
TEST_F(WinRollupTest, TheCountSpeedsUpPastADollarAndEndsOnTheWinAndTheNewCredit) {
  const std::vector<int32_t> to1000 =
      joined(oneTo(100), {101, 115, 129, 149, 169, 199, 229, 269, 309, 369, 429, 489, 569, 649, 749, 899});
  const CountCase cases[] = {
      {1, {}, 1},
      {5, oneTo(4), 5},
      {100, oneTo(99), 100},
      {250, joined(oneTo(100), {101, 115, 129, 149, 169, 199, 229}), 108},
      {1000, to1000, 117},
      {2000, joined(to1000, {1049, 1249, 1449, 1649}), 121},
  };
  mod.winroll = 1;
  for (const CountCase& c : cases) {
    SCOPED_TRACE("win " + std::to_string(c.win));
    // The bank already holds the win, so the credit meters must go from the shown 5000 straight to
    // the bank only on the final tick.
    mod.bank = 5000 + c.win;  // paid by the presentation; not yet shown
    zorrin.showCredit(5000);
    paidWin(c.win);
    int endTick = 0;
    EXPECT_EQ(countUntilDone(endTick), c.shown);
    EXPECT_EQ(endTick, c.endTick);
    EXPECT_EQ(zorrin.LABWIN.caption(), std::to_string(c.win));
    EXPECT_EQ(zorrin.lblwin.caption(), tk::dollarMoney(c.win, "."));
    EXPECT_EQ(zorrin.PANELBANK.caption(), std::to_string(5000 + c.win));
    EXPECT_EQ(zorrin.Lblcredit.caption(), tk::dollarMoney(5000 + c.win, "."));
    EXPECT_EQ(zorrin.wincountvalue, 0);
  }
}

// A win of 50 shows 1 to 49 over 49 ticks; all that time the credit meters keep the 4975 they
// showed, though the bank holds 5025, and the 50th tick shows the bank.
TEST_F(WinRollupTest, TheCreditMetersKeepTheCreditAfterTheStakeWhileCounting) {
  mod.winroll = 1;
  zorrin.showCredit(4975);
  mod.bank = 5025;
  paidWin(50);
  for (int tick = 1; tick < 50; ++tick) {
    host.advance(50);
    ASSERT_EQ(zorrin.PANELBANK.caption(), "4975") << "tick " << tick;
    ASSERT_EQ(zorrin.Lblcredit.caption(), "$ 49.75") << "tick " << tick;
  }
  host.advance(50);
  EXPECT_EQ(zorrin.PANELBANK.caption(), "5025");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 50.25");
}

TEST_F(WinRollupTest, WithCountingOffTheFirstTickShowsTheWinAndTheCredit) {
  // A step of 0 is what take win leaves at the end of a series under autoplay.
  for (int16_t step : {1, 0}) {
    SCOPED_TRACE("step " + std::to_string(step));
    mod.winroll = 0;
    paidWin(730);
    zorrin.wincountstep = step;
    host.advance(50);
    EXPECT_EQ(zorrin.LABWIN.caption(), "730");
    // The dollar caption drops a trailing zero: 730 shows as "$ 7.3".
    EXPECT_EQ(zorrin.lblwin.caption(), "$ 7.3");
    EXPECT_EQ(zorrin.PANELBANK.caption(), "5000");
    EXPECT_FALSE(zorrin.Tmrwincounter.enabled());
    EXPECT_EQ(zorrin.wincountvalue, 0);
  }
}

TEST_F(WinRollupTest, EventsPendingWhenTheTickFallsDueRunBeforeItCounts) {
  mod.winroll = 0;
  paidWin(40);
  // Something handled at the tick's pending-events point changes the win.
  host.post([this] { zorrin.lastwin = 75; }, 50);
  host.advance(50);
  EXPECT_EQ(zorrin.LABWIN.caption(), "75");
}

// Under either winroll the first free-spin tick shows the series win in LABWIN and the spin's win
// in Lblcurrentwin, resets value and step to 0, stops the counter and take win, and turns on the
// respin timer.
TEST_F(WinRollupTest, InFreeSpinsTheFirstTickShowsTheSeriesAndArmsTheNextFreeSpin) {
  for (int16_t winroll : {1, 0}) {
    SCOPED_TRACE("winroll " + std::to_string(winroll));
    mod.winroll = winroll;
    zorrin.infreespins = -1;
    zorrin.freespinwin = 300;
    zorrin.Timerrespin.setEnabled(false);
    zorrin.takewin.setEnabled(true);
    zorrin.showCredit(4900);
    paidWin(40);
    zorrin.wincountvalue = 17;
    host.advance(50);
    EXPECT_EQ(zorrin.LABWIN.caption(), "300");
    EXPECT_EQ(zorrin.lblwin.caption(), "$ 3");
    EXPECT_EQ(zorrin.Lblcurrentwin.caption(), "40");
    EXPECT_EQ(zorrin.PANELBANK.caption(), "4900") << "free spins never touch the credit";
    EXPECT_EQ(zorrin.wincountvalue, 0);
    EXPECT_EQ(zorrin.wincountstep, 0);
    EXPECT_FALSE(zorrin.takewin.enabled());
    EXPECT_FALSE(zorrin.Tmrwincounter.enabled());
    EXPECT_TRUE(zorrin.Timerrespin.enabled());
  }
}

TEST_F(WinRollupTest, TicksCountEveryHundredMillisecondsUpToTheirLimit) {
  struct TickCase {
    int16_t from;
    int64_t ms;
    int16_t to;
  };
  // Each 100 ms adds one tick: 1000 ms from 50 reaches 60, 99 ms adds none. From 32760, 2000 ms
  // would add 20, but the count stops at 32767, the int16_t limit.
  const TickCase cases[] = {{50, 1000, 60}, {0, 99, 0}, {0, 100, 1}, {32760, 2000, 32767}};
  for (const TickCase& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " for " + std::to_string(c.ms) + " ms");
    zorrin.tmrtick.setEnabled(false);
    // Turning the timer off and on starts a fresh 100 ms period, so no time left from the case
    // before counts.
    zorrin.tmrtick.setEnabled(true);
    zorrin.ticks = c.from;
    host.advance(c.ms);
    EXPECT_EQ(zorrin.ticks, c.to);
  }
}

TEST_F(WinRollupTest, AWinPresentedAfterTheReelsStopIsCountedUpFromTheCreditAfterTheStake) {
  mod.winroll = 1;
  // Targets of -1875 are stop 1 on every reel under the stop-times-1875 rule of the draw tests.
  mod.bank = 4750;  // the settlement took a stake of 250
  zorrin.lastwin = 3;
  zorrin.wincountstep = 1;
  zorrin.reeltarget1 = zorrin.reeltarget2 = zorrin.reeltarget3 = zorrin.reeltarget4 = zorrin.reeltarget5 = -1875;
  run([this] {
    game.reelAnimation.animate();
    game.presentation.present();
  });
  EXPECT_EQ(zorrin.PANELBANK.caption(), "4750");
  host.advance(100);
  // Two counter ticks in 100 ms show 2 of the win of 3, and the credit stays at the amount after
  // the stake.
  EXPECT_EQ(zorrin.LABWIN.caption(), "2");
  EXPECT_EQ(zorrin.PANELBANK.caption(), "4750");
  host.advance(50);
  EXPECT_EQ(zorrin.LABWIN.caption(), "3");
  EXPECT_EQ(zorrin.PANELBANK.caption(), "4753");
  // The third counter tick ends the count at 3, the credit shows 4750 + 3 and the 100 ms tick
  // counter has counted once in the 150 ms.
  EXPECT_EQ(zorrin.ticks, 1);
}

}  // namespace
