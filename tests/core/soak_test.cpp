// Reliability: autoplay runs for more than ten thousand spins on 25 lines,
// with random bets and line choices between runs and coins, notes, clicks
// and keys arriving at random moments. Between runs the player spins by
// hand and gambles some wins (card bets, collect, clicks arriving inside a
// bet), opens the Options window and switches player slots, opens the About
// and pay-table windows and the pay-line viewer, and now and then closes the
// game and starts it again from the store it saved.
//
// After every spin and across every restart the books of each slot balance
// (no cent lost or made, no game uncounted), and no spin ever starts while
// another is under way. Three or more scatters start the free-spin feature,
// whose series ends with take win, pressed by the program under autoplay
// and by the player otherwise.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/booked_game.h"

namespace {

constexpr int kSpinsOnAllLines = 10'000;

struct Tally {
  int spins = 0;
  int autoplaySpinsOnAllLines = 0;
  int seriesTaken = 0;
  int gambles = 0;
  int cardBets = 0;
  int slotSwitches = 0;
  int sideWindows = 0;
  int viewers = 0;
  int restarts = 0;
  int moneyErrors = 0;
  std::string firstError;

  void fail(const std::string& what) {
    ++moneyErrors;
    if (firstError.empty()) firstError = what;
  }
};

// One player, through as many restarts as the dice ask for.
class Session {
 public:
  Session(Tally& tally, std::mt19937& rng) : tally_(tally), rng_(rng) {
    book_.onReelsStood = [this] { reelsStood(); };
    book_.start();
    prepare();
    mod().machinepay = pick(0, 2) == 0 ? 2 : 6;
  }

  void play() {
    while (tally_.autoplaySpinsOnAllLines < kSpinsOnAllLines && !stuck_) {
      if (host().ended()) restart();
      finishSeries();
      tidyUp();
      chooseBetAndLines();
      playByHand();
      visitWindows();
      autoplayRun();
      if (pick(0, 7) == 0) restart();
    }
    EXPECT_EQ(book_.overlap(), "");
  }

 private:
  books::Host& host() { return book_.host(); }
  Zorrin& z() { return book_.zorrin(); }
  Modzorrin& mod() { return book_.mod(); }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  // After every start: the fewest animation frames, sounds on, and events
  // that take time to run, so that timers fall due inside a spin's points.
  void prepare() {
    mod().reelspeed = 2;
    mod().soundonoff = -1;
    host().setDoEventsCostMs(pick(0, 450));
    auto inner = z().takewin.onClick;
    z().takewin.onClick = [this, inner] {
      ++tally_.seriesTaken;
      inner();
    };
  }

  void reelsStood() {
    ++tally_.spins;
    if (z().autoplaystate == 10 && z().linesplayed == 25) ++tally_.autoplaySpinsOnAllLines;
    // The spin's presentation is still to pay its win: check once it has.
    host().post([this, spin = tally_.spins] {
      if (const std::string error = book_.moneyError(); !error.empty())
        tally_.fail("spin " + std::to_string(spin) + ": " + error);
    });
  }

  void restart() {
    ++tally_.restarts;
    if (const std::string error = book_.restart(pick(0, 1) == 0); !error.empty())
      tally_.fail("restart " + std::to_string(tally_.restarts) + ": " + error);
    prepare();
  }

  // A series that is still running plays on; one that ended with autoplay
  // off waits for the player to take the win.
  void finishSeries() {
    for (int second = 0; second < 3600 && (z().infreespins == -1 || z().takewin.visible()); ++second) {
      if (z().takewin.visible())
        clickNow(z().takewin);
      else
        host().advance(1000);
    }
    EXPECT_EQ(z().infreespins, 0) << "a series never ended";
  }

  // What clicks during play may have left open: a side window (the Options
  // window picks a slot first, which reloads it from the store), the gamble
  // panel, the viewer, autoplay.
  void tidyUp() {
    while (tk::Form* window = sideWindow()) {
      if (tk::Control* slot = window->find("machine", pick(1, 6))) clickNow(*slot);
      closeNow(*window);
    }
    if (z().pandouble.visible()) clickNow(z().cancelbet);
    if (z().Btnreturn2game.visible()) clickNow(z().Btnreturn2game);
    if (z().autoplaystate != 0) clickNow(z().autoplayoff);
  }

  // With autoplay off: money in, lines and the bet (which the bet button
  // sets by spinning once).
  void chooseBetAndLines() {
    for (int note = 0; note < 10 && mod().bank < 20'000; ++note) clickNow(z().notes);
    if (host().ended()) return;
    if (mod().bank < 20'000) {
      tally_.fail("the note button took no money: the machine stayed locked");
      stuck_ = true;
      return;
    }
    clickNow(z().payline(pick(0, 1) == 0 ? 5 : pick(1, 4)));
    clickNow(z().play(pick(1, 6)));
    host().advance(pick(0, 3000));
  }

  // A few spins by hand at the chosen bet; some wins are gambled.
  void playByHand() {
    for (int spin = pick(0, 4); spin > 0 && !host().ended(); --spin) {
      finishSeries();
      tidyUp();
      for (int i = pick(0, 2); i > 0; --i) injectByHand(pick(0, 3000));
      clickNow(z().currentBetButton());
      host().advance(pick(0, 2000));
      if (z().doublebutton.enabled() && pick(0, 1) == 0) gamble();
    }
  }

  // A few card bets, clicks arriving inside them, and collect if the panel
  // is still open.
  void gamble() {
    clickNow(z().doublebutton);
    if (!z().pandouble.visible()) return;
    ++tally_.gambles;
    for (int bet = pick(0, 3); bet > 0 && z().pandouble.visible(); --bet) {
      host().click(panelButton());
      if (pick(0, 2) == 0) host().click(pick(0, 1) == 0 ? z().cancelbet : panelButton(), pick(0, 5));
      host().idle();
      ++tally_.cardBets;
    }
    if (z().pandouble.visible()) clickNow(z().cancelbet);
  }
  tk::Control& panelButton() {
    switch (pick(0, 2)) {
      case 0: return z().betred;
      case 1: return z().betblack;
      default: return z().suitbet(pick(1, 4));
    }
  }

  void visitWindows() {
    switch (pick(0, 5)) {
      case 0: switchSlot(); break;
      case 1: openAndClose(z().mnuabout); break;
      case 2: openAndClose(z().mnuptble); break;
      case 3: viewPayLines(); break;
      default: break;
    }
  }

  void switchSlot() {
    host().menu(z().mnuplayer);
    host().idle();
    tk::Form* options = sideWindow("frmzorrinoptions");
    if (options == nullptr) return;
    ++tally_.slotSwitches;
    const int slot = pick(1, 6);
    clickNow(*options->find("machine", slot));
    if (pick(0, 1) == 0)
      clickNow(*options->find("btnokplayer"));
    else
      closeNow(*options);
  }

  void openAndClose(tk::MenuItem& menu) {
    host().menu(menu);
    host().idle();
    if (tk::Form* window = sideWindow()) {
      ++tally_.sideWindows;
      host().advance(pick(0, 2000));
      closeNow(*window);
    }
  }

  void viewPayLines() {
    host().menu(z().Mnupaylines);
    host().idle();
    if (!z().Btnreturn2game.visible()) return;
    ++tally_.viewers;
    for (int hover = pick(1, 5); hover > 0; --hover) host().mouseMove(z().lin(pick(1, 26)), pick(0, 500));
    host().advance(pick(0, 2000));
    clickNow(z().Btnreturn2game);
  }

  tk::Form* sideWindow(const std::string& name = "") {
    for (tk::Form* form : host().loadedForms())
      if (form != &z() && (name.empty() || form->name() == name)) return form;
    return nullptr;
  }

  void autoplayRun() {
    const int runMs = pick(10'000, 120'000);
    for (int i = pick(0, 12); i > 0; --i) injectAt(pick(0, runMs));
    clickNow(z().autoplayon);
    host().advance(runMs);
    clickNow(z().autoplayoff);
  }

  // Whatever a restless player might do while the machine plays by itself;
  // most of it is refused while autoplay locks the machine.
  void injectAt(int atMs) {
    switch (pick(0, 11)) {
      case 0: host().click(z().COINSIN, atMs); break;
      case 1: host().click(z().notes, atMs); break;
      case 2: host().click(z().payline(pick(1, 5)), atMs); break;
      case 3: host().click(z().play(pick(1, 6)), atMs); break;
      case 4: host().click(z().autoplayon, atMs); break;
      case 5: host().key(z(), 32, atMs); break;
      case 6: host().key(z(), pick(33, 126), atMs); break;
      case 7: host().click(z().takewin, atMs); break;
      case 8: host().click(z().doublebutton, atMs); break;
      case 9: host().click(panelButton(), atMs); break;
      case 10: host().menu(z().mnuplayer, atMs); break;
      default: host().click(z().autoplayoff, atMs); break;
    }
  }

  // What a player clicks while a spin by hand is under way, or just after.
  void injectByHand(int atMs) {
    switch (pick(0, 12)) {
      case 0: host().click(z().doublebutton, atMs); break;
      case 1: host().menu(z().mnuplayer, atMs); break;
      case 2: host().menu(z().mnuabout, atMs); break;
      case 3: host().menu(z().mnuptble, atMs); break;
      case 4: host().menu(z().Mnupaylines, atMs); break;
      case 5: host().click(z().play(pick(1, 6)), atMs); break;
      case 6: host().key(z(), 32, atMs); break;
      case 7: host().click(z().autoplayon, atMs); break;
      case 8: host().click(z().COINSIN, atMs); break;
      case 9: host().click(z().payline(pick(1, 5)), atMs); break;
      case 10: host().closeWindow(z(), atMs); break;
      case 11: host().menu(z().mnuexit, atMs); break;
      default: host().click(z().notes, atMs); break;
    }
  }

  void clickNow(tk::Control& control) {
    host().click(control);
    host().idle();
  }
  void closeNow(tk::Form& form) {
    host().closeWindow(form);
    host().idle();
  }

  Tally& tally_;
  std::mt19937& rng_;
  books::BookedGame book_;
  bool stuck_ = false;
};

TEST(Soak, TenThousandAutoplaySpinsWithGamblesSlotsWindowsAndRestartsKeepEveryCent) {
  std::mt19937 rng(20261216);
  Tally tally;
  std::make_unique<Session>(tally, rng)->play();
  EXPECT_EQ(tally.moneyErrors, 0) << tally.firstError;
  EXPECT_GE(tally.spins, kSpinsOnAllLines);
  EXPECT_GT(tally.seriesTaken, 0) << "no free-spin series ran to take win";
  EXPECT_GT(tally.cardBets, 0) << "no card was bet on";
  EXPECT_GT(tally.slotSwitches, 0) << "no slot was switched";
  EXPECT_GT(tally.restarts, 0) << "the game never started again";
  RecordProperty("spins", tally.spins);
  RecordProperty("series_taken", tally.seriesTaken);
  RecordProperty("gambles", tally.gambles);
  RecordProperty("card_bets", tally.cardBets);
  RecordProperty("slot_switches", tally.slotSwitches);
  RecordProperty("side_windows", tally.sideWindows);
  RecordProperty("viewers", tally.viewers);
  RecordProperty("restarts", tally.restarts);
}

}  // namespace
