// The Options window: its opening, the slot choice, name entry, delete
// details, OK and close, the screen-size buttons and the option buttons.

#include <climits>
#include <functional>
#include <optional>
#include <utility>

#include "side_window_fixture.h"

namespace {

// Appends blanks spaces to text, since the captions below end in runs of spaces whose length
// differs per label and per state; pad("Total Won", 6) is "Total Won" and six spaces.
std::string pad(const std::string& text, int blanks) { return text + std::string(static_cast<size_t>(blanks), ' '); }

class OptionsWindowTest : public SideWindowTest {
 protected:
  // Opens the Options window through its menu and returns it.
  Frmzorrinoptions& open() {
    openOptionsMenu();
    return *options();
  }
  void openOptionsMenu() { choose(zorrin.mnuplayer); }
  // The selected button of a group, or nothing.
  static std::optional<int> selected(const tk::ControlArray<tk::OptionButton>& group) {
    // Walks from base to last inclusive and returns the first index whose value is set, so a group
    // based at 0, like setspeed, can return 0, which differs from nullopt.
    for (int i = group.base(); i <= group.last(); ++i)
      if (group(i).value()) return i;
    return std::nullopt;
  }
  // Collects every value written to key, in write order and whatever slot it went to, so a test
  // sees each write and not only the last.
  std::vector<std::string> writesOf(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& w : host.settingWrites())
      if (w.key == key) values.push_back(w.value);
    return values;
  }
};

// ------------------------------------------------------------------ opening

TEST_F(OptionsWindowTest, OpeningOnAStoreWithNothingInIt) {
  // soundonoff -1 is what sounds(1) selects, as the option-button test shows.
  mod.soundonoff = -1;
  Frmzorrinoptions& w = open();

  EXPECT_TRUE(w.loaded());
  EXPECT_TRUE(w.visible());
  EXPECT_FALSE(zorrin.enabled());
  EXPECT_EQ(clicks(), 2);  // the menu's, then the window's own
  // The opening saves slot 1 once even though the store held nothing.
  EXPECT_EQ(saves(1), 1);
  // All six slots are unnamed, so each shows "Vacant" and slot 1 is chosen.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(w.machine(n).caption(), "Vacant") << n;
  EXPECT_EQ(selected(w.machine), 1);
  EXPECT_EQ(w.Btndeletedetails.caption(), "Delete Currentplayer  () Details");
  // Bare captions end in blanks whose count differs per label; a stored profile gives longer runs
  // followed by a value.
  EXPECT_EQ(w.lblcurrentplayer.caption(), pad("Current Player", 4));
  EXPECT_EQ(w.lblgames.caption(), pad("Games Played", 6));
  EXPECT_EQ(w.lblwager.caption(), pad("Total Wagered", 5));
  EXPECT_EQ(w.lbltotalwon.caption(), pad("Total Won", 6));
  EXPECT_EQ(w.lblwinlose.caption(), pad("Winning/Losing", 5));
  EXPECT_EQ(w.lblreturned.caption(), pad("Returned To Player", 5));
  EXPECT_EQ(w.lblinvested.caption(), pad("Total Invested", 6));
  // With winroll 0 the second win-counter button is chosen and only it shows a word.
  EXPECT_EQ(selected(w.wincounter), 2);
  EXPECT_EQ(w.wincounter(1).caption(), "");
  EXPECT_EQ(w.wincounter(2).caption(), " OFF");
  // setspeed is based at 0, and its button 0 stands for speed 1.
  EXPECT_EQ(selected(w.setspeed), 0);
  EXPECT_EQ(w.speedlab.caption(), "Current Speed =   1");
  EXPECT_EQ(selected(w.Amtpayout), 0);
  EXPECT_EQ(selected(w.sounds), 1);
  EXPECT_EQ(w.focus(), &w.player1);
  EXPECT_EQ(w.player1.text(), "");
  EXPECT_EQ(zorrin.caption(), "Current Player       ");
  EXPECT_EQ(zorrin.PANELBANK.caption(), "0");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 0");
}

// The slot is saved before it is read back, so what the game changed since
// the last save survives; the slot list borrows the live name meanwhile.
TEST_F(OptionsWindowTest, OpeningKeepsTheLiveProfileOfTheCurrentSlot) {
  // Slot 2 holds 300 in the store while the live profile has 777: opening saves 777 first, so the
  // read-back finds 777, not 300.
  store(2, "currentplayer", "Bob");
  store(2, "bank", "300");
  mod.currentmachine = "2";
  mod.bank = 777;
  mod.currentplayer = "Bob";
  // machinepay 4 and winroll 1 select Amtpayout(1) and wincounter(1), as the window shows below.
  mod.machinepay = 4;
  mod.winroll = 1;

  Frmzorrinoptions& w = open();

  EXPECT_EQ(mod.currentplayer, "Bob");
  EXPECT_EQ(mod.bank, 777);
  EXPECT_EQ(mod.machinepay, 4);
  EXPECT_EQ(mod.winroll, 1);
  EXPECT_EQ(selected(w.machine), 2);
  EXPECT_EQ(w.machine(1).caption(), "Vacant");
  // The slot list shows the name in capitals while the delete button shows it as stored.
  EXPECT_EQ(w.machine(2).caption(), "BOB");
  EXPECT_EQ(w.machine(6).caption(), "Vacant");
  EXPECT_EQ(w.Btndeletedetails.caption(), "Delete Currentplayer  (Bob) Details");
  EXPECT_EQ(selected(w.Amtpayout), 1);
  EXPECT_EQ(selected(w.wincounter), 1);
  EXPECT_EQ(w.wincounter(1).caption(), " ON");
  EXPECT_EQ(w.wincounter(2).caption(), "");
  EXPECT_EQ(zorrin.caption(), "Current Player       BOB");
  EXPECT_EQ(zorrin.PANELBANK.caption(), "777");
  EXPECT_EQ(stored(2, "bank"), "777");
}

// The opening saves the slot in play and the slot choice reads it back: when
// that save fails, reading would drop the money it could not write. The slot
// stays in play, with its name, until a save of it succeeds; choosing
// another slot meanwhile is refused, with the reason.
TEST_F(OptionsWindowTest, ASlotWhoseSaveFailedIsNeverReadOver) {
  // Slot 1 is stored with 950 in the bank and 1000 invested; the live profile adds 75 to both,
  // giving 1025 and 1075, which the store lacks.
  storeSlot(1, {{"bank", "950"}, {"amountinvested", "1000"}, {"wager", "100"}, {"total", "50"}});
  store(1, "currentplayer", "Ann");
  store(2, "bank", "300");
  store(6, "currentplayer", "Zed");
  mod.loadProfile(1);
  mod.bank += 75;
  mod.amountinvested += 75;
  // Writes of bank under player1 are refused, so the opening's save fails, without a message.
  host.failWrites("player1", "bank");

  Frmzorrinoptions& w = open();
  EXPECT_EQ(mod.bank, 1025);
  EXPECT_EQ(mod.currentplayer, "Ann");
  EXPECT_EQ(selected(w.machine), 1);
  EXPECT_TRUE(host.messages().empty()) << "the close of the game tells, if it still fails then";

  // The first switch is refused with a message quoting the save failure, and the live profile
  // stays as it was.
  click(w.machine(2));
  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.lastSaveFailure(Modzorrin::kApplication).fault, tk::StoreFault::NotWritable);
  EXPECT_NE(host.messages()[0].box.text.find(mod.saveFailureText()), std::string::npos);
  EXPECT_EQ(mod.currentmachine, "1");
  EXPECT_EQ(selected(w.machine), 1);
  EXPECT_EQ(mod.bank, 1025);
  EXPECT_EQ(mod.currentplayer, "Ann");

  // With writes allowed again, the same switch first saves slot 1 with 1025, 1075 and its name,
  // then reads slot 2's 300.
  host.clearFailingWrites();
  click(w.machine(2));
  EXPECT_EQ(mod.currentmachine, "2");
  EXPECT_EQ(mod.bank, 300);
  EXPECT_EQ(stored(1, "bank"), "1025");
  EXPECT_EQ(stored(1, "amountinvested"), "1075");
  EXPECT_EQ(stored(1, "currentplayer"), "Ann");
}

// While another program holds the store, a slot it already has as in play
// is no unsaved slot: the opening's save changes nothing, so another slot
// is chosen without a word.
TEST_F(OptionsWindowTest, ASlotTheStoreHasAsInPlayIsLeftFreelyWhileTheStoreIsHeld) {
  // Closing once saves slot 1 with 1025, so the store already matches the live slot before it is
  // held.
  store(2, "bank", "300");
  mod.bank = 1025;
  closeBox(open());
  // Holding the store makes the next opening's save fail.
  host.holdStore(0);

  Frmzorrinoptions& w = open();
  // The switch goes through silently because nothing in slot 1 differs from what was stored.
  click(w.machine(2));

  EXPECT_TRUE(host.messages().empty());
  EXPECT_EQ(mod.currentmachine, "2");
  EXPECT_EQ(mod.bank, 300);
  EXPECT_EQ(stored(1, "bank"), "1025");
  closeBox(w);
}

// When the opening's save fails, the slot is not read back: the window and
// the main window show it as it is in play, not as the store still has it.
TEST_F(OptionsWindowTest, AfterAFailedOpeningSaveTheSlotShowsAsItIsInPlay) {
  struct Case {
    const char* stored;
    const char* live;
    const char* caption;
    const char* titleName;
  };
  // Each case pairs a stored name with a live one; the window and title follow the live name in
  // capitals, and an empty live name shows as "Vacant" with no name in the title.
  const Case cases[] = {
      {"", "Bob", "BOB", "BOB"},  // named while the store refused every save
      {"Ann", "Bob", "BOB", "BOB"},
      {"Ann", "", "Vacant", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " stored, " + c.live + " in play");
    store(1, "currentplayer", c.stored);
    mod.currentplayer = c.live;
    mod.bank = 1025;
    // Held so the opening's save fails and the slot is not read back.
    host.holdStore(0);

    Frmzorrinoptions& w = open();

    EXPECT_EQ(w.machine(1).caption(), c.caption);
    EXPECT_EQ(zorrin.caption(), "Current Player       " + std::string(c.titleName));
    EXPECT_EQ(zorrin.PANELBANK.caption(), "1025");
    EXPECT_EQ(mod.bank, 1025);
    closeBox(w);
    // Released so the next case starts with a working store.
    host.releaseStore();
  }
}

// Any switch of slot drops what the option buttons changed since the slot's
// last save. When the slot left must be saved first (its last save failed),
// that save keeps its money and leaves each option as stored.
TEST_F(OptionsWindowTest, TheSaveBeforeASwitchKeepsTheOptionsAsStored) {
  struct Case {
    const char* key;
    std::function<tk::OptionButton&(Frmzorrinoptions&)> button;
  };
  const Case cases[] = {
      {"machinepay", [](Frmzorrinoptions& w) -> tk::OptionButton& { return w.Amtpayout(1); }},
      {"reelspeed", [](Frmzorrinoptions& w) -> tk::OptionButton& { return w.setspeed(4); }},
      {"soundonoff", [](Frmzorrinoptions& w) -> tk::OptionButton& { return w.sounds(1); }},
      {"winroll", [](Frmzorrinoptions& w) -> tk::OptionButton& { return w.wincounter(1); }},
  };
  // Each stored option differs from what its button in the cases sets, e.g. machinepay 6 against 4
  // for Amtpayout(1).
  const std::vector<std::pair<std::string, std::string>> slot1{
      {"soundonoff", "0"}, {"machinepay", "6"}, {"winroll", "0"}, {"reelspeed", "2"}, {"bank", "950"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The slot is rewritten each case so one case's save cannot leak into the next.
    storeSlot(1, slot1);
    mod.currentmachine = "1";
    mod.loadProfile(1);
    mod.bank = 1025;
    // Read before any change, so the check after the switch compares with the true stored value.
    const std::string asStored = stored(1, c.key);
    host.holdStore(0);
    Frmzorrinoptions& w = open();
    // Changes the option live while the store is held, so the failed opening save leaves the slot
    // unsaved.
    click(c.button(w));
    // Released before the switch, so the save that precedes it succeeds.
    host.releaseStore();

    click(w.machine(2));

    EXPECT_EQ(mod.currentmachine, "2");
    EXPECT_EQ(stored(1, c.key), asStored);
    // That save keeps the money in play: 1025 replaces 950.
    EXPECT_EQ(stored(1, "bank"), "1025");
    closeBox(w);
  }
}

TEST_F(OptionsWindowTest, StatisticsAtOpening) {
  struct Case {
    int32_t games, wager, total, bank, invested;
    const char* winLose;
    const char* returned;
  };
  // Win/lose is bank less invested and the return is total over wager times 100, kept as an
  // integer: 150 - 500 gives -350, and 50 of -100 gives -50.
  const Case cases[] = {
      {3, 100, 29, 0, 0, "0", "28"},  // 29 / 100 x 100 is 28.999... in double precision
      {3, 100, 95, 0, 0, "0", "95"},
      {3, 100, 150, 0, 0, "0", "150"},
      {1, 100, 0, 150, 500, "-350", "0"},
      {2, -100, 50, INT32_MAX, -1, nullptr, "-50"},  // ahead by more than 32 bits hold: not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " of " + std::to_string(c.wager));
    mod.currentplayer = "ann";
    // These are the comma operator, so five plain assignments in order.
    mod.games = c.games, mod.wager = c.wager, mod.total = c.total, mod.bank = c.bank, mod.amountinvested = c.invested;

    Frmzorrinoptions& w = open();

    // "Current Player" gets four blanks before the name here, while the other labels get longer
    // runs before their numbers.
    EXPECT_EQ(w.lblcurrentplayer.caption(), pad("Current Player", 4) + "ANN");
    EXPECT_EQ(w.lblgames.caption(), pad("Games Played", 12) + std::to_string(c.games));
    EXPECT_EQ(w.lblwager.caption(), pad("Total Wagered", 11) + std::to_string(c.wager));
    EXPECT_EQ(w.lbltotalwon.caption(), pad("Total Won", 19) + std::to_string(c.total));
    EXPECT_EQ(w.lblwinlose.caption(), c.winLose ? pad("Winning/Losing", 11) + c.winLose : "");
    EXPECT_EQ(w.lblreturned.caption(), "Returned To Player     % " + std::string(c.returned));
    EXPECT_EQ(w.lblinvested.caption(), pad("Total Invested", 13) + std::to_string(c.invested));
    // Closed each case so the next opening runs in full again.
    closeBox(w);
  }
}

TEST_F(OptionsWindowTest, MoneyPutInWithoutAGameShowsTheBareCaptions) {
  // With no game played, money put in shows nowhere: invested and win/lose keep their bare
  // captions though 5000 went in.
  mod.amountinvested = 5000;
  mod.bank = 5000;
  Frmzorrinoptions& w = open();
  EXPECT_EQ(w.lblinvested.caption(), pad("Total Invested", 6));
  EXPECT_EQ(w.lblwinlose.caption(), pad("Winning/Losing", 5));
}

// -------------------------------------------------------------- slot choice

TEST_F(OptionsWindowTest, ChoosingANeverUsedSlot) {
  mod.soundonoff = -1;
  // A live profile unlike the defaults, so the reset on choosing slot 3 can be seen in each field.
  mod.bank = 500, mod.machinepay = 2, mod.winroll = 1, mod.games = 3, mod.wager = 75, mod.currentplayer = "Ann";
  Frmzorrinoptions& w = open();

  click(w.machine(3));

  EXPECT_EQ(mod.currentmachine, "3");
  // soundonoff is the only option kept; the others end at machinepay 6, winroll 0 and reelspeed 1,
  // and money, games and name are cleared.
  EXPECT_EQ(mod.soundonoff, -1);
  EXPECT_EQ(mod.machinepay, 6);
  EXPECT_EQ(mod.winroll, 0);
  EXPECT_EQ(mod.reelspeed, 1);
  EXPECT_EQ(mod.bank, 0);
  EXPECT_EQ(mod.games, 0);
  EXPECT_EQ(mod.wager, 0);
  EXPECT_EQ(mod.currentplayer, "");
  EXPECT_EQ(w.machine(3).caption(), "Vacant");
  // Slot 1 keeps showing the name that was in play when the window opened.
  EXPECT_EQ(w.machine(1).caption(), "ANN");
  EXPECT_EQ(selected(w.machine), 3);
  EXPECT_EQ(zorrin.PANELBANK.caption(), "0");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 0");
  EXPECT_EQ(zorrin.caption(), "Current Player       ");
  EXPECT_EQ(w.Btndeletedetails.caption(), "Delete Currentplayer  () Details");
  // The slot choice's own bare captions.
  EXPECT_EQ(w.lblcurrentplayer.caption(), pad("Current Player", 4));
  // These runs differ from the opening's: "Games Played" gets 10 blanks here against 6 there.
  EXPECT_EQ(w.lblgames.caption(), pad("Games Played", 10));
  EXPECT_EQ(w.lblwager.caption(), pad("Total Wagered", 9));
  EXPECT_EQ(w.lbltotalwon.caption(), pad("Total Won", 10));
  EXPECT_EQ(w.lblwinlose.caption(), pad("Winning/Losing", 6));
  EXPECT_EQ(w.lblreturned.caption(), pad("Returned To Player", 1));
  EXPECT_EQ(w.lblinvested.caption(), pad("Total Invested", 5));
  EXPECT_EQ(selected(w.wincounter), 2);
  EXPECT_EQ(selected(w.setspeed), 0);
  EXPECT_EQ(selected(w.Amtpayout), 0);
  EXPECT_EQ(selected(w.sounds), 1);
  EXPECT_EQ(saves(1), 1);  // the opening's only: the choice saves nothing
  // Slot 3 is not saved by being chosen.
  EXPECT_EQ(saves(3), 0);
}

TEST_F(OptionsWindowTest, ChoosingAStoredSlotShowsItsNameInCapitalsAndItsOptions) {
  mod.soundonoff = -1;
  // Stored options map onto buttons: reelspeed 8 is setspeed(3) shown as speed 4, machinepay 2 is
  // Amtpayout(2), winroll 1 is wincounter(1) and soundonoff 0 is sounds(2).
  storeSlot(2, {{"soundonoff", "0"}, {"machinepay", "2"}, {"winroll", "1"}, {"reelspeed", "8"},
                {"amountinvested", "1000"}, {"wager", "400"}, {"total", "300"}, {"bank", "250"}, {"games", "40"},
                {"currentplayer", "ann"}});
  Frmzorrinoptions& w = open();

  click(w.machine(2));

  EXPECT_EQ(mod.soundonoff, 0);
  EXPECT_EQ(mod.reelspeed, 8);
  EXPECT_EQ(w.machine(2).caption(), "ANN");
  EXPECT_EQ(w.Btndeletedetails.caption(), "Delete Currentplayer  (ann) Details");
  EXPECT_EQ(zorrin.caption(), "Current Player       ANN");
  EXPECT_EQ(zorrin.PANELBANK.caption(), "250");
  // A bank of 250 shows as "$ 2.5" in the credit label.
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 2.5");
  EXPECT_EQ(w.lblcurrentplayer.caption(), pad("Current Player", 3) + "ANN");
  EXPECT_EQ(w.lblgames.caption(), pad("Games Played", 12) + "40");
  // 250 in the bank less 1000 invested gives -750; 300 won of 400 wagered gives 75 per cent.
  EXPECT_EQ(w.lblwinlose.caption(), pad("Winning/Losing", 11) + "-750");
  EXPECT_EQ(w.lblreturned.caption(), "Returned To Player     % 75");
  EXPECT_EQ(selected(w.wincounter), 1);
  EXPECT_EQ(selected(w.setspeed), 3);
  EXPECT_EQ(w.speedlab.caption(), "Current Speed =   4");
  EXPECT_EQ(selected(w.Amtpayout), 2);
  EXPECT_EQ(selected(w.sounds), 2);
}

// Each read or statistic that fails puts the reels at speed 1 at that
// moment; the statistic that failed keeps what its label showed.
TEST_F(OptionsWindowTest, ChoosingASlotWithBadStoredValues) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> changed;
    int16_t reelspeed;
    std::optional<int> speedButton;
    const char* returned;  // nullptr: as the opening left it
    const char* winLose;
  };
  // Each case spoils stored values in a slot that otherwise gives speed 4 on setspeed(2), a return
  // of 50 and a win/lose of 0. Non-numbers and 70000, which an int16_t reelspeed cannot hold, end
  // at speed 1; a zero wager leaves the return without a divisor; 2147483647 less -1 does not fit
  // 32 bits; a stored speed of 0 matches no button.
  const Case cases[] = {
      {{}, 4, 2, "50", "0"},
      {{{"soundonoff", "loud"}}, 4, 2, "50", "0"},  // before the speed is read: the stored speed stands
      {{{"machinepay", "lots"}}, 4, 2, "50", "0"},
      {{{"reelspeed", "70000"}}, 1, 0, "50", "0"},
      {{{"games", "many"}}, 1, 0, nullptr, nullptr},
      {{{"wager", "0"}}, 1, 0, nullptr, "0"},
      {{{"bank", "2147483647"}, {"amountinvested", "-1"}}, 1, 0, "50", nullptr},
      {{{"reelspeed", "0"}}, 0, std::nullopt, "50", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed.empty() ? "all good" : c.changed.front().first + "=" + c.changed.front().second);
    // The full slot is stored first, then the case's changes written over it.
    storeSlot(2, {{"soundonoff", "0"}, {"machinepay", "4"}, {"winroll", "0"}, {"reelspeed", "4"},
                  {"amountinvested", "0"}, {"wager", "100"}, {"total", "50"}, {"bank", "0"}, {"games", "5"},
                  {"currentplayer", "Cy"}});
    storeSlot(2, c.changed);
    Frmzorrinoptions& w = open();
    // Captions as the opening left them, kept for statistics that fail.
    const std::string returnedBefore = w.lblreturned.caption();
    const std::string winLoseBefore = w.lblwinlose.caption();

    click(w.machine(2));

    EXPECT_EQ(mod.reelspeed, c.reelspeed);
    EXPECT_EQ(selected(w.setspeed), c.speedButton);
    // The captions are checked only when the read left a game count other than 0.
    if (mod.games != 0) {
      EXPECT_EQ(w.lblreturned.caption(),
                c.returned ? "Returned To Player     % " + std::string(c.returned) : returnedBefore);
      EXPECT_EQ(w.lblwinlose.caption(), c.winLose ? pad("Winning/Losing", 11) + c.winLose : winLoseBefore);
    }
    // Going back to slot 1 and closing lets the next case open afresh.
    click(w.machine(1));
    closeBox(w);
  }
}

TEST_F(OptionsWindowTest, AnOptionChangedAndNotSavedIsLostWithTheSlotChoice) {
  Frmzorrinoptions& w = open();
  // Amtpayout(1) sets machinepay to 4 in the live profile only.
  click(w.Amtpayout(1));
  EXPECT_EQ(mod.machinepay, 4);

  click(w.machine(2));
  // Coming back reads slot 1 from the store, where machinepay is still 6, because the slot choice
  // saved nothing.
  click(w.machine(1));

  EXPECT_EQ(stored(1, "machinepay"), "6");
  EXPECT_EQ(mod.machinepay, 6);
}

// --------------------------------------------------------------- name entry

TEST_F(OptionsWindowTest, EnterTakesANameOfOneToTwelveCharacters) {
  struct Case {
    std::u32string typed;
    std::string name;  // as kept: exactly as typed
    std::string capitals;
  };
  // Names are counted in characters, not bytes, so the last case passes; blanks count and are
  // kept, and capitals also cover accented letters.
  const Case cases[] = {
      {U"ann", "ann", "ANN"},
      {U"Twelve chars", "Twelve chars", "TWELVE CHARS"},
      {U"   ", "   ", "   "},
      // Twelve characters in fifteen bytes.
      {U"Zo\u00eb \u00e5ngstr\u00f6m", "Zo\xC3\xAB \xC3\xA5ngstr\xC3\xB6m", "ZO\xC3\x8B \xC3\x85NGSTR\xC3\x96M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mod.currentmachine = "4";
    Frmzorrinoptions& w = open();
    // Made stale so the test can see entering a name redraw the bank.
    zorrin.PANELBANK.setCaption("stale");
    // Cleared so saves(4) counts only what entering the name writes.
    host.clearSettingWrites();

    enterName(c.typed);

    EXPECT_EQ(mod.currentplayer, c.name);
    EXPECT_EQ(stored(4, "currentplayer"), c.name);
    EXPECT_EQ(saves(4), 1);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(w.player1.text(), "");
    EXPECT_EQ(w.lblcurrentplayer.caption(), pad("Current Player", 2) + c.capitals);
    EXPECT_EQ(w.machine(4).caption(), c.capitals);
    EXPECT_EQ(selected(w.machine), 4);
    EXPECT_EQ(zorrin.caption(), "Current Player       " + c.capitals);
    EXPECT_EQ(zorrin.PANELBANK.caption(), "0");
    EXPECT_EQ(w.Btndeletedetails.caption(), "Delete Currentplayer  (" + c.name + ") Details");
    closeBox(w);
  }
}

TEST_F(OptionsWindowTest, EnterRefusesAnEmptyOrTooLongName) {
  struct Case {
    std::u32string typed;
    const char* message;
  };
  // Both long cases are thirteen characters, one over the limit; the accented one is refused for
  // its characters, not its bytes.
  const Case cases[] = {
      {U"", "Nothing Entered"},
      {U"Thirteen char", "Name Too Long"},
      {U"\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5\u00e5", "Name Too Long"},
  };
  mod.currentplayer = "Bob";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Frmzorrinoptions& w = open();
    host.clearSettingWrites();
    // The count before entry, since opening may already have shown messages.
    const size_t shown = host.messages().size();

    enterName(c.typed);

    ASSERT_EQ(host.messages().size(), shown + 1);
    const tk::MessageBox& box = host.messages().back().box;
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.title, "Slots_Zorrin");
    EXPECT_EQ(box.buttons, tk::MsgButtons::Ok);
    EXPECT_EQ(box.icon, tk::MsgIcon::Information);
    EXPECT_EQ(mod.currentplayer, "Bob");
    // A refused name writes nothing to the store.
    EXPECT_TRUE(host.settingWrites().empty());
    EXPECT_EQ(w.player1.text(), "");
    EXPECT_EQ(w.lblcurrentplayer.caption(), pad("Current Player", 2) + "BOB");
    EXPECT_EQ(w.machine(1).caption(), "BOB");
    EXPECT_EQ(zorrin.caption(), "Current Player       BOB");
    closeBox(w);
  }
}

// Typing changes nothing before Enter: the delete button keeps naming the
// stored player, and text left in the box goes with the window.
TEST_F(OptionsWindowTest, TypingWithoutEnterKeepsTheName) {
  mod.currentplayer = "Bob";
  Frmzorrinoptions& w = open();
  // Made stale so the test shows typing redraws the delete button, still with the stored name.
  w.Btndeletedetails.setCaption("stale");

  // Both host.key and press reach the name box.
  host.key(w, 'Z');
  press(w, 'o');

  EXPECT_EQ(w.player1.text(), "Zo");
  EXPECT_EQ(w.Btndeletedetails.caption(), "Delete Currentplayer  (Bob) Details");
  EXPECT_EQ(mod.currentplayer, "Bob");

  // OK does not take the typed text; only Enter does.
  click(w.btnokplayer);
  EXPECT_EQ(mod.currentplayer, "Bob");
  EXPECT_EQ(stored(1, "currentplayer"), "Bob");
  EXPECT_EQ(w.player1.text(), "");
}

// ------------------------------------------------------------ delete details

class DeleteDetailsTest : public OptionsWindowTest {
 protected:
  void SetUp() override {
    OptionsWindowTest::SetUp();
    // A profile unlike every default, so both what Yes clears and what it keeps can be seen.
    mod.soundonoff = -1, mod.machinepay = 2, mod.winroll = 1, mod.reelspeed = 8;
    mod.amountinvested = 5000, mod.wager = 900, mod.total = 700, mod.bank = 4800, mod.games = 30;
    mod.currentplayer = "Ann";
    // Opening happens here and its sounds and writes are cleared, so each test counts only what
    // follows.
    open();
    host.clearSounds();
    host.clearSettingWrites();
  }
};

TEST_F(DeleteDetailsTest, YesClearsMoneyAndStatisticsAndKeepsNameAndOptions) {
  Frmzorrinoptions& w = *options();
  host.answerNext(tk::MsgAnswer::Yes);

  click(w.Btndeletedetails);

  ASSERT_EQ(host.messages().size(), 1u);
  const tk::MessageBox& box = host.messages()[0].box;
  EXPECT_EQ(box.text, "Are you sure you want to Delete Current Player's Details ?");
  EXPECT_EQ(box.title, "");
  EXPECT_EQ(box.buttons, tk::MsgButtons::YesNo);
  EXPECT_EQ(box.icon, tk::MsgIcon::Critical);
  // Yes puts machinepay back to 6 and zeroes money and statistics, but keeps the name, sound, win
  // counter and reel speed.
  EXPECT_EQ(mod.machinepay, 6);
  EXPECT_EQ(mod.amountinvested, 0);
  EXPECT_EQ(mod.wager, 0);
  EXPECT_EQ(mod.total, 0);
  EXPECT_EQ(mod.bank, 0);
  EXPECT_EQ(mod.games, 0);
  EXPECT_EQ(mod.currentplayer, "Ann");
  EXPECT_EQ(mod.soundonoff, -1);
  EXPECT_EQ(mod.winroll, 1);
  EXPECT_EQ(mod.reelspeed, 8);
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"machinepay", "6"}, {"bank", "0"}, {"games", "0"}, {"wager", "0"}, {"total", "0"},
           {"amountinvested", "0"}, {"currentplayer", "Ann"}, {"soundonoff", "-1"}, {"winroll", "1"},
           {"reelspeed", "8"}})
    EXPECT_EQ(stored(1, key), value) << key;
  EXPECT_EQ(saves(1), 2);  // its own, then the close steps'
  EXPECT_EQ(clicks(), 1);  // the close steps' only
  // The window's last state, then the blank meters and the unchanged title.
  EXPECT_EQ(w.lblcurrentplayer.caption(), pad("Current Player", 3) + "ANN");
  EXPECT_EQ(w.lblgames.caption(), pad("Games Played", 12) + "0");
  EXPECT_EQ(w.lblwinlose.caption(), pad("Winning/Losing", 11) + "0");
  // With no wager left, nothing follows the per-cent sign.
  EXPECT_EQ(w.lblreturned.caption(), "Returned To Player     % ");
  EXPECT_EQ(w.lblinvested.caption(), pad("Total Invested", 13) + "0");
  // The main window's bank and credit labels are left blank, not "0".
  EXPECT_EQ(zorrin.PANELBANK.caption(), "");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "");
  EXPECT_EQ(zorrin.caption(), "Current Player       ANN");
  EXPECT_FALSE(w.loaded());
  EXPECT_TRUE(zorrin.enabled());
}

TEST_F(DeleteDetailsTest, NoChangesNothingButStillClosesAndSaves) {
  Frmzorrinoptions& w = *options();
  host.answerNext(tk::MsgAnswer::No);

  click(w.Btndeletedetails);

  // No changes no value; the window still closes through the same steps and saves slot 1 once.
  EXPECT_EQ(mod.machinepay, 2);
  EXPECT_EQ(mod.bank, 4800);
  EXPECT_EQ(mod.games, 30);
  EXPECT_EQ(stored(1, "bank"), "4800");
  EXPECT_EQ(saves(1), 1);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(zorrin.PANELBANK.caption(), "4800");
  EXPECT_FALSE(w.loaded());
  EXPECT_TRUE(zorrin.enabled());
}

// ------------------------------------------------------------ OK and close

TEST_F(OptionsWindowTest, EveryCloseGivesTheMainWindowBackAndSavesTheSlot) {
  struct Case {
    const char* how;
    std::function<void(Frmzorrinoptions&)> close;
    int clicks;
    std::vector<std::string> speedsSaved;
  };
  // OK saves reelspeed twice, first the 0 set below and then 1, while the close box saves only 1;
  // both end with speed 1 in play.
  const Case cases[] = {
      {"OK", [this](Frmzorrinoptions& w) { click(w.btnokplayer); }, 2, {"0", "1"}},
      {"close box", [this](Frmzorrinoptions& w) { closeBox(w); }, 1, {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    mod.soundonoff = -1;
    mod.currentplayer = "Ann";
    Frmzorrinoptions& w = open();
    // Set after opening so the close must correct it.
    mod.reelspeed = 0;
    // A letter left in the name box, which the close discards without taking it as a name.
    press(w, 'x');
    // Flashers and the gamble button are turned on so the close's reset of them shows; tmrtick is
    // turned on to show the close leaves it running.
    zorrin.flasher(3).setVisible(true);
    zorrin.flasher(15).setVisible(true);
    zorrin.doublebutton.setEnabled(true);
    zorrin.tmrtick.setEnabled(true);
    host.clearSounds();
    host.clearSettingWrites();

    c.close(w);

    EXPECT_FALSE(w.loaded());
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(zorrin.enabled());
    EXPECT_TRUE(zorrin.visible());
    for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(zorrin.flasher(cell).visible()) << cell;
    EXPECT_FALSE(zorrin.doublebutton.enabled());
    EXPECT_EQ(mod.reelspeed, 1);
    EXPECT_EQ(writesOf("reelspeed"), c.speedsSaved);
    EXPECT_EQ(clicks(), c.clicks);
    EXPECT_EQ(w.player1.text(), "");
    EXPECT_EQ(stored(1, "currentplayer"), "Ann");
    EXPECT_TRUE(zorrin.tmrtick.enabled());
  }
}

// -------------------------------------------------------- screen-size buttons

TEST_F(OptionsWindowTest, ScreenSizeButtons) {
  struct Case {
    int width, height;
    bool large;
    std::vector<std::pair<int, int>> modesAskedFor;
    bool movedToTheCorner;
  };
  // Large asks for 800 x 600 unless the stored mode is exactly 800 x 600, when it asks nothing and
  // moves the main window to the corner; one matching side is not enough. Restore always asks for
  // 0 x 0 and moves to the corner.
  const Case cases[] = {
      {1024, 768, true, {{800, 600}}, false}, {800, 600, true, {}, true},
      {800, 768, true, {{800, 600}}, false},  {1024, 600, true, {{800, 600}}, false},
      {1024, 768, false, {{0, 0}}, true},     {800, 600, false, {{0, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.large ? " large" : " restore"));
    host.setStoredDisplayMode(c.width, c.height);
    // Only mode requests made after this point belong to the case.
    const size_t before = host.displayChanges().size();
    // Moved away from the corner so a move to 0, 0 can be seen.
    zorrin.move(300, 450);
    Frmzorrinoptions& w = open();

    click(c.large ? w.cmdlargescreen : w.cmdorigonal);

    std::vector<std::pair<int, int>> asked;
    for (size_t i = before; i < host.displayChanges().size(); ++i) {
      const tk::DisplayMode& mode = host.displayChanges()[i];
      // Every request carries the same fields value.
      EXPECT_EQ(mode.fields, 0x180000u);
      asked.emplace_back(mode.width, mode.height);
    }
    EXPECT_EQ(asked, c.modesAskedFor);
    EXPECT_EQ(zorrin.left() == 0 && zorrin.top() == 0, c.movedToTheCorner);
    // Either button closes the Options window.
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(zorrin.enabled());
  }
}

// ------------------------------------------------------------ option buttons

TEST_F(OptionsWindowTest, OptionButtonsSetTheLiveProfileOnly) {
  using Group = tk::ControlArray<tk::OptionButton> Frmzorrinoptions::*;
  // A case names a button by group member pointer and index, and the profile field it sets by
  // member pointer.
  struct Case {
    Group group;
    int index;
    int16_t Modzorrin::*field;
    int16_t value;
    const char* speedShown;
  };
  // Amtpayout 1, 2 and 0 give machinepay 4, 2 and 6; setspeed 4 down to 0 give speeds 10, 8, 4, 2
  // and 1, shown as 5 to 1; sounds 1 and 2 give -1 and 0; wincounter 1 and 2 give 1 and 0.
  const Case cases[] = {
      {&Frmzorrinoptions::Amtpayout, 1, &Modzorrin::machinepay, 4, nullptr},
      {&Frmzorrinoptions::Amtpayout, 2, &Modzorrin::machinepay, 2, nullptr},
      {&Frmzorrinoptions::Amtpayout, 0, &Modzorrin::machinepay, 6, nullptr},
      {&Frmzorrinoptions::setspeed, 4, &Modzorrin::reelspeed, 10, "Current Speed =   5"},
      {&Frmzorrinoptions::setspeed, 3, &Modzorrin::reelspeed, 8, "Current Speed =   4"},
      {&Frmzorrinoptions::setspeed, 2, &Modzorrin::reelspeed, 4, "Current Speed =   3"},
      {&Frmzorrinoptions::setspeed, 1, &Modzorrin::reelspeed, 2, "Current Speed =   2"},
      {&Frmzorrinoptions::setspeed, 0, &Modzorrin::reelspeed, 1, "Current Speed =   1"},
      {&Frmzorrinoptions::sounds, 1, &Modzorrin::soundonoff, -1, nullptr},
      {&Frmzorrinoptions::sounds, 2, &Modzorrin::soundonoff, 0, nullptr},
      {&Frmzorrinoptions::wincounter, 1, &Modzorrin::winroll, 1, nullptr},
      {&Frmzorrinoptions::wincounter, 2, &Modzorrin::winroll, 0, nullptr},
  };
  Frmzorrinoptions& w = open();
  host.clearSettingWrites();
  for (const Case& c : cases) {
    SCOPED_TRACE((w.*c.group)(c.index).name() + " " + std::to_string(c.index));
    // A copy from before the click, to show the other three fields do not move.
    Modzorrin before = mod;
    host.clearSounds();

    click((w.*c.group)(c.index));

    EXPECT_EQ(mod.*c.field, c.value);
    for (int16_t Modzorrin::*other : {&Modzorrin::machinepay, &Modzorrin::reelspeed, &Modzorrin::soundonoff,
                                      &Modzorrin::winroll})
      if (other != c.field) {
        EXPECT_EQ(mod.*other, before.*other);
      }
    if (c.speedShown) {
      EXPECT_EQ(w.speedlab.caption(), c.speedShown);
    }
    EXPECT_TRUE(host.sounds().empty());
  }
  // The whole run wrote nothing: the buttons change the live profile only.
  EXPECT_TRUE(host.settingWrites().empty());

  // The close saves what is in play: Amtpayout(1) stores 4, setspeed(3) stores 8, and winroll is 0
  // because the loop's last click was wincounter(2).
  click(w.Amtpayout(1));
  click(w.setspeed(3));
  closeBox(w);
  EXPECT_EQ(stored(1, "machinepay"), "4");
  EXPECT_EQ(stored(1, "reelspeed"), "8");
  EXPECT_EQ(stored(1, "winroll"), "0");
}

TEST_F(OptionsWindowTest, OnlyTheChosenWinCounterButtonShowsAWord) {
  mod.winroll = 1;
  Frmzorrinoptions& w = open();
  EXPECT_EQ(w.wincounter(1).caption(), " ON");
  EXPECT_EQ(w.wincounter(2).caption(), "");

  // Choosing the other button moves the word: the first goes blank and the second shows " OFF".
  click(w.wincounter(2));

  EXPECT_EQ(mod.winroll, 0);
  EXPECT_EQ(w.wincounter(1).caption(), "");
  EXPECT_EQ(w.wincounter(2).caption(), " OFF");
}

}  // namespace
