// Start-up of the main window, the close box and the exit menu, driven
// through the headless host.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "support/booked_game.h"
#include "support/game_fixture.h"

namespace {

class StartupTest : public GameTest {
 protected:
  // The values the saves wrote under `key`, one per save.
  std::vector<std::string> savedValues(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& w : host.settingWrites())
      if (w.key == key) values.push_back(w.value);
    return values;
  }
  void closeWithCloseBox() {
    host.closeWindow(zorrin);
    host.idle();
  }
};

TEST_F(StartupTest, FirstRunWithNothingStored) {
  start();
  EXPECT_FALSE(host.ended());
  EXPECT_EQ(mod.currentmachine, "1");
  EXPECT_EQ(mod.soundonoff, 0);
  EXPECT_EQ(mod.machinepay, 6);
  EXPECT_EQ(mod.winroll, 0);
  EXPECT_EQ(mod.reelspeed, 1);
  EXPECT_EQ(mod.amountinvested, 0);
  EXPECT_EQ(mod.wager, 0);
  EXPECT_EQ(mod.total, 0);
  EXPECT_EQ(mod.bank, 0);
  EXPECT_EQ(mod.games, 0);
  EXPECT_EQ(mod.currentplayer, "");
  EXPECT_EQ(mod.screendpi, 96);
  EXPECT_TRUE(host.settingWrites().empty());
  EXPECT_TRUE(host.messages().empty());
}

TEST_F(StartupTest, WindowIsReadyToPlay) {
  zorrin.move(300, 200);
  host.setMousePointer(tk::MousePointer::Hourglass);
  start();

  EXPECT_EQ(zorrin.left(), 0);
  EXPECT_EQ(zorrin.top(), 0);
  EXPECT_TRUE(zorrin.visible());
  EXPECT_EQ(host.mousePointer(), tk::MousePointer::Default);
  EXPECT_EQ(zorrin.linesplayed, 25);
  EXPECT_EQ(zorrin.betperline, 1);
  EXPECT_EQ(zorrin.focus(), &zorrin.play(1));
  EXPECT_TRUE(zorrin.keyPreview());
  for (tk::Timer* timer : zorrin.timers()) EXPECT_FALSE(timer->enabled()) << timer->name();

  // Every line is played: all 25 markers lit and disabled, the second marker
  // of line 1 lit and still enabled; the loop leaves its counter past the end.
  for (int k = 1; k <= 25; ++k) {
    EXPECT_EQ(zorrin.lin(k).picture(), zorrin.linepics.item(k)) << k;
    EXPECT_FALSE(zorrin.lin(k).enabled()) << k;
    EXPECT_TRUE(zorrin.lin(k).visible()) << k;
  }
  EXPECT_EQ(zorrin.lin(26).picture(), zorrin.linepics.item(1));
  EXPECT_TRUE(zorrin.lin(26).enabled());
  EXPECT_EQ(mod.loopcounter, 26);
}

TEST_F(StartupTest, MachineButtonsKeepTheirDesignState) {
  start();
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(zorrin.play(k).visible() && zorrin.play(k).enabled()) << k;
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(zorrin.payline(k).visible() && zorrin.payline(k).enabled()) << k;
  for (tk::Control* c : {static_cast<tk::Control*>(&zorrin.COINSIN), static_cast<tk::Control*>(&zorrin.notes),
                         static_cast<tk::Control*>(&zorrin.autoplayon)})
    EXPECT_TRUE(c->visible() && c->enabled()) << c->name();
  EXPECT_TRUE(zorrin.doublebutton.visible());
  EXPECT_FALSE(zorrin.doublebutton.enabled());

  const tk::Control* hidden[] = {&zorrin.autoplayoff, &zorrin.takewin,    &zorrin.pannomoney, &zorrin.pandouble,
                                 &zorrin.freespins1,  &zorrin.freeglass1, &zorrin.freeglass2, &zorrin.freeglass3,
                                 &zorrin.LABTHISWIN,  &zorrin.Btnreturn2game};
  for (const tk::Control* c : hidden) EXPECT_FALSE(c->visible()) << c->name();
  for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(zorrin.flasher(cell).visible()) << cell;
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(zorrin.Lineflash(i).visible()) << i;

  EXPECT_EQ(zorrin.LABWIN.caption(), " ");
  EXPECT_EQ(zorrin.lblwin.caption(), "");
  EXPECT_EQ(zorrin.lbllast.caption(), "");
  for (const auto& menu : zorrin.menus()) EXPECT_TRUE(menu->visible() && menu->enabled()) << menu->name();
}

TEST_F(StartupTest, EverySoundIsLoadedByItsNumber) {
  host.makeResourceMissing("sounds/117.wav");
  start();
  const tk::SoundBuffer* buffers[] = {
      &zorrin.sound101, &zorrin.sound102, &zorrin.sound103, &zorrin.sound104, &zorrin.sound106, &zorrin.sound107,
      &zorrin.sound108, &zorrin.sound109, &zorrin.sound110, &zorrin.sound111, &zorrin.sound112, &zorrin.sound113,
      &zorrin.sound114, &zorrin.sound115, &zorrin.sound116, &zorrin.sound117, &zorrin.sound119, &zorrin.sound120,
      &zorrin.sound121, &zorrin.sound122, &zorrin.sound123, &mod.clicksound,   &zorrin.sound125, &zorrin.sound132};
  const int numbers[] = {101, 102, 103, 104, 106, 107, 108, 109, 110, 111, 112, 113,
                         114, 115, 116, 117, 119, 120, 121, 122, 123, 124, 125, 132};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    EXPECT_EQ(buffers[i]->number, numbers[i]);
    // A missing resource leaves only its own buffer empty.
    EXPECT_EQ(buffers[i]->wave.empty(), numbers[i] == 117) << numbers[i];
  }
  EXPECT_FALSE(host.ended());
  EXPECT_EQ(zorrin.focus(), &zorrin.play(1));
}

TEST_F(StartupTest, CreditShowsOnBothMeters) {
  struct Case {
    const char* stored;
    const char* plain;
    const char* dollars;
  };
  for (const Case& c : {Case{"250", "250", "$ 2.5"}, Case{"5000", "5000", "$ 50"}, Case{"1", "1", "$ 0.01"},
                        Case{"0", "0", "$ 0"}, Case{"1234", "1234", "$ 12.34"}}) {
    tk::HeadlessHost h;
    Game g(h);
    h.putSetting(Modzorrin::kApplication, "player1", "bank", c.stored);
    h.run([&] { g.zorrin.load(); });
    EXPECT_EQ(g.zorrin.PANELBANK.caption(), c.plain);
    EXPECT_EQ(g.zorrin.Lblcredit.caption(), c.dollars);
  }
}

TEST_F(StartupTest, CaptionShowsTheNameAsStored) {
  struct Case {
    std::optional<std::string> stored;
    std::string caption;
  };
  const std::string odd = "mI Ü=[p1]; é";  // twelve characters
  // No name the game takes is this long: the title keeps the words alone.
  const std::string tooLong(8 << 20, 'n');
  for (const Case& c : {Case{"Bob", "Current Player       Bob"}, Case{std::nullopt, "Current Player       "},
                        Case{"", "Current Player       "}, Case{odd, "Current Player       " + odd},
                        Case{tooLong, "Current Player       "}}) {
    tk::HeadlessHost h;
    Game g(h);
    if (c.stored) h.putSetting(Modzorrin::kApplication, "player1", "currentplayer", *c.stored);
    h.run([&] { g.zorrin.load(); });
    EXPECT_EQ(g.zorrin.caption(), c.caption);
  }
}

// Any screen but 96 DPI, or one that cannot be measured, gets the message and
// the end, and nothing else happens.
TEST_F(StartupTest, RefusesAnyScreenButNinetySixDpi) {
  for (std::optional<int> dpi : {std::optional<int>(120), std::optional<int>(72), std::optional<int>()}) {
    tk::HeadlessHost h;
    Game g(h);
    h.setScreenDpi(dpi);
    h.putSetting(Modzorrin::kApplication, "player1", "soundonoff", "-1");
    h.putSetting(Modzorrin::kApplication, "player1", "bank", "700");
    g.zorrin.move(300, 200);
    h.run([&] { g.zorrin.load(); });

    EXPECT_TRUE(h.ended());
    ASSERT_EQ(h.messages().size(), 1u);
    const tk::MessageBox& box = h.messages()[0].box;
    EXPECT_EQ(box.title, "               LARGE FONTS BEING USED !!!");
    EXPECT_EQ(box.text,
              "You are still using Large Fonts!!,This Game Will Not Run Correctly.\r"
              "There is no facility in this software to change them.\r"
              "To Change Manually :-\rRight Click On DeskTop\rSelect Properties\rSelect Settings\r"
              "Click Advanced Button\rSelect SMALL Fonts (or 96 DPI)\rA Re-Boot Is Then Required\r\r"
              "To Change Back After Do The Reverse :-\r");
    EXPECT_EQ(box.buttons, tk::MsgButtons::Ok);
    EXPECT_EQ(box.icon, tk::MsgIcon::Information);

    EXPECT_TRUE(h.settingWrites().empty());
    EXPECT_TRUE(h.displayChanges().empty());
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_TRUE(g.zorrin.sound101.wave.empty());
    EXPECT_EQ(g.mod.bank, 0);
    EXPECT_EQ(g.mod.currentmachine, "");
    EXPECT_EQ(g.zorrin.caption(), "Slots_Zorrin");
    EXPECT_EQ(g.zorrin.left(), 300);
    EXPECT_EQ(g.zorrin.PANELBANK.caption(), "");
  }
}

TEST_F(StartupTest, StartUpSoundPlaysOnlyWithSoundsOn) {
  struct Case {
    const char* soundonoff;
    std::vector<int> played;
  };
  for (const Case& c : {Case{"-1", {101}}, Case{"0", {}}, Case{"1", {}}}) {
    tk::HeadlessHost h;
    Game g(h);
    h.putSetting(Modzorrin::kApplication, "player1", "soundonoff", c.soundonoff);
    h.run([&] { g.zorrin.load(); });
    std::vector<int> played;
    for (const auto& s : h.sounds()) played.push_back(s.number);
    EXPECT_EQ(played, c.played) << c.soundonoff;
  }
}

// Step 9 repairs what the load left: a payout setting of 0 and a reel speed
// below 1. The close then saves the repaired values.
TEST_F(StartupTest, RepairsPayoutAndReelSpeedAndSavesThemSo) {
  struct Case {
    std::optional<std::string> machinepay, reelspeed;
    int16_t wantPay, wantSpeed;
  };
  const Case cases[] = {{"0", "0", 6, 1},
                        {std::nullopt, "-3", 6, 1},
                        {"4", "10", 4, 10},
                        {"2", "junk", 2, 1},
                        {"-2", "-32768", -2, 1}};
  for (const Case& c : cases) {
    tk::HeadlessHost h;
    Game g(h);
    if (c.machinepay) h.putSetting(Modzorrin::kApplication, "player1", "machinepay", *c.machinepay);
    if (c.reelspeed) h.putSetting(Modzorrin::kApplication, "player1", "reelspeed", *c.reelspeed);
    h.run([&] { g.zorrin.load(); });
    EXPECT_EQ(g.mod.machinepay, c.wantPay);
    EXPECT_EQ(g.mod.reelspeed, c.wantSpeed);

    h.closeWindow(g.zorrin);
    h.idle();
    EXPECT_EQ(h.getSetting(Modzorrin::kApplication, "player1", "machinepay"), std::to_string(c.wantPay));
    EXPECT_EQ(h.getSetting(Modzorrin::kApplication, "player1", "reelspeed"), std::to_string(c.wantSpeed));
  }
}

// Every key unreadable at once: start-up still runs to its end on the
// first-run values.
TEST_F(StartupTest, UnreadableStoreStartsOnFirstRunValues) {
  for (const char* bad : {"", "abc", "99999999999", "-99999999999", "12.5", " "}) {
    tk::HeadlessHost h;
    Game g(h);
    for (const char* key :
         {"soundonoff", "machinepay", "winroll", "reelspeed", "amountinvested", "wager", "total", "bank", "games"})
      h.putSetting(Modzorrin::kApplication, "player1", key, bad);
    h.run([&] { g.zorrin.load(); });
    EXPECT_FALSE(h.ended()) << bad;
    EXPECT_EQ(g.mod.soundonoff, 0) << bad;
    EXPECT_EQ(g.mod.machinepay, 6) << bad;
    EXPECT_EQ(g.mod.winroll, 0) << bad;
    EXPECT_EQ(g.mod.reelspeed, 1) << bad;
    EXPECT_EQ(g.mod.amountinvested + g.mod.wager + g.mod.total + g.mod.games, 0) << bad;
    EXPECT_EQ(g.mod.bank, 0) << bad;
    EXPECT_EQ(g.zorrin.PANELBANK.caption(), "0") << bad;
    EXPECT_EQ(g.zorrin.focus(), &g.zorrin.play(1)) << bad;
  }
}

// ---- the close

TEST_F(StartupTest, CloseBoxSavesRestoresStopsAndEnds) {
  store(1, "soundonoff", "-1");
  start();
  mod.currentmachine = "3";
  mod.bank = 4321;
  for (tk::Timer* timer : zorrin.timers()) timer->setEnabled(true);
  host.clearSounds();
  // Waiting input runs once inside the close, after the save, before the end.
  std::optional<size_t> writesWhenPendingRan;
  host.closeWindow(zorrin);
  host.post([&] { writesWhenPendingRan = host.settingWrites().size(); });

  host.idle();

  EXPECT_TRUE(host.ended());
  EXPECT_EQ(played(124), 1);
  EXPECT_EQ(host.settingWrites().size(), 10u);
  for (const auto& w : host.settingWrites()) EXPECT_EQ(w.section, "player3");
  EXPECT_EQ(stored(3, "bank"), "4321");
  ASSERT_EQ(host.displayChanges().size(), 1u);
  EXPECT_EQ(host.displayChanges()[0].width, 0);
  EXPECT_EQ(host.displayChanges()[0].height, 0);
  EXPECT_EQ(writesWhenPendingRan, 10u);

  // The tick, banner, countdown and re-spin timers too: none may start or
  // carry on play after the save.
  for (tk::Timer* t : zorrin.timers()) EXPECT_FALSE(t->enabled()) << t->name();
}

// A press that waits behind the close would run after the save and end with
// the program: what the player saw happen would be gone at the next start.
TEST_F(StartupTest, InputWaitingBehindTheCloseIsRefused) {
  for (const bool byExitMenu : {false, true}) {
    tk::HeadlessHost h;
    Game g(h);
    h.putSetting(Modzorrin::kApplication, "player1", "bank", "1000");
    h.run([&] { g.zorrin.load(); });
    if (byExitMenu)
      h.menu(g.zorrin.mnuexit);
    else
      h.closeWindow(g.zorrin);
    h.click(g.zorrin.play(1));
    h.click(g.zorrin.COINSIN);
    h.click(g.zorrin.notes);
    h.key(g.zorrin, 32);

    h.idle();

    EXPECT_TRUE(h.ended());
    EXPECT_EQ(g.mod.bank, 1000) << byExitMenu;
    EXPECT_EQ(g.mod.games, 0) << byExitMenu;
    EXPECT_EQ(h.getSetting(Modzorrin::kApplication, "player1", "bank"), "1000") << byExitMenu;
  }
}

TEST_F(StartupTest, CloseAfterTheGameSwitchedTheScreenBringsItBack) {
  host.setStoredDisplayMode(1280, 1024);
  start();
  mod.SetScreenMode(800, 600);
  closeWithCloseBox();
  EXPECT_EQ(host.screenWidthPixels(), 1280);
  EXPECT_EQ(host.screenHeightPixels(), 1024);
}

// The exit menu runs the close steps and then closes the window, which runs
// them once more: two clicks, two saves, two restores.
TEST_F(StartupTest, ExitMenuClicksAndSavesTwice) {
  for (const char* sounds : {"-1", "0"}) {
    tk::HeadlessHost h;
    Game g(h);
    h.putSetting(Modzorrin::kApplication, "player1", "soundonoff", sounds);
    h.run([&] { g.zorrin.load(); });
    h.clearSounds();
    g.mod.bank = 250;

    h.menu(g.zorrin.mnuexit);
    h.idle();

    EXPECT_TRUE(h.ended());
    std::vector<int> played;
    for (const auto& s : h.sounds()) played.push_back(s.number);
    const std::vector<int> clicks = std::string(sounds) == "-1" ? std::vector<int>{124, 124} : std::vector<int>{};
    EXPECT_EQ(played, clicks) << sounds;
    ASSERT_EQ(h.settingWrites().size(), 20u);
    EXPECT_EQ(h.settingWrites()[9].key, "currentplayer");
    EXPECT_EQ(h.settingWrites()[10].key, "soundonoff");
    EXPECT_EQ(h.getSetting(Modzorrin::kApplication, "player1", "bank"), "250");
    EXPECT_EQ(h.displayChanges().size(), 2u);
  }
}

// Money still on the table when the game closes is paid into the credit
// before the save, and only once although the exit menu saves twice.
TEST_F(StartupTest, ClosePaysAnOpenGambleAndAnUnpaidSeriesTotal) {
  struct Case {
    const char* what;
    bool gambleShows;
    int32_t atrisk;
    int16_t infreespins;
    bool takewinShows;
    int32_t freespinwin;
    int32_t bank;
    const char* saved;
  };
  const Case cases[] = {
      {"gamble open", true, 300, 0, false, 0, 1000, "1300"},
      {"gamble collected, amount left behind", false, 300, 0, false, 0, 1000, "1000"},
      {"gamble open, nothing at risk", true, 0, 0, false, 0, 1000, "1000"},
      {"series running", false, 0, -1, false, 500, 1000, "1500"},
      {"series over, take win not pressed", false, 0, 0, true, 200, 1000, "1200"},
      {"series total already taken", false, 0, 0, false, 200, 1000, "1000"},
      {"credit cannot hold the stake", true, 300, 0, false, 0, INT32_MAX - 10, "2147483637"},
  };
  for (const Case& c : cases) {
    tk::HeadlessHost h;
    Game g(h);
    h.run([&] { g.zorrin.load(); });
    g.zorrin.pandouble.setVisible(c.gambleShows);
    g.zorrin.atrisk = c.atrisk;
    g.zorrin.infreespins = c.infreespins;
    g.zorrin.takewin.setVisible(c.takewinShows);
    g.zorrin.freespinwin = c.freespinwin;
    g.mod.bank = c.bank;

    h.menu(g.zorrin.mnuexit);
    h.idle();

    std::vector<std::string> banks;
    for (const auto& w : h.settingWrites())
      if (w.key == "bank") banks.push_back(w.value);
    EXPECT_EQ(banks, (std::vector<std::string>{c.saved, c.saved})) << c.what;
  }
}

TEST_F(StartupTest, CloseBoxSavesThePaidGambleStake) {
  start();
  zorrin.pandouble.setVisible(true);
  zorrin.atrisk = 80;
  mod.bank = 20;
  closeWithCloseBox();
  EXPECT_EQ(savedValues("bank"), (std::vector<std::string>{"100"}));
  EXPECT_EQ(zorrin.atrisk, 0);
}

// The close is the last save: one the store refuses is told, with where and
// why, and the player may try again or end without it. The exit menu, which
// saves twice, asks once.
TEST_F(StartupTest, AFailedSaveAtTheCloseIsToldAndMayBeTriedAgain) {
  struct Case {
    const char* what;
    bool byExitMenu;
    std::vector<tk::MsgAnswer> answers;  // Retry clears the cause first
    const char* stored;
  };
  const Case cases[] = {
      {"retried after the cause is gone", false, {tk::MsgAnswer::Retry}, "250"},
      {"cancelled", false, {tk::MsgAnswer::Cancel}, "1000"},
      {"exit menu, cancelled", true, {tk::MsgAnswer::Cancel}, "1000"},
      {"exit menu, retried", true, {tk::MsgAnswer::Retry}, "250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tk::HeadlessHost h;
    Game g(h);
    h.putSetting(Modzorrin::kApplication, "player1", "bank", "1000");
    h.run([&] { g.zorrin.load(); });
    g.mod.bank = 250;
    h.failWrites("player1", "bank");
    tk::StoreFault fault = tk::StoreFault::None;
    std::string failureText;  // the game's words for it, as the box was shown
    for (const tk::MsgAnswer answer : c.answers)
      h.answerNext([&h, &g, &fault, &failureText, answer](const tk::MessageBox&) {
        fault = h.lastSaveFailure(Modzorrin::kApplication).fault;
        failureText = g.mod.saveFailureText();
        if (answer == tk::MsgAnswer::Retry) h.clearFailingWrites();
        return answer;
      });

    if (c.byExitMenu)
      h.menu(g.zorrin.mnuexit);
    else
      h.closeWindow(g.zorrin);
    h.idle();

    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.getSetting(Modzorrin::kApplication, "player1", "bank"), c.stored);
    ASSERT_EQ(h.messages().size(), 1u);
    const tk::MessageBox& box = h.messages()[0].box;
    EXPECT_EQ(box.buttons, tk::MsgButtons::RetryCancel);
    EXPECT_EQ(box.defaultButton, 1) << "Enter tries again: nothing is lost by it";
    EXPECT_EQ(fault, tk::StoreFault::NotWritable);
    EXPECT_NE(box.text.find(failureText), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(tk::HeadlessHost::kStoreLocation), std::string::npos) << box.text;
  }
}

// Retry while the cause stays asks again; nothing ends until the player says.
TEST_F(StartupTest, RetryWhileTheSaveStillFailsAsksAgain) {
  start();
  host.failWrites("player1", "games");
  host.answerNext(tk::MsgAnswer::Retry);
  host.answerNext(tk::MsgAnswer::Retry);
  host.answerNext(tk::MsgAnswer::Cancel);
  closeWithCloseBox();
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.messages().size(), 3u);
}

// Cancel ends the game there and then, writing nothing, by either route:
// the exit menu's second pass neither saves (the cause may be gone by then)
// nor waits again on a store still held. Retry still saves, the exit menu
// twice as always.
TEST_F(StartupTest, CancelEndsAtOnceWithoutWritingAndRetrySaves) {
  constexpr int kLockWaitMs = 3000;
  enum class Answer { CancelCauseGone, CancelCauseRemains, RetryCauseGone };
  struct Case {
    const char* what;
    bool byExitMenu;
    Answer answer;
    size_t writes;
  };
  const Case cases[] = {
      {"close box, cancel, cause gone", false, Answer::CancelCauseGone, 0},
      {"close box, cancel, cause remains", false, Answer::CancelCauseRemains, 0},
      {"close box, retry", false, Answer::RetryCauseGone, 10},
      {"exit menu, cancel, cause gone", true, Answer::CancelCauseGone, 0},
      {"exit menu, cancel, cause remains", true, Answer::CancelCauseRemains, 0},
      {"exit menu, retry", true, Answer::RetryCauseGone, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tk::HeadlessHost h;
    Game g(h);
    h.run([&] { g.zorrin.load(); });
    h.holdStore(kLockWaitMs);
    h.answerNext([&h, answer = c.answer](const tk::MessageBox&) {
      if (answer != Answer::CancelCauseRemains) h.releaseStore();
      return answer == Answer::RetryCauseGone ? tk::MsgAnswer::Retry : tk::MsgAnswer::Cancel;
    });

    if (c.byExitMenu)
      h.menu(g.zorrin.mnuexit);
    else
      h.closeWindow(g.zorrin);
    const int64_t closedAt = h.now();
    h.idle();

    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.settingWrites().size(), c.writes);
    EXPECT_EQ(h.now() - closedAt, kLockWaitMs) << "one wait: the save that failed";
  }
}

// A save that changes nothing in the store needs no lock, so another
// program holding the store then is no failure: the exit menu's second pass
// with the store taken after its first, or a close right after a save. Only
// a change since that save is told.
TEST_F(StartupTest, AHeldStoreIsNoFailureForASaveThatChangesNothing) {
  struct Case {
    const char* what;
    bool byExitMenu, savedBefore, changedSince;
    size_t told;
    const char* stored;
  };
  const Case cases[] = {
      {"exit menu, store taken between its two saves", true, false, false, 0, "250"},
      {"close box right after a save", false, true, false, 0, "250"},
      {"close box, credit changed since that save", false, true, true, 1, "250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tk::HeadlessHost h;
    Game g(h);
    h.run([&] { g.zorrin.load(); });
    g.mod.bank = 250;
    if (c.savedBefore) g.mod.saveslot();
    if (c.changedSince) g.mod.bank += 5;
    h.answerNext(tk::MsgAnswer::Cancel);

    if (c.byExitMenu) {
      h.menu(g.zorrin.mnuexit);
      h.post([&h] { h.holdStore(0); });  // runs at the first pass's pending events
    } else {
      h.holdStore(0);
      h.closeWindow(g.zorrin);
    }
    h.idle();

    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.messages().size(), c.told);
    EXPECT_EQ(h.getSetting(Modzorrin::kApplication, "player1", "bank"), c.stored);
  }
}

// Nothing plays while the failed save's message waits for the player: the
// money was settled for the save, and a spin or free spin then would change
// it behind the message, to be saved half-way by Retry or lost by Cancel.
TEST_F(StartupTest, TheMachineStandsWhileAFailedSaveIsTold) {
  for (int closeAtMs = 300; closeAtMs <= 30'000; closeAtMs += 1'100) {
    SCOPED_TRACE(closeAtMs);
    books::BookedGame book;
    book.start();
    book.clickNow(book.zorrin().notes);
    book.clickNow(book.zorrin().autoplayon);
    book.host().advance(closeAtMs);
    book.host().failWrites("player1", "bank");
    int spinsWhenTold = -1;
    book.host().answerNext([&](const tk::MessageBox&) {
      spinsWhenTold = book.spins();
      book.host().advance(20'000);  // the player reads the message
      EXPECT_EQ(book.spins(), spinsWhenTold);
      EXPECT_EQ(book.moneyError(), "");
      book.host().clearFailingWrites();
      return tk::MsgAnswer::Retry;
    });
    book.host().closeWindow(book.zorrin());
    book.host().idle();
    ASSERT_NE(spinsWhenTold, -1) << "no message";
    EXPECT_EQ(book.restart(), "");
  }
}

// scratch
}  // namespace
