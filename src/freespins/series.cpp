#include "freespins/series.h"

#include "core/game.h"
#include "toolkit/numbers.h"

namespace {

// A free spin starts once 1.6 seconds have passed since the reels stood
// (at once after a losing spin, which leaves 50 ticks).
constexpr int16_t kTicksBeforeRespin = 15;

}  // namespace

FreeSpinSeries::FreeSpinSeries(Game& game) : game_(game) {
  game_.zorrin.Timerrespin.onTimer = [this] { Timerrespin_Timer(); };
  game_.zorrin.takewin.onClick = [this] { takewin_Click(); };
}

void FreeSpinSeries::Timerrespin_Timer() {
  Zorrin& zorrin = game_.zorrin;
  game_.host.doEvents();
  const int button = Zorrin::betButtonIndex(zorrin.betperline);
  if (zorrin.ticks <= kTicksBeforeRespin || zorrin.autorespin != -1) return;
  zorrin.Lblcurrentwin.setCaption("");
  zorrin.ticks = 0;
  // The press runs the whole free spin before it returns. A take win queued
  // while the last free spin's reels turned may run inside it, and has then
  // given the machine and the keyboard back for good.
  takenInPress_ = false;
  if (button != 0) zorrin.play(button).press();
  if (!takenInPress_ || zorrin.infreespins == -1) zorrin.setKeyPreview(false);
}

void FreeSpinSeries::takewin_Click() {
  Zorrin& zorrin = game_.zorrin;
  Modzorrin& mod = game_.mod;
  // Left on offer with a total that the credit could not take, the button
  // waits while a series runs or the gamble panel shows.
  if (zorrin.infreespins == -1 || zorrin.pandouble.visible()) return;
  takenInPress_ = true;
  mod.playSound(mod.clicksound);
  // Cuts off the looping free-spin music.
  mod.playSound(zorrin.sound110);
  zorrin.keycount = 0;
  zorrin.freespinsplayed = 0;
  zorrin.freespinstotal = 0;
  zorrin.infreespins = 0;
  zorrin.wincountvalue = 0;
  zorrin.wincountstep = 0;
  zorrin.ticks = 0;
  if (untaken_ > 0 && tk::checkedAdd(zorrin.freespinwin, untaken_)) untaken_ = 0;
  zorrin.showWin(zorrin.freespinwin);
  const bool paid = paySeriesTotal();
  zorrin.spinsleft.setVisible(false);
  restoreMachine();
  if (zorrin.autoplaystate > 0)
    carryOnAutoplay();
  else
    handBackToPlayer(paid);
  zorrin.takewin.setVisible(!paid);
  if (!paid) holdUntakenTotal();
}

// A total that the credit could not take stays on offer until it has room.
void FreeSpinSeries::holdUntakenTotal() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.takewin.setEnabled(true);
  if (tk::checkedAdd(untaken_, zorrin.freespinwin)) zorrin.freespinwin = 0;
}

void FreeSpinSeries::payUntakenTotal() {
  if (untaken_ > 0 && tk::checkedAdd(game_.mod.bank, untaken_)) untaken_ = 0;
}

// A total that the credit cannot hold stays unpaid rather than vanish, and
// `freespintaken` only ever holds money that is in the credit, since the
// gamble takes it back out.
bool FreeSpinSeries::paySeriesTotal() {
  Zorrin& zorrin = game_.zorrin;
  const bool paid = tk::checkedAdd(game_.mod.bank, zorrin.freespinwin);
  zorrin.showCredit(game_.mod.bank);
  if (!paid) return false;
  zorrin.freespintaken = zorrin.freespinwin;
  zorrin.freespinwin = 0;
  return true;
}

void FreeSpinSeries::restoreMachine() {
  Zorrin& zorrin = game_.zorrin;
  for (int k = 1; k <= 6; ++k) {
    zorrin.play(k).setEnabled(true);
    zorrin.play(k).setVisible(true);
  }
  for (int k = 1; k <= 5; ++k) {
    zorrin.payline(k).setVisible(true);
    zorrin.payline(k).setEnabled(true);
  }
  zorrin.LABLASTBET.setVisible(true);
  zorrin.lbllast.setVisible(true);
  zorrin.LABTHISWIN.setVisible(false);
  zorrin.Lblcurrentwin.setVisible(false);
  zorrin.notes.setVisible(true);
  zorrin.COINSIN.setVisible(true);
  zorrin.doublebutton.setVisible(true);
}

// Autoplay goes on by itself: no gamble, no menus, no keyboard.
void FreeSpinSeries::carryOnAutoplay() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.setSideMenusEnabled(false);
  zorrin.autoplayoff.setVisible(true);
  zorrin.autoplayoff.setEnabled(true);
  zorrin.autoplayon.setVisible(false);
}

void FreeSpinSeries::handBackToPlayer(bool offerGamble) {
  Zorrin& zorrin = game_.zorrin;
  zorrin.setSideMenusEnabled(true);
  zorrin.autoplayon.setVisible(true);
  zorrin.autoplayon.setEnabled(true);
  zorrin.autoplayoff.setVisible(false);
  zorrin.COINSIN.setEnabled(true);
  zorrin.notes.setEnabled(true);
  zorrin.tmrautospin.setEnabled(false);
  zorrin.doublebutton.setVisible(true);
  zorrin.doublebutton.setEnabled(offerGamble);
  zorrin.takewin.setVisible(false);
  zorrin.setKeyPreview(true);
  if (const int button = Zorrin::betButtonIndex(zorrin.betperline)) focusbutton = button;
  if (focusbutton != 0) zorrin.setFocus(zorrin.play(focusbutton));
}
