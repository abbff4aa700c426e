#include "core/settlement.h"

#include <algorithm>

#include "core/game.h"
#include "core/paytable.h"
#include "toolkit/numbers.h"

Settlement::Settlement(Game& game) : game_(game) {}

void Settlement::resolvespin() {
  resolveOutcome();
  if (game_.zorrin.infreespins == 0) unpresentedWin_ = game_.zorrin.lastwin;
  game_.reelAnimation.animate();
  unpresentedWin_ = 0;
  game_.presentation.present();
}

void Settlement::payUnpresentedWin() {
  if (unpresentedWin_ > 0 && tk::checkedAdd(game_.mod.bank, unpresentedWin_)) unpresentedWin_ = 0;
}

// A loop, not a call back into the draw: any number of withdrawals in a row
// costs no memory and no call depth.
void Settlement::resolveOutcome() {
  for (;;) {
    game_.evaluation.evaluate();
    if (settle()) return;
    // Neither the multiplier nor the presentation may see a withdrawn
    // outcome's win kinds.
    clearWinKinds();
    game_.stopDraw.drawOutcome();
  }
}

bool Settlement::settle() { return game_.zorrin.infreespins == -1 ? settleFreeSpin() : settleOrdinary(); }

// Free spins take no stake and count no game.
bool Settlement::settleFreeSpin() {
  Zorrin& z = game_.zorrin;
  Modzorrin& mod = game_.mod;
  game_.multiplier.freespinbusiness();
  tk::checkedMultiply(z.lastwin, z.freespinmult);
  Booking booked;
  booked.total = tk::checkedAdd(mod.total, z.lastwin);
  booked.freespinwin = tk::checkedAdd(z.freespinwin, z.lastwin);
  if (stands(payoutdraw())) return true;
  if (booked.freespinwin) z.freespinwin -= z.lastwin;
  if (booked.total) mod.total -= z.lastwin;
  z.lastwin = 0;
  z.scatters = 0;
  return false;
}

bool Settlement::settleOrdinary() {
  Zorrin& z = game_.zorrin;
  Modzorrin& mod = game_.mod;
  // A stake that does not fit its 16 bits books nothing.
  const auto stake = stakeOf(z.betperline, z.linesplayed);
  Booking booked;
  booked.total = tk::checkedAdd(mod.total, z.lastwin);
  booked.wager = stake && tk::checkedAdd(mod.wager, *stake);
  booked.games = tk::checkedAdd(mod.games, 1);
  booked.bank = stake && tk::checkedAdd(mod.bank, -int64_t{*stake});
  if (stands(payoutdraw())) return true;
  if (booked.wager) mod.wager -= *stake;
  if (booked.total) mod.total -= z.lastwin;
  if (booked.bank) mod.bank += *stake;
  if (booked.games) mod.games -= 1;
  z.lastwin = 0;
  z.scatters = 0;
  z.freespinmult = 1;
  return false;
}

// One in `machinepay` winning outcomes stands. A payout setting below 1 lets
// every outcome stand instead of withdrawing every win for ever.
int Settlement::payoutdraw() { return game_.random.draw(std::max<int>(game_.mod.machinepay, 1)); }

bool Settlement::stands(int draw) const { return draw == 1 || game_.zorrin.lastwin == 0; }

void Settlement::clearWinKinds() {
  for (int line = 1; line <= 25; ++line) game_.zorrin.wintype[line] = winnone;
}
