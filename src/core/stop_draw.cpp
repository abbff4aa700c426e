#include "core/stop_draw.h"

#include <algorithm>

#include "core/game.h"
#include "core/paytable.h"

StopDraw::StopDraw(Game& game) : game_(game) {}

void StopDraw::spinreel1() {
  drawOutcome();
  game_.settlement.resolvespin();
}

void StopDraw::drawOutcome() {
  clearPreviousOutcome();
  for (int reel = 1; reel <= kReels; ++reel) drawReel(reel);
  showOutcome();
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
  // Whole lists at once; `curline` ends where a loop over the lines leaves it.
  for (const auto sum : symbolsums) (z.*sum).fill(0);
  z.wildline.fill(0);
  z.curline = kPayLines + 1;
  shown_ = {};
  z.Timerrespin.setEnabled(false);
  for (z.curline = 1; z.curline <= kPayLines; ++z.curline) z.lin(z.curline).setVisible(true);
  for (mod.loopcounter = static_cast<int16_t>(std::clamp(z.linesplayed + 1, 1, 27)); mod.loopcounter <= 26;
       ++mod.loopcounter)
    z.lin(mod.loopcounter).setVisible(true);
  z.Lineflash.setVisible(false);
  game_.host.doEvents();
  const tk::Picture& blank = z.ImageList1.item(18);
  for (int cell = 1; cell <= 15; ++cell) {
    z.flasher(cell).setVisible(false);
    z.flasher(cell).setPicture(blank);
  }
  game_.host.doEvents();
  // The row lists are fixed tables (reel_strips.h): nothing to set up.
  game_.host.doEvents();
}

void StopDraw::drawReel(int reel) {
  reelstop[reel] = static_cast<int16_t>(game_.random.draw(kStops));
  reelweight[reel] = reelweights[reel];
  game_.zorrin.reeltarget(reel) = reelTopAtStop(reelstop[reel]);
}

// Nothing runs between the draws of the five reels, so what they show is
// recorded once, when all five stand.
void StopDraw::showOutcome() {
  Zorrin& z = game_.zorrin;
  drawn_ = priceStops({0, reelstop[1], reelstop[2], reelstop[3], reelstop[4], reelstop[5]});
  addOutcome(drawn_.shown, shown_);
  for (size_t s = 0; s < symbolsums.size(); ++s) z.*symbolsums[s] = shown_.sums[s];
  z.wildline = shown_.wildline;
  z.wildpos = shown_.wildpos;
  z.scatterpos = shown_.scatterpos;
  z.scatters = shown_.scatters;
}
