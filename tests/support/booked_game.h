#pragma once
// A whole game kept under books, for tests that drive it as a restless
// player would. The books follow every cent per player slot: put in, staked,
// won, and lost at the gamble; they also follow every press of a bet button
// and the spin it runs. The game can be closed and started again from the
// store it saved, with the books carried across.
//
// The money rule, per slot: credit + the gamble's stake while the panel
// shows + an unpaid or untaken series total - money put in + stakes - total won +
// gambles lost stays what it was when the slot was first seen. A won card
// bet raises the amount at risk ahead of total won, so the panel counts
// with its stake until collect books the gain. Games played grow by one for
// every ordinary outcome that the payout draw let stand while the slot was
// current: a spin that a reload took back breaks it, however well the money
// balances. A confirmed delete in the Options window starts a slot's books
// again from nothing.
//
// The close is watched from its first step to the program's end, with every
// timer still on made to tick at its point where events run: nothing may run
// there but the close's own steps, and the store must hold what was played.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "core/game.h"
#include "toolkit/headless/headless_host.h"
#include "toolkit/numbers.h"

namespace books {

inline const std::array<const char*, 10> kProfileKeys{"soundonoff", "machinepay", "winroll", "reelspeed",
                                                      "amountinvested", "wager", "total", "bank",
                                                      "games", "currentplayer"};

inline std::string section(int slot) { return "player" + std::to_string(slot); }

// Draws that no test scripted come from the host's own generator, so that
// the books see every card; the points where handlers let events run are
// told by the place they are called from.
class Host : public tk::HeadlessHost {
 public:
  std::function<void(double r)> onDraw;
  std::function<void(const void* place)> beforeEvents;
  std::function<void(tk::Timer&)> onTimerOn;
  std::function<void(const tk::MessageBox&, tk::MsgAnswer)> onMessage;

  std::optional<double> scriptedRandom() override {
    std::optional<double> r = HeadlessHost::scriptedRandom();
    if (!r) r = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
    if (onDraw) onDraw(*r);
    return r;
  }
  // Not inlined: the return address names the handler's point.
  __attribute__((noinline)) void doEvents() override {
    ++eventPoints;
    if (beforeEvents) beforeEvents(__builtin_return_address(0));
    if (timersDueAtEvents) makeTimersDue();
    HeadlessHost::doEvents();
  }
  tk::MsgAnswer messageBox(const tk::MessageBox& box) override {
    const tk::MsgAnswer answer = HeadlessHost::messageBox(box);
    if (onMessage) onMessage(box, answer);
    return answer;
  }
  void timerSwitchedOn(tk::Timer& timer) override {
    HeadlessHost::timerSwitchedOn(timer);
    if (onTimerOn) onTimerOn(timer);
  }
  void seed(uint64_t value) { rng_.seed(value); }

  // Points reached where handlers let events run.
  int64_t eventPoints = 0;
  // Every timer still on ticks at the next points: the worst moment for
  // whatever runs them.
  bool timersDueAtEvents = false;

 private:
  std::mt19937_64 rng_{20261216};
};

// One cent kept by a slot's counters; see the rule above.
inline int64_t keptBy(int64_t held, int64_t invested, int64_t wager, int64_t total) {
  return held - invested + wager - total;
}

class BookedGame {
 public:
  // `store` fills the settings store before the first start.
  explicit BookedGame(const std::function<void(tk::HeadlessHost&)>& store = {}, uint64_t seed = 20261216) {
    makeGame(seed);
    if (store) store(*host_);
    for (int slot = 1; slot <= 6; ++slot) {
      kept_[slot] = storedKept(slot);
      games_[slot] = storedNumber(slot, "games");
    }
  }

  // Runs when a spin's reels stand, before its presentation pays the win.
  std::function<void()> onReelsStood;

  Host& host() { return *host_; }
  Game& game() { return *game_; }
  Zorrin& zorrin() { return game_->zorrin; }
  Modzorrin& mod() { return game_->mod; }
  int spins() const { return spins_; }
  const std::string& overlap() const { return overlap_; }

  void start() {
    host_->run([this] { zorrin().load(); });
  }
  void clickNow(tk::Control& control) {
    host_->click(control);
    host_->idle();
  }

  // The first broken rule of the money books for the current slot, or "".
  std::string moneyError() {
    const int slot = currentSlot();
    Zorrin& z = zorrin();
    const int64_t held = int64_t{mod().bank} + (z.pandouble.visible() ? openStake_ : 0) + z.freespinwin +
                         game().freeSpins.series.untakenTotal();
    const int64_t kept = keptBy(held, mod().amountinvested, mod().wager, mod().total) + lost_[slot];
    std::ostringstream what;
    if (mod().games != games_[slot]) {
      what << "slot " << slot << " counts " << mod().games << " games where " << games_[slot] << " were played";
      return what.str();
    }
    if (mod().bank < 0) return "a credit below zero";
    if (kept == kept_[slot]) return "";
    what << "slot " << slot << ": credit " << mod().bank << ", gamble stake "
         << (z.pandouble.visible() ? openStake_ : 0) << ", series " << z.freespinwin << " keep " << kept
         << " where " << kept_[slot] << " belongs";
    return what.str();
  }

  // The first broken lock, or "".
  std::string lockError() {
    Zorrin& z = zorrin();
    if (z.pandouble.visible()) {
      for (tk::Control* c : machineButtons())
        if (c != &z.doublebutton && c->enabled()) return c->name() + " on under the gamble panel";
      if (z.doublebutton.enabled()) return "gamble button on under the gamble panel";
      if (z.keyPreview()) return "keyboard on under the gamble panel";
      if (z.LABWIN.caption() != tk::decimalText(openStake_)) return "the win meter shows not the stake but " + z.LABWIN.caption();
    }
    if (z.Btnreturn2game.visible()) {
      for (tk::Control* c : machineButtons())
        if (c->visible()) return c->name() + " shows in the viewer";
      if (z.reel1.visible() || z.Picture1.visible()) return "reels show in the viewer";
      if (z.keyPreview()) return "keyboard on in the viewer";
      for (tk::MenuItem* m : {&z.mnuabout, &z.mnuptble, &z.Mnupaylines, &z.mnuplayer})
        if (m->visible()) return m->name() + " shows in the viewer";
      for (int k = 1; k <= 26; ++k)
        if (!z.lin(k).enabled() || !z.lin(k).visible()) return "marker " + std::to_string(k) + " dead in the viewer";
    }
    for (tk::Form* form : host_->loadedForms())
      if (form != &z && form->visible() && z.enabled()) return form->name() + " shows over an enabled main window";
    return "";
  }

  // Closes every side window, then the game (by its close box or its exit
  // menu), and starts a new one from the store it saved. Returns the first
  // slot whose stored books do not balance, or "".
  std::string restart(bool byExitMenu = false) {
    if (!host_->ended()) close(byExitMenu);
    if (!host_->ended()) return "the game did not end";
    if (const std::string error = closeError(); !error.empty()) return error;
    std::unique_ptr<Host> old = std::move(host_);
    std::unique_ptr<Game> oldGame = std::move(game_);
    makeGame(seed_ + ++restarts_);
    copyStore(*old, *host_);
    oldGame.reset();
    for (int slot = 1; slot <= 6; ++slot) {
      if (storedNumber(slot, "games") != games_[slot]) return "stored slot " + std::to_string(slot) + " lost games";
      if (storedKept(slot) + lost_[slot] != kept_[slot]) {
        std::ostringstream what;
        what << "stored slot " << slot << " keeps " << storedKept(slot) + lost_[slot] << " where " << kept_[slot]
             << " belongs (bank " << stored(slot, "bank") << ")";
        return what.str();
      }
    }
    start();
    return moneyError();
  }

  void close(bool byExitMenu) {
    for (tk::Form* form : std::vector<tk::Form*>(host_->loadedForms()))
      if (form != &zorrin()) host_->closeWindow(*form);
    host_->idle();
    if (byExitMenu)
      host_->menu(zorrin().mnuexit);
    else
      host_->closeWindow(zorrin());
    host_->idle();
  }

  std::string stored(int slot, const char* key) {
    return host_->getSetting(Modzorrin::kApplication, section(slot), key);
  }

  // What the close did beyond its own steps, or "": every close step lets
  // events run once and nothing else may run there, no timer, no draw, no
  // spin; the store then holds the counters and the credit that were played.
  std::string closeError() {
    if (!close_.began) return "the game ended without a close";
    if (close_.draws > 0) return "a draw inside the close";
    if (spins_ != close_.spinsBefore) return "reels stood inside the close";
    const int slot = currentSlot();
    const std::pair<const char*, int32_t> played[] = {{"games", mod().games}, {"wager", mod().wager},
                                                      {"total", mod().total}, {"bank", mod().bank},
                                                      {"amountinvested", mod().amountinvested}};
    for (const auto& [key, value] : played)
      if (storedNumber(slot, key) != value)
        return std::string("stored ") + key + " " + stored(slot, key) + " where the game played " +
               std::to_string(value);
    if (!close_.ticked.empty()) return close_.ticked + " ticked inside the close";
    if (host_->eventPoints - close_.eventPointsBefore > close_.steps)
      return "events ran beyond the close's own points";
    return "";
  }

 private:
  void makeGame(uint64_t seed) {
    seed_ = seed;
    host_ = std::make_unique<Host>();
    host_->seed(seed);
    game_ = std::make_unique<Game>(*host_);
    pressDepth_ = spinDepth_ = 0;
    betRunning_ = nullptr;
    host_->onDraw = [this](double r) { drawn(r); };
    host_->onTimerOn = [this](tk::Timer& timer) {
      if (&timer == &zorrin().tmrtick) reelsStood();
    };
    host_->onMessage = [this](const tk::MessageBox& box, tk::MsgAnswer answer) {
      if (box.buttons == tk::MsgButtons::YesNo && answer == tk::MsgAnswer::Yes) slotCleared();
    };
    close_ = {};
    wrapBetButtons();
    wrapGamble();
    wrapClose();
  }

  // Both ways to close; the exit menu's close of the window runs the close
  // steps a second time.
  void wrapClose() {
    Zorrin& z = zorrin();
    auto queryUnload = z.onQueryUnload;
    z.onQueryUnload = [this, queryUnload] {
      closeStep();
      queryUnload();
    };
    auto exitMenu = z.mnuexit.onClick;
    z.mnuexit.onClick = [this, exitMenu] {
      closeStep();
      exitMenu();
    };
    for (tk::Timer* timer : z.timers()) {
      auto tick = timer->onTimer;
      timer->onTimer = [this, timer, tick] {
        if (close_.began && close_.ticked.empty()) close_.ticked = timer->name();
        if (tick) tick();
      };
    }
  }
  void closeStep() {
    ++close_.steps;
    if (close_.began) return;
    close_.began = true;
    close_.spinsBefore = spins_;
    close_.eventPointsBefore = host_->eventPoints;
    host_->timersDueAtEvents = true;
  }

  // The Options window's delete, confirmed: the slot's credit and counters
  // start again from nothing, and so do its books.
  void slotCleared() {
    const int slot = currentSlot();
    kept_[slot] = lost_[slot] = games_[slot] = 0;
  }

  static void copyStore(tk::HeadlessHost& from, tk::HeadlessHost& to) {
    for (int slot = 1; slot <= 6; ++slot)
      for (const char* key : kProfileKeys)
        if (from.hasSetting(Modzorrin::kApplication, section(slot), key))
          to.putSetting(Modzorrin::kApplication, section(slot), key,
                        from.getSetting(Modzorrin::kApplication, section(slot), key));
    if (from.hasSetting(Modzorrin::kApplication, "notice", "autoplay"))
      to.putSetting(Modzorrin::kApplication, "notice", "autoplay", "-1");
  }

  int64_t storedNumber(int slot, const char* key) {
    int32_t value = 0;
    tk::parseInt32(stored(slot, key), value);
    return value;
  }
  int64_t storedKept(int slot) {
    return keptBy(storedNumber(slot, "bank"), storedNumber(slot, "amountinvested"), storedNumber(slot, "wager"),
                  storedNumber(slot, "total"));
  }
  int currentSlot() {
    int32_t slot = 1;
    tk::parseInt32(mod().currentmachine, slot);
    return std::clamp<int32_t>(slot, 1, 6);
  }

  static std::vector<tk::Control*> machineButtonsOf(Zorrin& z) {
    std::vector<tk::Control*> buttons{&z.COINSIN, &z.notes, &z.autoplayon, &z.doublebutton};
    for (int k = 1; k <= 6; ++k) buttons.push_back(&z.play(k));
    for (int k = 1; k <= 5; ++k) buttons.push_back(&z.payline(k));
    return buttons;
  }
  std::vector<tk::Control*> machineButtons() { return machineButtonsOf(zorrin()); }

  // Each press counts its nesting; a spin is the run of draws up to the
  // reels standing, and belongs to one press alone.
  void wrapBetButtons() {
    for (int k = 1; k <= 6; ++k) {
      auto inner = zorrin().play(k).onClick;
      zorrin().play(k).onClick = [this, inner] {
        ++pressDepth_;
        struct Leave {
          int& depth;
          ~Leave() { --depth; }
        } leave{pressDepth_};
        inner();
      };
    }
  }

  struct CardBet {
    std::array<bool, 5> winsOn;
  };

  // The stake the opening takes, and every card a bet draws: a losing card
  // loses that stake for good, whatever the bet made of it before.
  void wrapGamble() {
    Zorrin& z = zorrin();
    auto open = z.doublebutton.onClick;
    z.doublebutton.onClick = [this, open] {
      if (!zorrin().pandouble.visible())
        openStake_ = zorrin().freespintaken > 0 ? zorrin().freespintaken : zorrin().lastwin;
      open();
    };
    // Winning cards, 1 hearts, 2 clubs, 3 diamonds, 4 spades.
    static const CardBet kRed{{false, true, false, true, false}}, kBlack{{false, false, true, false, true}};
    static const CardBet kSuits[5] = {{}, {{false, true, false, false, false}}, {{false, false, true, false, false}},
                                      {{false, false, false, true, false}}, {{false, false, false, false, true}}};
    wrapBet(z.betred, kRed);
    wrapBet(z.betblack, kBlack);
    for (int suit = 1; suit <= 4; ++suit) wrapBet(z.suitbet(suit), kSuits[suit]);
  }
  void wrapBet(tk::Control& button, const CardBet& bet) {
    auto inner = button.onClick;
    button.onClick = [this, inner, &bet] {
      const CardBet* outer = betRunning_;
      if (outer == nullptr) betRunning_ = &bet;
      struct Leave {
        const CardBet*& running;
        const CardBet* outer;
        ~Leave() { running = outer; }
      } leave{betRunning_, outer};
      inner();
    };
  }

  void drawn(double r) {
    if (close_.began) ++close_.draws;
    if (betRunning_ != nullptr) {
      const int card = std::clamp(static_cast<int>(4 * r) + 1, 1, 4);
      if (!betRunning_->winsOn[static_cast<size_t>(card)]) lost_[currentSlot()] += openStake_;
      betRunning_ = nullptr;  // a bet draws once
      return;
    }
    if (zorrin().tmrglasses.running()) return;  // the award's columns
    if (pressDepth_ == 0) note("a draw outside any press of a bet button");
    if (spinDepth_ == 0) {
      spinDepth_ = pressDepth_;
      drawsInSpin_ = 0;
    } else if (spinDepth_ != pressDepth_) {
      note("a spin started inside a press whose spin was under way");
    }
    if (zorrin().infreespins == 0 && ++drawsInSpin_ % 6 == 0) payoutDrawn(r);
  }
  // An ordinary outcome draws five stops, then the payout draw: the
  // outcome stands on a 1, or when it won nothing.
  void payoutDrawn(double r) {
    const int machinepay = std::max<int>(mod().machinepay, 1);
    const int drawn = std::clamp(static_cast<int>(machinepay * r) + 1, 1, machinepay);
    if (drawn == 1 || zorrin().lastwin == 0) ++games_[currentSlot()];
  }
  void reelsStood() {
    if (spinDepth_ != pressDepth_) note("reels stood for a press that had not drawn");
    spinDepth_ = 0;
    ++spins_;
    if (onReelsStood) onReelsStood();
  }
  void note(const std::string& what) {
    if (overlap_.empty()) overlap_ = what;
  }

  std::unique_ptr<Host> host_;
  std::unique_ptr<Game> game_;
  uint64_t seed_ = 0;
  int restarts_ = 0;
  std::array<int64_t, 7> kept_{};
  std::array<int64_t, 7> lost_{};
  std::array<int64_t, 7> games_{};
  int64_t openStake_ = 0;
  const CardBet* betRunning_ = nullptr;
  int pressDepth_ = 0;
  int spinDepth_ = 0;
  int drawsInSpin_ = 0;
  int spins_ = 0;
  std::string overlap_;
  struct CloseWatch {
    bool began = false;
    int steps = 0;  // runs of the close steps
    int spinsBefore = 0;
    int64_t eventPointsBefore = 0;
    int draws = 0;
    std::string ticked;  // the first timer that ticked
  } close_;
};

}  // namespace books
