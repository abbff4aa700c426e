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
  for (const auto sum : symbolsums) std::fill((z.*sum).begin() + 1, (z.*sum).end(), int16_t{0});
  std::fill(z.wildline.begin() + 1, z.wildline.end(), int16_t{0});
  z.Timerrespin.setEnabled(false);
  // A local counter runs faster; `curline` is left where the loop over the
  // lines on it would leave it.
  for (int line = 1; line <= kPayLines; ++line) z.lin(line).setVisible(true);
  z.curline = kPayLines + 1;
  for (mod.loopcounter = static_cast<int16_t>(std::clamp(z.linesplayed + 1, 1, 27)); mod.loopcounter <= 26;
       ++mod.loopcounter)
    z.lin(mod.loopcounter).setVisible(true);
  z.Lineflash.setVisible(false);
  game_.host.doEvents();
  const tk::Picture& blank = z.ImageList1.item(18);
  for (int cell = 1; cell <= 15; ++cell) {
    tk::PictureBox& box = z.flasher(cell);
    box.setVisible(false);
    box.setPicture(blank);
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
// worked out once, when all five stand, and added onto what the clearing left
// as if they had been recorded one after another.
void StopDraw::showOutcome() {
  Zorrin& z = game_.zorrin;
  priceStops({0, reelstop[1], reelstop[2], reelstop[3], reelstop[4], reelstop[5]}, drawn_);
  const ShownOutcome& shown = drawn_.shown;
  for (size_t s = 0; s < symbolsums.size(); ++s) {
    Zorrin::ByLine& sum = z.*symbolsums[s];
    for (int line = 0; line <= kPayLines; ++line) sum[line] = static_cast<int16_t>(sum[line] + shown.sums[s][line]);
  }
  // A later reel's wild or scatter is the one remembered.
  for (int line = 0; line <= kPayLines; ++line)
    z.wildline[line] = shown.wildline[line] != 0 ? shown.wildline[line] : z.wildline[line];
  for (int reel = 1; reel <= kReels; ++reel) {
    if (shown.wildpos[reel] != 0) z.wildpos[reel] = shown.wildpos[reel];
    if (shown.scatterpos[reel] != 0) z.scatterpos[reel] = shown.scatterpos[reel];
  }
  z.scatters = static_cast<int16_t>(z.scatters + shown.scatters);
}
