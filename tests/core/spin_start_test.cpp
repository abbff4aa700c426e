// The bet buttons: the refusal, the lock and unlock around a spin, the three
// kinds of press, the guard against overlapping spins and the autoplay loop.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "support/game_fixture.h"

namespace {

class SpinStartTest : public GameTest {
 protected:
  void SetUp() override {
    start();
    host.clearSounds();
  }
  // Stops that win nothing on any line and show no scatter, and a payout
  // draw (a losing outcome stands whatever it gives).
  void scriptLosingSpin() {
    forceStops(1, 4, 1, 1, 1);
    host.scriptRandom(tk::HeadlessHost::rFor(1, 6));
  }
  void press(int button) {
    run([&] { zorrin.play(button).press(); });
  }
  // Runs `look` at the first point where the coming spin lets pending events
  // run: inside the draw, before the reels are drawn.
  void atFirstPendingEvents(std::function<void()> look) { host.post(std::move(look)); }

  bool machineButtonsEnabled() const {
    for (int k = 1; k <= 6; ++k)
      if (!zorrin.play(k).enabled()) return false;
    for (int k = 1; k <= 5; ++k)
      if (!zorrin.payline(k).enabled()) return false;
    return zorrin.COINSIN.enabled() && zorrin.notes.enabled();
  }
  bool menusEnabled() const {
    return zorrin.Mnupaylines.enabled() && zorrin.mnuplayer.enabled() && zorrin.mnuabout.enabled() &&
           zorrin.mnuptble.enabled();
  }
};

TEST_F(SpinStartTest, StakeAboveTheCreditIsRefusedAndEndsAutoplay) {
  mod.soundonoff = -1;
  mod.bank = 499;
  zorrin.linesplayed = 25;
  zorrin.autoplaystate = 10;
  zorrin.autoplayon.setVisible(false);
  zorrin.autoplayoff.setVisible(true);
  for (int k = 1; k <= 6; ++k) zorrin.play(k).setEnabled(false);
  zorrin.COINSIN.setEnabled(false);
  zorrin.mnuabout.setEnabled(false);
  zorrin.setKeyPreview(false);
  zorrin.freespinwin = 70;
  zorrin.freespintaken = 30;
  zorrin.wincountvalue = 9;
  zorrin.ticks = 12;
  bool pendingEventsRan = false;
  host.post([&] { pendingEventsRan = true; });
  const int32_t target = zorrin.reeltarget1;

  press(6);

  EXPECT_EQ(zorrin.betperline, 20);
  EXPECT_TRUE(zorrin.pannomoney.visible());
  EXPECT_EQ(played(124), 1);
  EXPECT_EQ(played(125), 1);
  EXPECT_EQ(zorrin.autoplaystate, 0);
  EXPECT_TRUE(zorrin.autoplayon.visible());
  EXPECT_TRUE(zorrin.autoplayon.enabled());
  EXPECT_FALSE(zorrin.autoplayoff.visible());
  EXPECT_TRUE(machineButtonsEnabled());
  EXPECT_TRUE(menusEnabled());
  EXPECT_FALSE(zorrin.keyPreview());  // the keyboard stays as it was
  EXPECT_EQ(zorrin.freespinwin, 0);
  EXPECT_EQ(zorrin.freespintaken, 0);
  EXPECT_EQ(zorrin.wincountvalue, 0);
  EXPECT_EQ(zorrin.ticks, 0);
  EXPECT_TRUE(pendingEventsRan);
  EXPECT_EQ(zorrin.reeltarget1, target);  // no draw
  EXPECT_EQ(mod.games, 0);
  EXPECT_EQ(mod.bank, 499);
}

TEST_F(SpinStartTest, StakeEqualToTheCreditSpinsAndShowsTheStakeFirst) {
  mod.bank = 500;
  zorrin.linesplayed = 25;
  zorrin.pannomoney.setVisible(true);
  std::string win, last, credit;
  atFirstPendingEvents([&] {
    win = zorrin.LABWIN.caption();
    last = zorrin.lbllast.caption();
    credit = zorrin.PANELBANK.caption();
  });
  scriptLosingSpin();

  press(6);

  EXPECT_EQ(win, "Good Luck");
  EXPECT_EQ(last, "500");
  EXPECT_EQ(credit, "500");  // before the stake is taken
  EXPECT_EQ(mod.games, 1);
  EXPECT_EQ(mod.bank, 0);
  EXPECT_FALSE(zorrin.pannomoney.visible());
}

TEST_F(SpinStartTest, SpinLocksTheMachineAndUnlocksItAfterwards) {
  mod.bank = 1000;
  bool locked = false;
  atFirstPendingEvents([&] {
    locked = !zorrin.COINSIN.enabled() && !zorrin.notes.enabled() && !zorrin.play(3).enabled() &&
             !zorrin.payline(2).enabled() && !zorrin.autoplayon.enabled() && !zorrin.keyPreview() &&
             menusEnabled();
  });
  zorrin.keycount = 1;
  for (int k = 1; k <= 26; ++k) zorrin.lin(k).setEnabled(true);
  scriptLosingSpin();

  press(1);

  EXPECT_TRUE(locked);
  EXPECT_TRUE(machineButtonsEnabled());
  EXPECT_TRUE(zorrin.autoplayon.enabled());
  EXPECT_TRUE(zorrin.keyPreview());
  EXPECT_EQ(zorrin.keycount, 0);
  for (int k = 1; k <= 26; ++k) EXPECT_FALSE(zorrin.lin(k).enabled()) << "lin " << k;
  EXPECT_EQ(mod.loopcounter, 27);
}

// What a press does before its spin depends on the free-spin state.
TEST_F(SpinStartTest, PaidFreeAndPendingPressesDifferBeforeTheSpin) {
  struct Case {
    const char* name;
    int16_t infreespins, played, total;
    bool paid;  // click sound, bet chosen, credit tested, "Good Luck"
  };
  const Case cases[] = {
      {"paid spin", 0, 0, 0, true},
      {"free spin", -1, 2, 6, false},
      {"free spins pending", 0, 0, 6, false},
  };
  for (const Case& c : cases) {
    for (tk::Timer* timer : zorrin.timers()) timer->setEnabled(false);  // nothing left from the case before
    mod.soundonoff = -1;
    mod.bank = 0;  // only a paid press is refused
    zorrin.infreespins = c.infreespins;
    zorrin.freespinsplayed = c.played;
    zorrin.freespinstotal = c.total;
    zorrin.betperline = 5;
    zorrin.LABWIN.setCaption("before");
    zorrin.freespinwin = 40;
    host.clearSounds();
    int clicks = -1;
    std::string win;
    atFirstPendingEvents([&] {
      clicks = played(124);
      win = zorrin.LABWIN.caption();
    });
    if (c.infreespins == -1) {
      forceStops(1, 4, 1, 1, 1);
      host.scriptRandom({tk::HeadlessHost::rFor(20, 25), tk::HeadlessHost::rFor(1, 6)});  // multiplier, payout
    } else if (!c.paid) {
      scriptLosingSpin();
    }

    press(2);

    EXPECT_EQ(zorrin.betperline, c.paid ? 2 : 5) << c.name;
    EXPECT_EQ(zorrin.pannomoney.visible(), c.paid) << c.name;
    EXPECT_EQ(host.scriptedRandomLeft(), 0u) << c.name;
    if (c.paid) {
      EXPECT_EQ(played(124), 1) << c.name;
      EXPECT_EQ(played(125), 1) << c.name;
      continue;
    }
    EXPECT_EQ(clicks, c.infreespins == -1 ? 0 : 1) << c.name;
    EXPECT_EQ(win == "Good Luck", c.infreespins == 0) << c.name;
    if (c.infreespins == -1) {
      EXPECT_EQ(zorrin.freespinwin, 40) << c.name;
    }
  }
}

// A press that reaches the handler while a spin is under way (here at the
// points where the spin lets pending events run, as the autoplay timer's
// would) does nothing and changes nothing.
TEST_F(SpinStartTest, PressDuringASpinDoesNotStartAnOverlappingOne) {
  mod.soundonoff = -1;
  mod.bank = 1000;
  host.post([&] { zorrin.play(6).press(); });     // inside the draw
  host.post([&] { zorrin.play(6).press(); }, 1);  // once the clock has moved on
  scriptLosingSpin();

  press(1);

  EXPECT_EQ(host.pendingInput(), 0u);
  EXPECT_EQ(mod.games, 1);
  EXPECT_EQ(mod.bank, 1000 - 25);
  EXPECT_EQ(zorrin.betperline, 1);
  EXPECT_EQ(played(124), 1);

  // Afterwards the buttons press as before.
  scriptLosingSpin();
  press(2);
  EXPECT_EQ(mod.games, 2);
  EXPECT_EQ(zorrin.betperline, 2);
}

// A refused press lets events run, but no spin is under way there: the
// player's next press, if the credit covers it, spins.
TEST_F(SpinStartTest, APressWaitingBehindARefusedOneSpins) {
  mod.bank = 10;
  zorrin.linesplayed = 5;
  atFirstPendingEvents([&] { zorrin.play(2).press(); });
  scriptLosingSpin();

  press(3);  // 15 cents on 5 lines: refused

  EXPECT_EQ(mod.games, 1);
  EXPECT_EQ(mod.wager, 10);
  EXPECT_EQ(mod.bank, 0);
  EXPECT_EQ(zorrin.betperline, 2);
}

TEST_F(SpinStartTest, NoPressRunsWhileTheGamblePanelShows) {
  mod.soundonoff = -1;
  mod.bank = 1000;
  zorrin.pandouble.setVisible(true);
  zorrin.atrisk = 300;
  zorrin.autoplayon.setEnabled(true);

  press(4);

  EXPECT_EQ(zorrin.atrisk, 300);
  EXPECT_EQ(zorrin.betperline, 1);
  EXPECT_TRUE(zorrin.autoplayon.enabled());
  EXPECT_TRUE(host.sounds().empty());
  EXPECT_EQ(mod.games, 0);
}

TEST_F(SpinStartTest, SpaceBarStartsExactlyOneSpin) {
  mod.bank = 500;
  zorrin.betperline = 20;
  zorrin.setFocus(zorrin.play(6));
  scriptLosingSpin();
  host.key(zorrin, 32);
  host.idle();
  EXPECT_EQ(mod.games, 1);
  EXPECT_EQ(mod.bank, 0);
}

TEST_F(SpinStartTest, AutoplayOffDuringALosingRunEndsItAfterTheCurrentSpin) {
  mod.bank = 1000;
  zorrin.autoplaystate = 10;
  atFirstPendingEvents([&] { game.autoplay.autoplayoff_Click(); });
  scriptLosingSpin();
  scriptLosingSpin();

  press(1);

  EXPECT_EQ(host.scriptedRandomLeft(), 6u);
  EXPECT_EQ(mod.games, 1);
  EXPECT_EQ(zorrin.autoplaystate, 0);
  EXPECT_TRUE(machineButtonsEnabled());
}

TEST_F(SpinStartTest, WinningSpinEndsTheAutoplayLoop) {
  mod.bank = 1000;
  zorrin.autoplaystate = 10;
  forceStops(2, 1, 10, 13, 3);  // K on line 1 from the left
  host.scriptRandom(tk::HeadlessHost::rFor(1, 6));
  scriptLosingSpin();

  press(1);

  EXPECT_EQ(host.scriptedRandomLeft(), 6u);  // no next press
  EXPECT_EQ(mod.games, 1);
  EXPECT_GT(zorrin.lastwin, 0);
  EXPECT_EQ(zorrin.autoplaystate, 10);
  EXPECT_FALSE(zorrin.play(1).enabled());  // autoplay keeps the machine locked
}

// Every losing spin under autoplay is followed by exactly one next press, run
// one after another: the stack stays as deep as it was for the first spin.
TEST_F(SpinStartTest, LongLosingAutoplayRunKeepsTheStackFlat) {
  constexpr int kSpins = 10000;
  mod.bank = kSpins * 25;
  zorrin.autoplaystate = 10;
  for (int i = 0; i < kSpins; ++i) scriptLosingSpin();
  uintptr_t lowest = UINTPTR_MAX, highest = 0;
  int probes = 0;
  std::function<void()> probe = [&] {
    const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    lowest = std::min(lowest, here);
    highest = std::max(highest, here);
    ++probes;
    host.post(probe, 1);
  };
  host.post(probe);

  press(1);

  EXPECT_EQ(mod.games, kSpins);
  EXPECT_EQ(mod.bank, 0);
  EXPECT_EQ(zorrin.autoplaystate, 0);  // the press after the last spin was refused
  EXPECT_TRUE(zorrin.pannomoney.visible());
  EXPECT_GE(probes, kSpins);
  EXPECT_LT(highest - lowest, 64u * 1024u);
}

}  // namespace
