// Reliability: autoplay runs for more than ten thousand spins on 25 lines,
// with random bets and line choices between runs and coins, notes, clicks
// and keys arriving at random moments. After every spin no cent is lost or
// made, and no spin ever starts while another is under way.
//
// Three or more scatters start the free-spin feature: its banner, glasses
// award and free spins run on their timers, and the series ends with take
// win, pressed by the program under autoplay and by the player otherwise.
// The credit and the open series total together keep every cent throughout.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "toolkit/headless/headless_host.h"

namespace {

constexpr int kSpinsOnAllLines = 10'000;

// The headless host, telling the soak of every random draw and of every
// switching-on of a timer: the tick timer goes on when a spin's reels stand.
class ObservedHost : public tk::HeadlessHost {
 public:
  std::function<void()> onDraw;
  std::function<void(tk::Timer&)> onTimerOn;

  std::optional<double> scriptedRandom() override {
    if (onDraw) onDraw();
    return HeadlessHost::scriptedRandom();
  }
  void timerSwitchedOn(tk::Timer& timer) override {
    HeadlessHost::timerSwitchedOn(timer);
    if (onTimerOn) onTimerOn(timer);
  }
};

struct Tally {
  int spins = 0;
  int autoplaySpinsOnAllLines = 0;
  int seriesTaken = 0;
  int overlaps = 0;
  int moneyErrors = 0;
  std::string firstError;

  void fail(int& counter, const std::string& what) {
    ++counter;
    if (firstError.empty()) firstError = what;
  }
};

// One game from its start.
class Session {
 public:
  Session(Tally& tally, std::mt19937& rng) : tally_(tally), rng_(rng) {
    host_.onDraw = [this] { spinDraws(); };
    host_.onTimerOn = [this](tk::Timer& timer) {
      if (&timer == &zorrin_.tmrtick) reelsStood();
    };
    wrapBetButtons();
    countTakeWins();
    host_.run([this] { zorrin_.load(); });
    mod_.reelspeed = 2;  // the fewest animation frames per spin
    mod_.machinepay = std::uniform_int_distribution<int>(0, 2)(rng_) == 0 ? 2 : 6;
    mod_.soundonoff = -1;
    // Letting events run takes time on a real machine, so timers fall due at
    // the points inside a spin where events run, not only between spins.
    host_.setDoEventsCostMs(pick(0, 450));
    startBank_ = mod_.bank;
    startInvested_ = mod_.amountinvested;
    startWager_ = mod_.wager;
    startTotal_ = mod_.total;
  }

  // Autoplay runs until enough spins ran.
  void play() {
    while (tally_.autoplaySpinsOnAllLines < kSpinsOnAllLines && !host_.ended()) {
      finishSeries();
      chooseBetAndLines();
      autoplayRun();
    }
    EXPECT_FALSE(host_.ended()) << "the program ended";
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  // Each press of a bet button counts its nesting; a spin is any run of
  // draws up to the reels standing, and must belong to one press alone.
  void wrapBetButtons() {
    for (int k = 1; k <= 6; ++k) {
      auto inner = zorrin_.play(k).onClick;
      zorrin_.play(k).onClick = [this, inner] {
        ++pressDepth_;
        inner();
        --pressDepth_;
      };
    }
  }

  void countTakeWins() {
    auto inner = zorrin_.takewin.onClick;
    zorrin_.takewin.onClick = [this, inner] {
      ++tally_.seriesTaken;
      inner();
    };
  }

  // The glasses award draws its columns on its own timer, not in a spin.
  void spinDraws() {
    if (zorrin_.tmrglasses.running()) return;
    if (pressDepth_ == 0) tally_.fail(tally_.overlaps, "a draw outside any press of a bet button");
    if (spinDepth_ == 0)
      spinDepth_ = pressDepth_;
    else if (spinDepth_ != pressDepth_)
      tally_.fail(tally_.overlaps, "a spin started inside a press whose spin was under way");
  }

  void reelsStood() {
    if (spinDepth_ != pressDepth_) tally_.fail(tally_.overlaps, "reels stood for a press that had not drawn");
    spinDepth_ = 0;
    ++tally_.spins;
    if (zorrin_.autoplaystate == 10 && zorrin_.linesplayed == 25) ++tally_.autoplaySpinsOnAllLines;
    // The spin's presentation is still to pay its win: check once it has.
    host_.post([this, spin = tally_.spins] { checkMoney(spin); });
  }

  // The credit moves only by money put in, stakes taken and wins paid. A
  // win that opened a free-spin series waits in the series total instead.
  void checkMoney(int spin) {
    const int64_t expected = int64_t{startBank_} + (int64_t{mod_.amountinvested} - startInvested_) -
                             (int64_t{mod_.wager} - startWager_) + (int64_t{mod_.total} - startTotal_);
    const int64_t held = int64_t{mod_.bank} + zorrin_.freespinwin;
    if (held != expected || mod_.bank < 0) {
      std::ostringstream what;
      what << "spin " << spin << ": credit " << mod_.bank << " + series " << zorrin_.freespinwin << ", expected "
           << expected;
      tally_.fail(tally_.moneyErrors, what.str());
    }
  }

  // A series that is still running plays on; one that ended with autoplay
  // off waits for the player to take the win.
  void finishSeries() {
    for (int second = 0; second < 3600 && (zorrin_.infreespins == -1 || zorrin_.takewin.visible()); ++second) {
      if (zorrin_.takewin.visible())
        clickNow(zorrin_.takewin);
      else
        host_.advance(1000);
    }
    EXPECT_EQ(zorrin_.infreespins, 0) << "a series never ended";
  }

  // Between runs, with autoplay off: money in, lines and the bet (which the
  // bet button sets by spinning once).
  void chooseBetAndLines() {
    while (mod_.bank < 20'000) clickNow(zorrin_.notes);
    clickNow(zorrin_.payline(pick(0, 1) == 0 ? 5 : pick(1, 4)));
    clickNow(zorrin_.play(pick(1, 6)));
    host_.advance(pick(0, 3000));
  }

  void autoplayRun() {
    const int runMs = pick(10'000, 120'000);
    for (int i = pick(0, 12); i > 0; --i) injectAt(pick(0, runMs));
    clickNow(zorrin_.autoplayon);
    host_.advance(runMs);
    clickNow(zorrin_.autoplayoff);
  }

  // Whatever a restless player might do while the machine plays by itself;
  // most of it is refused while autoplay locks the machine. The gamble and
  // the menus stay out: their windows and panel are other parts' to drive.
  void injectAt(int atMs) {
    switch (pick(0, 8)) {
      case 0: host_.click(zorrin_.COINSIN, atMs); break;
      case 1: host_.click(zorrin_.notes, atMs); break;
      case 2: host_.click(zorrin_.payline(pick(1, 5)), atMs); break;
      case 3: host_.click(zorrin_.play(pick(1, 6)), atMs); break;
      case 4: host_.click(zorrin_.autoplayon, atMs); break;
      case 5: host_.key(zorrin_, 32, atMs); break;
      case 6: host_.key(zorrin_, pick(33, 126), atMs); break;
      case 7: host_.click(zorrin_.takewin, atMs); break;
      default: host_.click(zorrin_.autoplayoff, atMs); break;
    }
  }

  void clickNow(tk::Control& control) {
    host_.click(control);
    host_.idle();
  }

  Tally& tally_;
  std::mt19937& rng_;
  ObservedHost host_;
  Game game_{host_};
  Zorrin& zorrin_ = game_.zorrin;
  Modzorrin& mod_ = game_.mod;
  int pressDepth_ = 0;
  int spinDepth_ = 0;  // the press depth that the spin under way belongs to
  int32_t startBank_ = 0, startInvested_ = 0, startWager_ = 0, startTotal_ = 0;
};

TEST(Soak, TenThousandAutoplaySpinsKeepEveryCentAndNeverOverlap) {
  std::mt19937 rng(20261216);
  Tally tally;
  std::make_unique<Session>(tally, rng)->play();
  EXPECT_EQ(tally.overlaps, 0) << tally.firstError;
  EXPECT_EQ(tally.moneyErrors, 0) << tally.firstError;
  EXPECT_GE(tally.spins, kSpinsOnAllLines);
  EXPECT_GT(tally.seriesTaken, 0) << "no free-spin series ran to take win";
  RecordProperty("spins", tally.spins);
  RecordProperty("series_taken", tally.seriesTaken);
}

}  // namespace
