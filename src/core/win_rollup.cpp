#include "core/win_rollup.h"

#include <cstdint>

#include "core/game.h"
#include "toolkit/money.h"
#include "toolkit/numbers.h"

namespace {

// The step of the next tick, by the value just reached: the count speeds up
// past a dollar so that big wins do not take minutes.
int16_t rollupStep(int32_t counted) {
  struct Row {
    int32_t upTo;
    int16_t step;
  };
  static const Row rollupsteps[] = {{100, 1},  {120, 14},  {150, 20},  {200, 30},   {300, 40},
                                    {450, 60}, {600, 80},  {700, 100}, {1000, 150}, {1500, 200}};
  if (counted <= 0) return 0;
  for (const Row& row : rollupsteps)
    if (counted <= row.upTo) return row.step;
  return 500;
}

}  // namespace

WinRollup::WinRollup(Game& game) : game_(game) {
  game_.zorrin.tmrtick.onTimer = [this] { tmrtick_Timer(); };
  game_.zorrin.Tmrwincounter.onTimer = [this] { Tmrwincounter_Timer(); };
}

// The count stops at its 16-bit limit; its readers only compare it with
// small thresholds, which keep holding there.
void WinRollup::tmrtick_Timer() { tk::checkedAdd(game_.zorrin.ticks, 1); }

// A count that the events let in have stopped (the gamble opened on the
// stake, or a spin that won nothing began) stays stopped and leaves the
// meters to them.
void WinRollup::Tmrwincounter_Timer() {
  game_.host.doEvents();
  if (game_.zorrin.infreespins == -1)
    completeFreeSpinCount();
  else if (game_.zorrin.Tmrwincounter.enabled())
    countUp();
}

// In free spins the count completes at once and arms the next free spin.
void WinRollup::completeFreeSpinCount() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.showWin(zorrin.freespinwin);
  zorrin.Tmrwincounter.setEnabled(false);
  zorrin.Lblcurrentwin.setCaption(tk::plainMoney(zorrin.lastwin));
  zorrin.wincountvalue = 0;
  zorrin.wincountstep = 0;
  zorrin.takewin.setEnabled(false);
  game_.host.doEvents();
  zorrin.Timerrespin.setEnabled(true);
}

// The credit meters keep the credit after the stake until the count is done.
void WinRollup::countUp() {
  Zorrin& zorrin = game_.zorrin;
  if (game_.mod.winroll == 0) zorrin.wincountvalue = zorrin.lastwin;
  tk::checkedAdd(zorrin.wincountvalue, zorrin.wincountstep);
  zorrin.wincountstep = rollupStep(zorrin.wincountvalue);
  if (zorrin.wincountvalue < zorrin.lastwin) {
    zorrin.showWin(zorrin.wincountvalue);
    return;
  }
  zorrin.showWin(zorrin.lastwin);
  zorrin.showCredit(game_.mod.bank);
  zorrin.Tmrwincounter.setEnabled(false);
  zorrin.wincountvalue = 0;
}
