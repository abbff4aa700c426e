#pragma once
// A started game with sounds on, ready to offer, open and play the gamble.

#include <cstdint>
#include <functional>

#include "support/game_fixture.h"

class GambleTest : public GameTest {
 protected:
  void SetUp() override {
    start();
    mod.soundonoff = -1;
    host.clearSounds();
  }

  // The state a paying ordinary spin leaves: the win in the credit and the
  // gamble button enabled.
  void offer(int32_t win, int32_t bank) {
    zorrin.lastwin = win;
    mod.bank = bank;
    zorrin.doublebutton.setEnabled(true);
  }
  void clickNow(tk::Control& control) {
    host.click(control);
    host.idle();
  }
  void open() { clickNow(zorrin.doublebutton); }
  // The next card drawn: 1 hearts, 2 clubs, 3 diamonds, 4 spades.
  void forceCard(int card) { host.scriptRandom(tk::HeadlessHost::rFor(card, 4)); }
  // A bet on `card`; `look` (when given) runs at the bet's first point of
  // letting events run, right after the draw.
  void bet(tk::Control& button, int card, std::function<void()> look = {}) {
    forceCard(card);
    host.click(button);
    if (look) lookAt(std::move(look));
    host.idle();
  }
  // Runs `look` at the first point, `delayMs` from now or later, where
  // pending events run.
  void lookAt(std::function<void()> look, int64_t delayMs = 0) { host.post(std::move(look), delayMs); }

  bool machineGivenBack() const {
    for (int k = 1; k <= 6; ++k)
      if (!zorrin.play(k).enabled()) return false;
    for (int k = 1; k <= 5; ++k)
      if (!zorrin.payline(k).enabled()) return false;
    return zorrin.COINSIN.enabled() && zorrin.notes.enabled() && zorrin.autoplayon.enabled() &&
           zorrin.keyPreview() && zorrin.focus() == nullptr;
  }
  bool machineLocked() const {
    for (int k = 1; k <= 6; ++k)
      if (zorrin.play(k).enabled()) return false;
    for (int k = 1; k <= 5; ++k)
      if (zorrin.payline(k).enabled()) return false;
    return !zorrin.COINSIN.enabled() && !zorrin.notes.enabled() && !zorrin.autoplayon.enabled() &&
           !zorrin.doublebutton.enabled() && !zorrin.keyPreview();
  }
};
