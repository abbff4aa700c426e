// The gamble panel: what the opening stakes and locks, collect, and what an
// open gamble is worth when the program ends.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gamble/gamble_fixture.h"
#include "toolkit/numbers.h"

namespace {

// One gamble bet as data: the name of the button to press, its index in a control array or
// tk::kNoIndex for a single button, and the card handed on with it, to GambleTest::bet here and to
// forceCard in CloseTest.
struct PanelBet {
  const char* button;
  int index;
  int card;
};

class GamblePanelTest : public GambleTest {
 protected:
  // Resolves the named control through zorrin.find and dereferences it, so bets can be listed as
  // plain data in the parameter tables below.
  void bet(const PanelBet& b) { GambleTest::bet(*zorrin.find(b.button, b.index), b.card); }
  // Keeps only each recorded sound's number, in play order, so one vector comparison checks both
  // which sounds played and that no others did.
  std::vector<int> soundsPlayed() const {
    std::vector<int> numbers;
    for (const auto& s : host.sounds()) numbers.push_back(s.number);
    return numbers;
  }
};

TEST_F(GamblePanelTest, AWinningSpinsWinGoesAtRiskAndTheRollUpStopsAtTheStake) {
  mod.bank = 1000;
  // The win roll-up is switched on so its timer is running when the gamble opens, letting the test
  // show that opening stops it.
  mod.winroll = 1;
  forceStops(3, 15, 22, 17, 4);  // 40 cents on 25 lines at 1 cent
  host.scriptRandom(tk::HeadlessHost::rFor(1, 6));
  clickNow(zorrin.play(1));
  ASSERT_EQ(zorrin.lastwin, 40);
  // The spin costs 25 and pays 40, so the bank goes 1000 - 25 + 40 = 1015.
  ASSERT_EQ(mod.bank, 1015);
  ASSERT_TRUE(zorrin.doublebutton.enabled());
  ASSERT_TRUE(zorrin.Tmrwincounter.enabled());
  // Turned on by hand so the test can show that opening leaves this timer running while it stops
  // the line-flash, scatter, no-spin-wild and win-counter timers.
  zorrin.timerwild.setEnabled(true);
  // Every flasher cell is shown first so that opening's hiding of all 15 can be seen.
  for (int cell = 1; cell <= 15; ++cell) zorrin.flasher(cell).setVisible(true);
  // Cleared so the sound list afterwards holds only what opening played.
  host.clearSounds();

  open();

  EXPECT_TRUE(zorrin.pandouble.visible());
  EXPECT_EQ(zorrin.atrisk, 40);
  // Opening moves the 40 won out of the bank: 1015 - 40 = 975, shown as "$ 9.75"; a colour win
  // would double the 40 to 80 and a suit win quadruple it to 160.
  EXPECT_EQ(mod.bank, 975);
  EXPECT_EQ(zorrin.PANELBANK.caption(), "975");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 9.75");
  EXPECT_EQ(zorrin.LABWIN.caption(), "40");
  EXPECT_EQ(zorrin.lblwin.caption(), "$ 0.4");
  EXPECT_EQ(zorrin.risklab.caption(), "At Risk  40");
  EXPECT_EQ(zorrin.lblblackred.caption(), "Black/Red Win = 80");
  EXPECT_EQ(zorrin.lblsuit.caption(), "Suit Win = 160");
  EXPECT_TRUE(zorrin.lblblackred.visible());
  EXPECT_TRUE(zorrin.lblsuit.visible());
  EXPECT_EQ(zorrin.piccardholder.picture(), zorrin.imagelistcards.item(5));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(zorrin.suitbet(i).picture(), zorrin.imagelistcards.item(5 + i)) << i;
  EXPECT_FALSE(zorrin.gamblewin.visible());
  EXPECT_FALSE(zorrin.gamblelose.visible());
  EXPECT_TRUE(zorrin.betred.enabled() && zorrin.betblack.enabled() && zorrin.cancelbet.enabled());
  for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(zorrin.flasher(cell).visible()) << cell;
  EXPECT_FALSE(zorrin.tmrlineflash.enabled());
  EXPECT_FALSE(zorrin.Tmrscatters.enabled());
  EXPECT_FALSE(zorrin.tmrnospinwild.enabled());
  EXPECT_FALSE(zorrin.Tmrwincounter.enabled());
  EXPECT_TRUE(zorrin.timerwild.enabled());
  EXPECT_TRUE(machineLocked());
  // The machine is locked while the panel is open, yet every menu stays enabled.
  for (const auto& menu : zorrin.menus()) EXPECT_TRUE(menu->enabled()) << menu->name();
  EXPECT_EQ(soundsPlayed(), std::vector<int>{124});

  // The stopped roll-up never comes back to overwrite the stake.
  host.advance(5000);
  EXPECT_EQ(zorrin.LABWIN.caption(), "40");
  EXPECT_EQ(mod.bank, 975);
}

TEST_F(GamblePanelTest, ATakenSeriesTotalIsStakedInsteadOfTheLastWin) {
  struct Case {
    int32_t lastwin, freespintaken, stake;
  };
  // A non-zero freespintaken is staked in place of lastwin, even when lastwin is 0, and opening
  // sets it back to 0; with a lastwin of 30 after a series of 500, the bank of 1000 drops to 500.
  for (const Case c : {Case{150, 0, 150}, Case{30, 500, 500}, Case{0, 500, 500}}) {
    offer(c.lastwin, 1000);
    zorrin.freespintaken = c.freespintaken;
    open();
    EXPECT_EQ(zorrin.atrisk, c.stake) << c.lastwin;
    EXPECT_EQ(mod.bank, 1000 - c.stake) << c.lastwin;
    EXPECT_EQ(zorrin.freespintaken, 0) << c.lastwin;
    EXPECT_EQ(zorrin.risklab.caption(), "At Risk  " + std::to_string(c.stake));
    // Collect closes the panel so the next case starts with it shut.
    clickNow(zorrin.cancelbet);
  }
}

// One collect case: wins are the bets played in order after opening, and collected is what they
// leave at risk; a colour win doubles and a suit win quadruples, so 25 becomes 100 after the suit
// bet and 200 after the colour bet.
struct CollectCase {
  const char* name;
  int32_t lastwin, freespintaken;
  std::vector<PanelBet> wins;
  int32_t collected;  // the amount at risk that collect pays
};
// GoogleTest prints a parameter through this overload, so failures show the case name instead of
// its raw bytes.
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class CollectTest : public GamblePanelTest, public ::testing::WithParamInterface<CollectCase> {};

// The spin or series that won the stake counted it in total won already, so
// collect adds only what the bets made of it.
TEST_P(CollectTest, PaysTheAmountIntoTheCreditAndOnlyTheGainIntoTotalWon) {
  const CollectCase& c = GetParam();
  offer(c.lastwin, 1000);
  zorrin.freespintaken = c.freespintaken;
  // A known total lets the test see exactly what collect adds to it.
  mod.total = 7000;
  open();
  // Read after opening, since the stake is lastwin or the series total: "OfASeriesTotal" stakes
  // 500, not 30.
  const int32_t stake = zorrin.atrisk;
  for (const PanelBet& b : c.wins) bet(b);
  // Stops the case if the bets did not leave the expected amount, since the checks below would
  // then prove nothing.
  ASSERT_EQ(zorrin.atrisk, c.collected);
  host.clearSounds();

  clickNow(zorrin.cancelbet);

  EXPECT_FALSE(zorrin.pandouble.visible());
  EXPECT_EQ(mod.bank, 1000 - stake + c.collected);
  // For "AfterAColourWin" the bank goes 1000 - 150 + 300 = 1150 and the total 7000 + 300 - 150 =
  // 7150; "AtOnce" leaves the total at 7000.
  EXPECT_EQ(mod.total, 7000 + c.collected - stake);
  EXPECT_EQ(zorrin.atrisk, c.collected);
  EXPECT_EQ(zorrin.PANELBANK.caption(), tk::decimalText(mod.bank));
  EXPECT_EQ(zorrin.LABWIN.caption(), tk::decimalText(c.collected));
  EXPECT_EQ(soundsPlayed(), std::vector<int>{107});
  EXPECT_FALSE(zorrin.doublebutton.enabled());
  EXPECT_TRUE(machineGivenBack());
}

// The generator names each instance after its case, and GoogleTest needs those names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Gambles, CollectTest,
    ::testing::Values(CollectCase{"AtOnce", 150, 0, {}, 150},
                      CollectCase{"AfterAColourWin", 150, 0, {{"betred", tk::kNoIndex, 1}}, 300},
                      CollectCase{"AfterASuitAndAColourWin",
                                  25,
                                  0,
                                  {{"suitbet", 4, 4}, {"betblack", tk::kNoIndex, 2}},
                                  200},
                      CollectCase{"OfASeriesTotal", 30, 500, {{"betred", tk::kNoIndex, 3}}, 1000}),
    [](const ::testing::TestParamInfo<CollectCase>& info) { return std::string(info.param.name); });

TEST_F(GamblePanelTest, WithSoundsOffAWholeGamblePlaysNothing) {
  // A soundonoff of 0 turns sound off for both gambles.
  mod.soundonoff = 0;
  offer(40, 500);
  open();
  bet({"betblack", tk::kNoIndex, 4});
  clickNow(zorrin.cancelbet);
  // The second gamble starts from whatever the first left in the bank.
  offer(40, mod.bank);
  open();
  bet({"suitbet", 1, 2});

  EXPECT_TRUE(host.sounds().empty());
  // Only a first colour win and a second suit loss give this: 500 - 40 + 80 = 540 after the first
  // collect, then 540 - 40 = 500 once the second bet loses.
  EXPECT_EQ(mod.bank, 500 + 40 - 40);
  // The losing bet closes the panel without a collect.
  EXPECT_FALSE(zorrin.pandouble.visible());
}

// The exit menu saves twice; an open gamble must be paid into the first
// save and not again into the second.
struct CloseCase {
  const char* name;
  std::vector<PanelBet> before;  // bets played out before the close
  std::vector<PanelBet> during;  // a bet inside which the close arrives
  int64_t closeDelayMs;          // 0: at the bet's first event point; 1: at the loss pause
  // savedBank is the bank both saves must write and totalGain the total at the end; with 150 at
  // risk a winning suit bet makes 600, so 1000 - 150 + 600 = 1450 and the gain is 450.
  int32_t savedBank, totalGain;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseTest : public GamblePanelTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, AnOpenGambleIsPaidOnceAsCollectWouldPayIt) {
  const CloseCase& c = GetParam();
  offer(150, 1000);
  open();
  for (const PanelBet& b : c.before) bet(b);
  // Cleared so only the writes made by the exit are counted.
  host.clearSettingWrites();

  if (c.during.empty()) {
    host.menu(zorrin.mnuexit);
  } else {
    // The card is fixed before the click so the bet's outcome is known while the exit arrives
    // partway through it.
    forceCard(c.during[0].card);
    host.click(*zorrin.find(c.during[0].button, c.during[0].index));
    host.menu(zorrin.mnuexit, c.closeDelayMs);
  }
  // Runs every pending event so the program finishes its exit before the checks.
  host.idle();

  ASSERT_TRUE(host.ended());
  std::vector<std::string> banks;
  for (const auto& w : host.settingWrites())
    if (w.key == "bank") banks.push_back(w.value);
  const std::string saved = std::to_string(c.savedBank);
  // Two equal bank values show the gamble was paid into the first save and not added again to the
  // second.
  EXPECT_EQ(banks, (std::vector<std::string>{saved, saved}));
  EXPECT_EQ(mod.total, c.totalGain);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, CloseTest,
    ::testing::Values(CloseCase{"BeforeAnyBet", {}, {}, 0, 1000, 0},
                      CloseCase{"AfterAWonBet", {{"betred", tk::kNoIndex, 1}}, {}, 0, 1150, 150},
                      CloseCase{"AfterALostBet", {{"betred", tk::kNoIndex, 2}}, {}, 0, 850, 0},
                      CloseCase{"InsideABetWhoseCardWins", {}, {{"suitbet", 3, 3}}, 0, 1450, 450},
                      CloseCase{"InsideABetWhoseCardLoses", {}, {{"suitbet", 3, 1}}, 0, 850, 0},
                      CloseCase{"AtTheLossPause", {}, {{"betblack", tk::kNoIndex, 3}}, 1, 850, 0}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
