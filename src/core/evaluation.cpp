#include "core/evaluation.h"

#include "core/game.h"
#include "core/paytable.h"
#include "toolkit/numbers.h"

Evaluation::Evaluation(Game& game) : game_(game) {}

void Evaluation::evaluate() {
  Zorrin& z = game_.zorrin;
  if (game_.mod.reelspeed == 0) game_.mod.reelspeed = 1;
  if (z.infreespins == 0) {
    z.freespinwin = 0;
    z.freespinmult = 1;
  }
  z.lastwin = 0;
  z.atrisk = 0;
  for (int line = 1; line <= 25; ++line) z.winline[line] = 0;
  payScatters();
  payLines();
  if (z.lastwin > 0) z.wincountstep = 1;
}

// Scatters pay a multiple of the stake wherever they show.
void Evaluation::payScatters() {
  Zorrin& z = game_.zorrin;
  if (z.scatters < 2 || z.scatters > 5) return;
  const auto stake = stakeOf(z.betperline, z.linesplayed);
  if (!stake) return;
  tk::checkedAdd(z.lastwin, int64_t{*stake} * scatterpay[z.scatters]);
}

// Only the played lines are looked at; the shared `curline` ends one above them.
void Evaluation::payLines() {
  Zorrin& z = game_.zorrin;
  priceLines();
  // A local counter runs faster; `curline` is left where the loop over the
  // lines on it would leave it: one above them, or on the last line when
  // that does not fit its 16 bits.
  int line = 1;
  for (; line <= z.linesplayed; ++line)
    if (isPayLine(line) && (*wins_)[line].kind != winnone) payLine(line, (*wins_)[line]);
  if (!tk::checkedAssign(z.curline, line)) z.curline = static_cast<int16_t>(line - 1);
}

// The window's sums are nearly always those the last draw recorded, whose
// lines the draw has priced already.
void Evaluation::priceLines() {
  const Zorrin& z = game_.zorrin;
  const PricedOutcome& drawn = game_.stopDraw.drawn();
  bool asDrawn = true;
  for (size_t s = 0; s < symbolsums.size() && asDrawn; ++s) asDrawn = z.*symbolsums[s] == drawn.shown.sums[s];
  if (asDrawn) {
    wins_ = &drawn.lines;
    return;
  }
  SymbolSums sums;
  for (size_t s = 0; s < sums.size(); ++s) sums[s] = z.*symbolsums[s];
  pricedHere_ = priceSums(sums);
  wins_ = &pricedHere_;
}

// A line's symbols are priced together: their pays add up, the later kind
// stays. The strips let no line pay more than 1500 times the bet, so at any
// 16-bit bet the 25 lines stay inside `lastwin`'s 32 bits and one addition
// per line books what one per symbol would.
void Evaluation::payLine(int line, const LineWin& win) {
  Zorrin& z = game_.zorrin;
  tk::checkedAdd(z.lastwin, int64_t{z.betperline} * win.pays);
  z.winline[line] = static_cast<int16_t>(line);
  z.wintype[line] = win.kind;
}
