// The presentation of a spin's result, called on the state the spin leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

class PresentationTest : public GameTest {
 protected:
  // Starts the game, then clears the sounds the start recorded so each test sees only the
  // presentation's. It sets soundonoff to -1, the only value that plays, and the bank to 1000 so
  // that payouts read as differences from it.
  PresentationTest() {
    start();
    host.clearSounds();
    mod.soundonoff = -1;
    mod.bank = 1000;
  }
  // Each call presents the state exactly as the test left it. Nothing is reset between calls, so a
  // second call in one test starts from what the first left.
  void present() {
    run([this] { game.presentation.present(); });
  }
  // Keeps only the numbers, in the order played, so one vector comparison checks both which sounds
  // played and in what order.
  std::vector<int> soundsPlayed() const {
    std::vector<int> numbers;
    for (const auto& s : host.sounds()) numbers.push_back(s.number);
    return numbers;
  }
  // The state a free spin leaves for the presentation.
  void inFreeSpins(int16_t played, int16_t total, int32_t serieswin) {
    // -1 marks a series in progress; the countdown test shows it back at 0 once the series ends.
    zorrin.infreespins = -1;
    // The count of remaining spins comes from these two. For example, played 1 of total 4: the
    // next present makes played 2 and shows "Remaining  2".
    zorrin.freespinsplayed = played;
    zorrin.freespinstotal = total;
    zorrin.freespinwin = serieswin;
  }
};

struct TierCase {
  int32_t win;
  int sound;
  int16_t pause;  // with the win-line display not yet running, as after every draw
};

class WinTierTest : public PresentationTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(WinTierTest, AWinPlaysItsTierSoundAndSetsTheAutoplayPause) {
  const TierCase c = GetParam();
  zorrin.lastwin = c.win;
  // 99 matches no tier, so the first check proves the tier sets the pause rather than leaving the
  // old value.
  zorrin.autospindelay = 99;
  present();
  EXPECT_EQ(soundsPlayed(), std::vector<int>{c.sound});
  EXPECT_EQ(zorrin.autospindelay, c.pause);

  // Counting the win up adds 10 to every pause.
  mod.winroll = 1;
  host.clearSounds();
  present();
  EXPECT_EQ(zorrin.autospindelay, c.pause + 10);
}

// Each pair of rows brackets one tier by its lowest and highest win. Sound and pause tiers do not
// share edges: 11 to 21 gives sound 103 with pause 10, 22 to 30 gives 104 with pause 30, and 31 to
// 40 goes back to 103. From 1001 the sound stays 115 but the pause rises from 45 to 50. The row
// with 2000000000 checks that a win near the int32_t top still falls in the top tier.
INSTANTIATE_TEST_SUITE_P(
    TierEdges, WinTierTest,
    ::testing::Values(TierCase{1, 101, 6}, TierCase{5, 101, 6}, TierCase{6, 102, 10}, TierCase{10, 102, 10},
                      TierCase{11, 103, 10}, TierCase{21, 103, 10}, TierCase{22, 104, 30}, TierCase{30, 104, 30},
                      TierCase{31, 103, 30}, TierCase{40, 103, 30}, TierCase{41, 106, 30}, TierCase{50, 106, 30},
                      TierCase{51, 107, 30}, TierCase{100, 107, 30}, TierCase{101, 108, 32},
                      TierCase{120, 108, 32}, TierCase{121, 109, 32}, TierCase{150, 109, 32},
                      TierCase{151, 110, 32}, TierCase{200, 110, 32}, TierCase{201, 111, 32},
                      TierCase{300, 111, 32}, TierCase{301, 112, 35}, TierCase{450, 112, 35},
                      TierCase{451, 113, 35}, TierCase{600, 113, 35}, TierCase{601, 114, 35},
                      TierCase{750, 114, 35}, TierCase{751, 115, 45}, TierCase{1000, 115, 45},
                      TierCase{1001, 115, 50}, TierCase{2000000000, 115, 50}),
    [](const ::testing::TestParamInfo<TierCase>& info) { return "win" + std::to_string(info.param.win); });

TEST_F(PresentationTest, ALosingSpinShowsNoWinAndStartsNeitherRollUpNorGamble) {
  zorrin.lastwin = 0;
  zorrin.autospindelay = 37;
  // Set to 1 so the check below shows that the present clears it.
  zorrin.wincountstep = 1;
  zorrin.LABWIN.setCaption("Good Luck");
  present();
  EXPECT_TRUE(host.sounds().empty());
  EXPECT_EQ(zorrin.autospindelay, 37);
  EXPECT_EQ(zorrin.wincountstep, 0);
  // A losing spin leaves 50 here, while a winning one leaves 0, as the countdown test also shows.
  EXPECT_EQ(zorrin.ticks, 50);
  EXPECT_TRUE(zorrin.tmrtick.enabled());
  EXPECT_EQ(mod.bank, 1000);
  EXPECT_EQ(zorrin.LABWIN.caption(), "No Win");
  EXPECT_EQ(zorrin.lblwin.caption(), "");
  EXPECT_FALSE(zorrin.Tmrwincounter.enabled());
  EXPECT_FALSE(zorrin.doublebutton.enabled());

  // Without a win the pause is raised, not set: 37 plus the 10 for counting up gives 47.
  mod.winroll = 1;
  present();
  EXPECT_EQ(zorrin.autospindelay, 47);
}

// 32760 + 10 would pass 32767, so the pause is left as it is rather than raised or wrapped.
TEST_F(PresentationTest, TheAutoplayPauseStopsAtItsLimitAfterEndlessLosingSpins) {
  mod.winroll = 1;
  zorrin.autospindelay = 32760;
  present();
  EXPECT_EQ(zorrin.autospindelay, 32760);
}

TEST_F(PresentationTest, AnOrdinaryWinIsPaidAndCountedUpWithTheCreditMetersLeftForTheRollUp) {
  // The meters are shown at 1000 first, so the checks below can tell whether the present redrew
  // them.
  zorrin.showCredit(1000);
  zorrin.lastwin = 250;
  // The 250 goes straight into the bank, giving 1250. PANELBANK still shows 1000 and Lblcredit
  // shows "$ 10" (100 credits to the dollar), left for the roll-up timer to count up.
  present();
  EXPECT_EQ(mod.bank, 1250);
  EXPECT_EQ(zorrin.ticks, 0);
  EXPECT_TRUE(zorrin.Tmrwincounter.enabled());
  EXPECT_EQ(zorrin.PANELBANK.caption(), "1000");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 10");
}

struct OfferCase {
  const char* name;
  int32_t lastwin;
  int16_t scatters;
  int16_t autoplaystate;
  int16_t freespinstotal;  // above 0: free spins pending or a series running
  int16_t infreespins;
  bool offered;
};

TEST_F(PresentationTest, TheGambleIsOfferedOnlyAfterAnOrdinaryWinWithAutoplayOff) {
  const OfferCase cases[] = {
      {"ordinary win", 40, 0, 0, 0, 0, true},
      {"two scatters pay", 40, 2, 0, 0, 0, true},
      {"losing spin", 0, 0, 0, 0, 0, false},
      {"under autoplay", 40, 0, 10, 0, 0, false},
      {"free spins pending", 40, 0, 0, 5, 0, false},
      {"spin that starts the feature", 40, 3, 0, 0, 0, false},
      {"free spin", 40, 0, 0, 5, -1, false},
  };
  // All cases share one fixture, so each resets the fields the present reads and writes.
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Disabled first, so an enabled button can only come from this present.
    zorrin.doublebutton.setEnabled(false);
    zorrin.lastwin = c.lastwin;
    zorrin.scatters = c.scatters;
    zorrin.autoplaystate = c.autoplaystate;
    zorrin.infreespins = c.infreespins;
    zorrin.freespinstotal = c.freespinstotal;
    // A free spin has already been counted as played, matching the state a real free spin leaves.
    zorrin.freespinsplayed = c.infreespins == -1 ? 1 : 0;
    present();
    EXPECT_EQ(zorrin.doublebutton.enabled(), c.offered);
  }
}

TEST_F(PresentationTest, TwoScattersAnimateWithoutStartingTheFeature) {
  // With two scatters the 20 is paid at once (bank 1020); only three start the feature.
  zorrin.lastwin = 20;
  zorrin.scatters = 2;
  present();
  EXPECT_TRUE(zorrin.Tmrscatters.enabled());
  EXPECT_FALSE(zorrin.freespins1.visible());
  EXPECT_FALSE(zorrin.tmrhavespin.enabled());
  EXPECT_EQ(zorrin.infreespins, 0);
  EXPECT_TRUE(zorrin.play(1).visible());
  EXPECT_EQ(mod.bank, 1020);
}

TEST_F(PresentationTest, ThreeScattersOnAnOrdinarySpinStartTheFeature) {
  zorrin.lastwin = 60;
  zorrin.scatters = 3;
  zorrin.autorespin = -1;
  zorrin.autoplaystate = 10;  // the feature takes over from autoplay's timer
  zorrin.tmrautospin.setEnabled(true);
  zorrin.spinsleft.setVisible(true);
  zorrin.lin(7).setVisible(false);
  zorrin.autoplayoff.setVisible(true);
  zorrin.setKeyPreview(true);
  // -9 is never a real count, so it stays only if the posted task never runs.
  int16_t playedWhenEventsRan = -9;
  // Posted before present, this task runs when the presentation lets events run. It reads 0 even
  // though present ends with freespinsplayed at 1.
  host.post([&] { playedWhenEventsRan = zorrin.freespinsplayed; });

  present();

  EXPECT_EQ(soundsPlayed(), (std::vector<int>{107, 132})) << "the fanfare cuts off the tier sound";
  EXPECT_EQ(playedWhenEventsRan, 0) << "events run once, at the end of the feature start";
  EXPECT_FALSE(zorrin.spinsleft.visible());
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(zorrin.play(k).visible());
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(zorrin.payline(k).visible());
  // lin 7 was hidden above, so this loop shows the feature start brings every line back.
  for (int k = 1; k <= 26; ++k) EXPECT_TRUE(zorrin.lin(k).visible()) << "lin " << k;
  EXPECT_FALSE(zorrin.LABLASTBET.visible());
  EXPECT_FALSE(zorrin.lbllast.visible());
  EXPECT_TRUE(zorrin.LABTHISWIN.visible());
  EXPECT_TRUE(zorrin.Lblcurrentwin.visible());
  for (tk::Control* button :
       {&zorrin.COINSIN, &zorrin.doublebutton, &zorrin.notes, &zorrin.autoplayon, &zorrin.autoplayoff})
    EXPECT_FALSE(button->visible()) << button->name();
  EXPECT_FALSE(zorrin.autoplayon.enabled());
  EXPECT_FALSE(zorrin.autoplayoff.enabled());
  EXPECT_TRUE(zorrin.freespins1.visible());
  EXPECT_TRUE(zorrin.tmrhavespin.enabled());
  EXPECT_TRUE(zorrin.Tmrscatters.enabled());
  EXPECT_FALSE(zorrin.tmrautospin.enabled());
  EXPECT_EQ(zorrin.autorespin, 0);
  EXPECT_EQ(zorrin.infreespins, -1);
  EXPECT_EQ(zorrin.freespinsplayed, 1);
  EXPECT_EQ(zorrin.freespinwin, 60);
  EXPECT_EQ(mod.bank, 1000) << "the trigger spin's win opens the series total instead";
  EXPECT_EQ(zorrin.LABWIN.caption(), "60");
  // The 60 shows as "$ 0.6" at 100 credits to the dollar.
  EXPECT_EQ(zorrin.lblwin.caption(), "$ 0.6");
  EXPECT_EQ(zorrin.Lblcurrentwin.caption(), "60");
  for (tk::MenuItem* menu : {&zorrin.mnuplayer, &zorrin.mnuabout, &zorrin.mnuptble, &zorrin.Mnupaylines})
    EXPECT_FALSE(menu->enabled()) << menu->name();
  EXPECT_TRUE(zorrin.mnuexit.enabled());
  EXPECT_FALSE(zorrin.keyPreview());
  EXPECT_TRUE(zorrin.Tmrwincounter.enabled());
  EXPECT_EQ(zorrin.ticks, 0);
}

TEST_F(PresentationTest, ThreeScattersDuringFreeSpinsAwardAgainWithoutTierSoundOrCountdown) {
  inFreeSpins(3, 6, 200);  // the settlement has already added this spin's win
  zorrin.lastwin = 50;
  zorrin.scatters = 3;
  // 12 matches no tier pause, so an unchanged value shows no tier pause was set during the series.
  zorrin.autospindelay = 12;
  zorrin.spinsleft.setVisible(true);
  present();
  EXPECT_EQ(soundsPlayed(), std::vector<int>{132});
  EXPECT_EQ(zorrin.autospindelay, 12);
  EXPECT_EQ(zorrin.ticks, 0);
  // Stays 200 because the win was already added. LABWIN shows the series total, while
  // Lblcurrentwin shows only this spin's 50.
  EXPECT_EQ(zorrin.freespinwin, 200);
  EXPECT_EQ(zorrin.LABWIN.caption(), "200");
  EXPECT_EQ(zorrin.Lblcurrentwin.caption(), "50");
  EXPECT_FALSE(zorrin.spinsleft.visible());
  EXPECT_TRUE(zorrin.tmrhavespin.enabled());
  // The played count goes from 3 to 4 while the award timer runs.
  EXPECT_EQ(zorrin.freespinsplayed, 4);
  EXPECT_TRUE(zorrin.Tmrwincounter.enabled());
  EXPECT_EQ(mod.bank, 1000);
}

TEST_F(PresentationTest, ThreeScattersOnTheLastFreeSpinCountItButDoNotEndTheSeries) {
  inFreeSpins(3, 4, 200);
  zorrin.lastwin = 50;
  zorrin.scatters = 3;
  // Played reaches 4, equal to total, yet the series stays open and take win stays hidden, because
  // the award is still pending.
  present();
  EXPECT_EQ(zorrin.freespinsplayed, 4);
  EXPECT_EQ(zorrin.infreespins, -1);
  EXPECT_FALSE(zorrin.takewin.visible());
}

TEST_F(PresentationTest, FreeSpinsCountDownAndTheSeriesEndsWithTakeWinOffered) {
  // Three spins awarded after the trigger: the award adds 3 + 1.
  inFreeSpins(1, 4, 100);
  zorrin.takewin.setVisible(false);
  zorrin.takewin.setEnabled(false);
  const int32_t wins[] = {10, 0, 30};
  const char* texts[] = {"     Freespins Remaining  2", "     Freespins Remaining  1", "Freespins Completed          "};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("free spin " + std::to_string(k + 1));
    zorrin.lastwin = wins[k];
    // Mirrors the settlement's addition: 100 + 10 + 0 + 30 gives the 140 checked below.
    zorrin.freespinwin += wins[k];
    zorrin.Tmrwincounter.setEnabled(false);
    // -1 is neither outcome, so each present's 0 (win) or 50 (no win) can be seen.
    zorrin.ticks = -1;
    host.clearSounds();
    present();
    EXPECT_TRUE(host.sounds().empty()) << "the free-spin music runs on";
    EXPECT_EQ(zorrin.ticks, wins[k] > 0 ? 0 : 50);
    EXPECT_TRUE(zorrin.spinsleft.visible());
    EXPECT_EQ(zorrin.spinsleft.caption(), texts[k]);
    EXPECT_EQ(zorrin.freespinsplayed, k + 2);
    // The roll-up starts after the first two spins. On the third, the series ends and take win is
    // offered instead.
    EXPECT_EQ(zorrin.Tmrwincounter.enabled(), k < 2);
  }
  EXPECT_EQ(zorrin.infreespins, 0);
  EXPECT_EQ(zorrin.freespinstotal, 4) << "kept until take win clears it";
  EXPECT_EQ(zorrin.freespinwin, 140);
  EXPECT_EQ(zorrin.LABWIN.caption(), "140");
  // lblwin shows the last spin's 30, not the series total of 140.
  EXPECT_EQ(zorrin.lblwin.caption(), "$ 0.3");
  EXPECT_EQ(zorrin.Lblcurrentwin.caption(), "30");
  EXPECT_TRUE(zorrin.takewin.visible());
  EXPECT_TRUE(zorrin.takewin.enabled());
  EXPECT_FALSE(zorrin.doublebutton.enabled());
  EXPECT_EQ(mod.bank, 1000);
}

TEST_F(PresentationTest, UnderAutoplayTheSeriesEndPressesTakeWinBeforeTheRollUpStarts) {
  inFreeSpins(4, 5, 300);
  zorrin.autoplaystate = 10;
  zorrin.lastwin = 20;
  struct Seen {
    int16_t infreespins;
    bool autospin, rollup;
  };
  std::vector<Seen> presses;
  // Replacing the click handler records the state at the moment take win is pressed. The press
  // comes with the series already closed and autoplay's timer on, but before the roll-up timer
  // starts; it is on afterwards.
  zorrin.takewin.onClick = [&] {
    presses.push_back({zorrin.infreespins, zorrin.tmrautospin.enabled(), zorrin.Tmrwincounter.enabled()});
  };
  present();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].infreespins, 0);
  EXPECT_TRUE(presses[0].autospin);
  EXPECT_FALSE(presses[0].rollup);
  EXPECT_TRUE(zorrin.Tmrwincounter.enabled());
  EXPECT_EQ(zorrin.spinsleft.caption(), "Freespins Completed          ");
}

struct LineCase {
  const char* name;
  int16_t linesplayed;
  int16_t line;
  int16_t wildline;
  int16_t wintype;
  int16_t freespinsplayed;
  bool nospinwild, wild, lineflash;
};

TEST_F(PresentationTest, PlayedLinesHandOverToTheWildAndWinLineTimers) {
  const LineCase cases[] = {
      {"wild on a played line that lost", 5, 5, 7, 0, 0, true, true, false},
      {"wild in free spins", 5, 2, 7, 3, 2, false, true, true},
      {"winning line", 25, 25, 0, 8, 0, false, false, true},
      {"wild and win on a line not played", 1, 2, 6, 4, 0, false, false, false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so every timer starts off and only this present can switch it
    // on.
    for (tk::Timer* timer : {&zorrin.tmrnospinwild, &zorrin.timerwild, &zorrin.tmrlineflash})
      timer->setEnabled(false);
    zorrin.wildline = {};
    zorrin.wintype = {};
    zorrin.linesplayed = c.linesplayed;
    // Only the case's line carries a wild or win type; every other line is cleared above.
    zorrin.wildline[static_cast<size_t>(c.line)] = c.wildline;
    zorrin.wintype[static_cast<size_t>(c.line)] = c.wintype;
    zorrin.freespinsplayed = c.freespinsplayed;
    // Played equals total, so a free-spin case is not left with spins pending.
    zorrin.freespinstotal = c.freespinsplayed;
    // A line win needs a win for the presentation to act on, so any win type gets 10.
    zorrin.lastwin = c.wintype > 0 ? 10 : 0;
    present();
    EXPECT_EQ(zorrin.tmrnospinwild.enabled(), c.nospinwild);
    EXPECT_EQ(zorrin.timerwild.enabled(), c.wild);
    EXPECT_EQ(zorrin.tmrlineflash.enabled(), c.lineflash);
    EXPECT_EQ(zorrin.curline, c.linesplayed + 1) << "the win-line display starts from here";
  }
}

TEST_F(PresentationTest, WithSoundsOffNothingPlaysAndTheFeatureStillStarts) {
  mod.soundonoff = 0;
  zorrin.lastwin = 500;
  // Four scatters count as a trigger, just as three do.
  zorrin.scatters = 4;
  present();
  EXPECT_TRUE(host.sounds().empty());
  EXPECT_EQ(zorrin.infreespins, -1);
  // 500 falls in the 451 to 600 tier, whose pause is 35.
  EXPECT_EQ(zorrin.autospindelay, 35);
}

}  // namespace
