#include "viewer/pay_line_viewer.h"

#include "core/game.h"
#include "winlines/line_table.h"

namespace {

constexpr int kSecondMarkerOfLine1 = 26;

}  // namespace

PayLineViewer::PayLineViewer(Game& game) : game_(game) {
  Zorrin& zorrin = game_.zorrin;
  zorrin.Mnupaylines.onClick = [this] { Mnupaylines_Click(); };
  zorrin.lin.onMouseMove([this](int index) { lin_MouseMove(index); });
  zorrin.Btnreturn2game.onClick = [this] { Btnreturn2game_Click(); };
}

void PayLineViewer::Mnupaylines_Click() {
  Zorrin& zorrin = game_.zorrin;
  if (machineNotAtRest()) return;
  entering_ = true;
  zorrin.tmrlineflash.setEnabled(false);
  zorrin.tmrautospin.setEnabled(false);
  zorrin.Lineflash.setVisible(false);
  game_.host.doEvents();
  for (int n = 1; n <= 5; ++n) zorrin.reel(n).setVisible(false);
  for (int n = 1; n <= 5; ++n) zorrin.reelWindow(n).setVisible(false);
  for (int k = 1; k <= 26; ++k) {
    zorrin.lin(k).setEnabled(true);
    zorrin.lin(k).setVisible(true);
  }
  game_.host.doEvents();
  zorrin.flasher.setVisible(false);
  zorrin.setKeyPreview(false);
  hideMachine();
  hideSideMenus();
  zorrin.Btnreturn2game.setVisible(true);
  entering_ = false;
  game_.host.doEvents();
}

// The return gives the coin, line and bet buttons and the keyboard back
// whatever they were before, so the viewer waits for a machine at rest.
// Entered while the gamble panel shows, the return would let a spin start
// under the open panel. A press keeps the autoplay-on button disabled until
// its spin has ended, but the menu stays live where that spin lets pending
// events run; entered there, the rest of the spin would disable the markers
// and give the keyboard back inside the viewer. A series total waiting for
// take win would bring the machine back inside the viewer when taken.
bool PayLineViewer::machineNotAtRest() const {
  const Zorrin& zorrin = game_.zorrin;
  return zorrin.pandouble.visible() || !zorrin.autoplayon.enabled() || zorrin.takewin.visible() ||
         game_.machineBusy();
}

// Only their visibility: the return finds each button's offer as it was.
void PayLineViewer::hideMachine() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.play.setVisible(false);
  zorrin.payline.setVisible(false);
  zorrin.COINSIN.setVisible(false);
  zorrin.doublebutton.setVisible(false);
  zorrin.notes.setVisible(false);
  zorrin.autoplayon.setVisible(false);
  zorrin.autoplayoff.setVisible(false);
}

// The exit menu stays, the only one left on the menu bar.
void PayLineViewer::hideSideMenus() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.mnuplayer.setVisible(false);
  zorrin.mnuabout.setVisible(false);
  zorrin.mnuptble.setVisible(false);
  zorrin.Mnupaylines.setVisible(false);
}

void PayLineViewer::lin_MouseMove(int index) {
  if (index < 1 || index > kSecondMarkerOfLine1) return;
  const int line = index == kSecondMarkerOfLine1 ? 1 : index;
  drawPayLine(game_.zorrin, line, 1, LineMarkers::Untouched, UnusedSegments::Hide);
}

void PayLineViewer::Btnreturn2game_Click() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.tmrlineflash.setEnabled(true);
  if (zorrin.autoplaystate > 0) zorrin.tmrautospin.setEnabled(true);
  zorrin.Lineflash.setVisible(false);
  for (int n = 1; n <= 5; ++n) zorrin.reel(n).setVisible(true);
  for (int n = 1; n <= 5; ++n) zorrin.reelWindow(n).setVisible(true);
  zorrin.flasher.setVisible(false);
  zorrin.setKeyPreview(true);
  showMachine();
  showSideMenus();
  zorrin.Btnreturn2game.setVisible(false);
  // Only line 1's second marker stays live, as it is after start-up.
  for (int k = 1; k <= 25; ++k) {
    zorrin.lin(k).setEnabled(false);
    zorrin.lin(k).setVisible(true);
  }
  zorrin.lin(kSecondMarkerOfLine1).setVisible(true);
}

// The gamble button comes back with the offer it had.
void PayLineViewer::showMachine() {
  Zorrin& zorrin = game_.zorrin;
  for (int k = 1; k <= 6; ++k) {
    zorrin.play(k).setVisible(true);
    zorrin.play(k).setEnabled(true);
  }
  for (int k = 1; k <= 5; ++k) {
    zorrin.payline(k).setVisible(true);
    zorrin.payline(k).setEnabled(true);
  }
  zorrin.COINSIN.setVisible(true);
  zorrin.doublebutton.setVisible(true);
  showAutoplayButtons();
  zorrin.autoplayon.setEnabled(true);
  zorrin.notes.setVisible(true);
  zorrin.notes.setEnabled(true);
  zorrin.COINSIN.setEnabled(true);
}

void PayLineViewer::showAutoplayButtons() {
  Zorrin& zorrin = game_.zorrin;
  const bool autoplayOff = zorrin.autoplaystate == 0;
  zorrin.autoplayon.setVisible(autoplayOff);
  zorrin.autoplayoff.setVisible(!autoplayOff);
}

void PayLineViewer::showSideMenus() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.mnuplayer.setVisible(true);
  zorrin.mnuabout.setVisible(true);
  zorrin.mnuptble.setVisible(true);
  zorrin.Mnupaylines.setVisible(true);
}
