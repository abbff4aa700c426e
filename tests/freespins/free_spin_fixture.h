#pragma once
// A started game at 25 lines and 1 cent a line, with helpers that script
// whole spins and the glasses' columns.

#include <ostream>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace tk {
inline void PrintTo(const Picture& picture, std::ostream* os) {
  *os << '"' << picture.name << (picture.overlay.empty() ? "" : " under " + picture.overlay) << '"';
}
}  // namespace tk

struct Stops {
  int s1, s2, s3, s4, s5;
};

// Outcomes at 25 lines and 1 cent a line.
inline constexpr Stops kLose{16, 15, 16, 21, 13};        // nothing pays
inline constexpr Stops kWin175{2, 1, 10, 13, 3};         // 175, wilds in the runs on reels 2 and 3
inline constexpr Stops kThreeScatters{11, 8, 5, 1, 1};   // scatters on reels 1 to 3: 125
inline constexpr Stops kFiveScatters{11, 8, 5, 6, 8};    // scatters on every reel: 540

class FreeSpinTest : public GameTest {
 protected:
  void SetUp() override {
    start();
    mod.bank = 10000;
    mod.reelspeed = 10;
  }
  void forceStops(Stops s) { GameTest::forceStops(s.s1, s.s2, s.s3, s.s4, s.s5); }
  // The draws of an ordinary spin whose outcome stands.
  void scriptSpin(Stops s) {
    forceStops(s);
    host.scriptRandom(tk::HeadlessHost::rFor(1, mod.machinepay));
  }
  // The draws of a free spin: the stops, the multiplier's band (m = 1 is
  // x10) and the payout draw, which keeps the outcome.
  void scriptFreeSpin(Stops s, int m = 15) {
    forceStops(s);
    host.scriptRandom(tk::HeadlessHost::rFor(m, 25));
    host.scriptRandom(tk::HeadlessHost::rFor(1, mod.machinepay));
  }
  void scriptGlasses(int column1, int column2, int column3) {
    for (int column : {column1, column2, column3}) host.scriptRandom(tk::HeadlessHost::rFor(column, 5));
  }
  void clickNow(tk::Control& control) {
    host.click(control);
    host.idle();
  }
  // The state a spin with three or more scatters leaves for the banner:
  // what the presentation does before the banner timer's first tick.
  void announce() {
    zorrin.infreespins = -1;
    zorrin.freespinsplayed = 1;
    zorrin.freespins1.setVisible(true);
    zorrin.tmrhavespin.setEnabled(true);
  }
  // Runs `record` at each point where a handler lets events run, as long as
  // that point is reached; each doEvents takes 1 ms for that.
  void recordAtEventPoints(std::function<void()> record) {
    host.setDoEventsCostMs(1);
    recorder_ = [this, record] {
      record();
      host.post(recorder_, 1);
    };
    host.post(recorder_, 0);
  }

 private:
  std::function<void()> recorder_;
};

// Consecutive equal values folded into one: what a sequence of readings shows.
template <typename T>
std::vector<T> changesOf(const std::vector<T>& readings) {
  std::vector<T> changes;
  for (const T& value : readings)
    if (changes.empty() || changes.back() != value) changes.push_back(value);
  return changes;
}
