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
  int line = 1;
  for (; line <= z.linesplayed; ++line) {
    z.curline = static_cast<int16_t>(line);
    if (isPayLine(line)) payLine(line);
  }
  tk::checkedAssign(z.curline, line);
}

void Evaluation::payLine(int line) {
  for (const PayingSymbol& symbol : paytable) payRun(symbol, line);
}

// Each symbol is decoded on its own: pays add up, the later kind stays.
void Evaluation::payRun(const PayingSymbol& symbol, int line) {
  Zorrin& z = game_.zorrin;
  const WinKind kind = winKindOfSum((z.*symbol.sum)[line]);
  if (kind == winnone) return;
  tk::checkedAdd(z.lastwin, int64_t{z.betperline} * payFor(symbol, kind));
  z.winline[line] = static_cast<int16_t>(line);
  z.wintype[line] = kind;
}
