// Coins, notes, the line buttons and the space bar.

#include <limits>
#include <vector>

#include "support/game_fixture.h"

namespace {

// The space character's code, the key that presses the bet button.
constexpr int kSpace = 32;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Sounds are cleared after start(), so each test counts only the sounds its own handlers play.
class MoneyInTest : public GameTest {
 protected:
  void SetUp() override {
    start();
    zorrin.linesplayed = 25;
    zorrin.betperline = 1;
    host.clearSounds();
  }
  // Presses by the key handler land here instead of starting a spin.
  void spyOnBetButtons() {
    // Replaces each bet button's click with a recorder of its number, so a press by the key
    // handler shows up without a spin running.
    for (int k = 1; k <= 6; ++k) zorrin.play(k).onClick = [this, k] { betPresses.push_back(k); };
  }
  // The key code goes in by reference and the handler may change it; returning it lets tests check
  // what the key became.
  int typeKey(int code) {
    int key = code;
    run([&] { game.moneyIn.zorrin_KeyPress(key); });
    return key;
  }
  std::vector<int> betPresses;
};

// A coin adds 25 cents and a note 5000 to both the credit and the money put in: 25 shows as "$
// 0.25" and 5025 as "$ 50.25". Both hide the no-money panel and turn the keyboard on. Only the
// coin clears the focus, and only the note plays sound 124.
TEST_F(MoneyInTest, CoinAndNoteAddToCreditAndMoneyPutIn) {
  mod.soundonoff = -1;
  mod.amountinvested = 100;
  zorrin.pannomoney.setVisible(true);
  zorrin.setKeyPreview(false);
  zorrin.setFocus(zorrin.play(3));

  run([&] { game.moneyIn.COINSIN_Click(); });
  EXPECT_EQ(mod.bank, 25);
  EXPECT_EQ(mod.amountinvested, 125);
  EXPECT_FALSE(zorrin.pannomoney.visible());
  EXPECT_EQ(zorrin.PANELBANK.caption(), "25");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 0.25");
  EXPECT_TRUE(zorrin.keyPreview());
  EXPECT_EQ(zorrin.focus(), nullptr);
  EXPECT_TRUE(host.sounds().empty());  // the coin plays nothing

  zorrin.pannomoney.setVisible(true);
  zorrin.setKeyPreview(false);
  zorrin.setFocus(zorrin.play(3));
  run([&] { game.moneyIn.notes_Click(); });
  EXPECT_EQ(mod.bank, 5025);
  EXPECT_EQ(mod.amountinvested, 5125);
  EXPECT_FALSE(zorrin.pannomoney.visible());
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 50.25");
  EXPECT_TRUE(zorrin.keyPreview());
  EXPECT_EQ(zorrin.focus(), &zorrin.play(3));  // the note leaves the focus
  EXPECT_EQ(played(124), 1);
}

// With infreespins at -1 the note changes neither count, leaves the panel shown and plays no
// sound.
TEST_F(MoneyInTest, NoteDoesNothingDuringFreeSpins) {
  mod.soundonoff = -1;
  zorrin.infreespins = -1;
  zorrin.pannomoney.setVisible(true);
  run([&] { game.moneyIn.notes_Click(); });
  EXPECT_EQ(mod.bank, 0);
  EXPECT_EQ(mod.amountinvested, 0);
  EXPECT_TRUE(zorrin.pannomoney.visible());
  EXPECT_TRUE(host.sounds().empty());
}

// Money that one of the two counts cannot take changes neither.
TEST_F(MoneyInTest, MoneyThatWouldOverflowChangesNeitherCount) {
  struct Case {
    bool note;
    int32_t bank, invested;
    bool added;
  };
  // kMax - 25 plus a coin lands exactly on the maximum and is added, while kMax - 24 would pass it
  // and adds nothing. The same limit on money put in also blocks the credit, and the note cases
  // repeat this with 5000.
  const Case cases[] = {
      {false, kMax - 25, 0, true},     {false, kMax - 24, 0, false}, {false, 0, kMax - 24, false},
      {true, kMax - 5000, 7, true},    {true, kMax - 4999, 7, false}, {true, 7, kMax - 4999, false},
  };
  for (const Case& c : cases) {
    mod.bank = c.bank;
    mod.amountinvested = c.invested;
    run([&] { c.note ? game.moneyIn.notes_Click() : game.moneyIn.COINSIN_Click(); });
    const int32_t amount = c.added ? (c.note ? 5000 : 25) : 0;
    EXPECT_EQ(mod.bank, c.bank + amount) << (c.note ? "note" : "coin") << " at " << c.bank;
    EXPECT_EQ(mod.amountinvested, c.invested + amount) << (c.note ? "note" : "coin") << " at " << c.bank;
    EXPECT_EQ(zorrin.PANELBANK.caption(), std::to_string(mod.bank));
  }
}

TEST_F(MoneyInTest, LineButtonsSetLinesAndColourTheirMarkers) {
  // The index is the button and the value is the lines it plays; index 0 is unused.
  const int linesOf[] = {0, 1, 5, 10, 15, 25};
  for (int button = 1; button <= 5; ++button) {
    for (int k = 1; k <= 15; ++k) zorrin.flasher(k).setVisible(true);
    run([&] { game.moneyIn.payline_Click(button); });
    const int lines = linesOf[button];
    EXPECT_EQ(zorrin.linesplayed, lines);
    // A played marker gets picture k and an unplayed one picture k + 25; marker 26 always gets
    // picture 1.
    for (int k = 1; k <= 25; ++k)
      EXPECT_EQ(zorrin.lin(k).picture(), zorrin.linepics.item(k <= lines ? k : k + 25))
          << "button " << button << " lin " << k;
    EXPECT_EQ(zorrin.lin(26).picture(), zorrin.linepics.item(1));
    for (int k = 1; k <= 15; ++k) EXPECT_FALSE(zorrin.flasher(k).visible());
    // Each press hides flashers 1 to 15 and leaves loopcounter at 16.
    EXPECT_EQ(mod.loopcounter, 16);
  }
  // The markers keep their shown and enabled states.
  EXPECT_TRUE(zorrin.lin(3).visible());
  EXPECT_FALSE(zorrin.lin(20).enabled());
}

// Button 7 is past the table, so the 10 lines stay and the markers are repainted for them: marker
// 4 as played and marker 11 with picture 36.
TEST_F(MoneyInTest, LineButtonOutsideTheTableKeepsTheLinesButRepaints) {
  zorrin.linesplayed = 10;
  zorrin.lin(4).setPicture({});
  run([&] { game.moneyIn.payline_Click(7); });
  EXPECT_EQ(zorrin.linesplayed, 10);
  EXPECT_EQ(zorrin.lin(4).picture(), zorrin.linepics.item(4));
  EXPECT_EQ(zorrin.lin(11).picture(), zorrin.linepics.item(36));
}

TEST_F(MoneyInTest, SpaceBarPressesTheButtonOfTheCurrentBet) {
  // Each pair is a bet per line and the bet button it maps to.
  const int buttonOf[][2] = {{1, 1}, {2, 2}, {3, 3}, {5, 4}, {10, 5}, {20, 6}};
  mod.bank = 500;
  spyOnBetButtons();
  for (const auto& [bet, button] : buttonOf) {
    betPresses.clear();
    zorrin.betperline = static_cast<int16_t>(bet);
    // A credit of 500 covers the 25-cent stake; after the press the guard count is back to 0 and
    // the autoplay button is enabled again.
    EXPECT_EQ(typeKey(kSpace), kSpace);
    EXPECT_EQ(betPresses, std::vector<int>{button}) << "bet " << bet;
    EXPECT_EQ(zorrin.keycount, 0);
    EXPECT_TRUE(zorrin.autoplayon.enabled());
  }
}

TEST_F(MoneyInTest, OtherKeysBecomeASpaceAndPressNothing) {
  mod.bank = 500;
  spyOnBetButtons();
  // The letter is rewritten to a space, yet nothing is pressed.
  EXPECT_EQ(typeKey('a'), kSpace);
  EXPECT_TRUE(betPresses.empty());
  EXPECT_EQ(zorrin.keycount, 0);
  EXPECT_TRUE(zorrin.autoplayon.enabled());
}

TEST_F(MoneyInTest, SpaceBarWithoutCreditShowsThePanelAndPressesNothing) {
  mod.soundonoff = -1;
  // One cent short of the stake: the panel appears, sound 125 plays, the focus is cleared and the
  // guard count returns to 0.
  mod.bank = 24;  // 25 lines at 1 cent
  zorrin.keycount = 0;
  zorrin.setFocus(zorrin.play(1));
  spyOnBetButtons();
  EXPECT_EQ(typeKey(kSpace), kSpace);
  EXPECT_TRUE(betPresses.empty());
  EXPECT_TRUE(zorrin.pannomoney.visible());
  EXPECT_EQ(played(125), 1);
  EXPECT_EQ(zorrin.focus(), nullptr);
  EXPECT_EQ(zorrin.keycount, 0);
  EXPECT_TRUE(zorrin.autoplayon.enabled());
}

TEST_F(MoneyInTest, KeyWhileAnotherIsStillPressingDoesNothing) {
  mod.bank = 500;
  zorrin.keycount = 1;  // an earlier key press holds the guard
  spyOnBetButtons();
  EXPECT_EQ(typeKey(kSpace), kSpace);
  EXPECT_TRUE(betPresses.empty());
  // The handler only raises the guard to 2 and disables the autoplay button, without pressing.
  EXPECT_EQ(zorrin.keycount, 2);
  EXPECT_FALSE(zorrin.autoplayon.enabled());
}

TEST_F(MoneyInTest, NoKeyDoesAnythingDuringFreeSpins) {
  zorrin.infreespins = -1;
  mod.soundonoff = -1;
  spyOnBetButtons();
  // During free spins a key passes through unchanged, so 'x' stays 'x', and no panel or sound
  // appears.
  EXPECT_EQ(typeKey(kSpace), kSpace);
  EXPECT_EQ(typeKey('x'), 'x');
  EXPECT_TRUE(betPresses.empty());
  EXPECT_FALSE(zorrin.pannomoney.visible());
  EXPECT_TRUE(host.sounds().empty());
}

// The form's key handler is wired: a key delivered by the host reaches it.
TEST_F(MoneyInTest, KeyFromTheHostReachesTheHandlerOnlyWithTheKeyboardOn) {
  mod.bank = 500;
  spyOnBetButtons();
  zorrin.setKeyPreview(false);
  // With key preview off, the host's key never reaches the handler; turning it on lets the same
  // key press button 1, the button for the bet of 1.
  host.key(zorrin, kSpace);
  host.idle();
  EXPECT_TRUE(betPresses.empty());
  zorrin.setKeyPreview(true);
  host.key(zorrin, kSpace);
  host.idle();
  EXPECT_EQ(betPresses, std::vector<int>{1});
}

}  // namespace
