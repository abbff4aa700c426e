#include "core/stop_draw.h"

#include <algorithm>

#include "core/game.h"

namespace {

// The per-line sums of the ten paying symbols, in the order of Symbol.
constexpr std::array<Zorrin::ByLine Zorrin::*, 10> kSymbolSums{
    &Zorrin::symj,        &Zorrin::symk,    &Zorrin::symq,        &Zorrin::symdart, &Zorrin::symbarrel,
    &Zorrin::symcocktail, &Zorrin::symtaps, &Zorrin::symelephant, &Zorrin::symstag, &Zorrin::symportrait};

}  // namespace

StopDraw::StopDraw(Game& game) : game_(game) {}

void StopDraw::spinreel1() {
  drawOutcome();
  game_.settlement.resolvespin();
}

void StopDraw::drawOutcome() {
  clearPreviousOutcome();
  for (int reel = 1; reel <= kReels; ++reel) drawReel(reel);
}

void StopDraw::clearPreviousOutcome() {
  Zorrin& z = game_.zorrin;
  Modzorrin& mod = game_.mod;
  z.doublebutton.setEnabled(false);
  z.pannomoney.setVisible(false);
  z.tmrlineflash.setEnabled(false);
  z.Tmrscatters.setEnabled(false);
  z.tmrnospinwild.setEnabled(false);
  z.tmrtick.setEnabled(false);
  z.timerwild.setEnabled(false);
  // The loops run on the shared loop variables: the win-line display starts
  // from what they leave in `curline` and `loopcounter`.
  for (z.curline = 1; z.curline <= kReels; ++z.curline) {
    z.scatterpos[z.curline] = 0;
    z.wildpos[z.curline] = 0;
  }
  z.scatters = 0;
  for (z.curline = 1; z.curline <= kPayLines; ++z.curline) {
    for (const auto sum : kSymbolSums) (z.*sum)[z.curline] = 0;
    z.wildline[z.curline] = 0;
  }
  z.Timerrespin.setEnabled(false);
  for (z.curline = 1; z.curline <= kPayLines; ++z.curline) z.lin(z.curline).setVisible(true);
  for (mod.loopcounter = static_cast<int16_t>(std::clamp(z.linesplayed + 1, 1, 27)); mod.loopcounter <= 26;
       ++mod.loopcounter)
    z.lin(mod.loopcounter).setVisible(true);
  z.Lineflash.setVisible(false);
  game_.host.doEvents();
  for (int cell = 1; cell <= 15; ++cell) {
    z.flasher(cell).setVisible(false);
    z.flasher(cell).setPicture(z.ImageList1.item(18));
  }
  game_.host.doEvents();
  // The row lists are fixed tables (reel_strips.h): nothing to set up.
  game_.host.doEvents();
}

void StopDraw::drawReel(int reel) {
  reelstop[reel] = static_cast<int16_t>(game_.random.draw(kStops));
  reelweight[reel] = reelweights[reel];
  game_.zorrin.reeltarget(reel) = reelTopAtStop(reelstop[reel]);
  // Stop s shows strip cells s - 1, s and s + 1 in the top, middle and bottom rows.
  for (int row = top; row <= bottom; ++row) recordCell(reel, row, reelstrip[reel][reelstop[reel] - 1 + row]);
}

void StopDraw::recordCell(int reel, int row, Symbol symbol) {
  Zorrin& z = game_.zorrin;
  const int16_t weight = reelweight[reel];
  switch (symbol) {
    case Symbol::wild:
      for (const int16_t line : rowlines[reel][row]) {
        for (const auto sum : kSymbolSums) (z.*sum)[line] = static_cast<int16_t>((z.*sum)[line] + weight);
        z.wildline[line] = weight;
      }
      z.wildpos[reel] = cellnumber(reel, row);
      break;
    case Symbol::scatter:
      // A scatter adds to no sum, so it breaks every run through its cell.
      ++z.scatters;
      z.scatterpos[reel] = cellnumber(reel, row);
      break;
    default: {
      Zorrin::ByLine& sums = z.*kSymbolSums[static_cast<size_t>(symbol)];
      for (const int16_t line : rowlines[reel][row]) sums[line] = static_cast<int16_t>(sums[line] + weight);
    }
  }
}
