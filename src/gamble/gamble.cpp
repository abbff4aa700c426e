#include "gamble/gamble.h"

#include "core/game.h"
#include "toolkit/money.h"
#include "toolkit/numbers.h"

namespace {

constexpr int kJoker = 5;
constexpr int kFirstSuitIcon = 6;

// Whether a sum or product worked out in 64 bits fits a 32-bit amount.
bool fits32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

}  // namespace

Gamble::Gamble(Game& game) : game_(game) {
  Zorrin& z = game_.zorrin;
  z.doublebutton.onClick = [this] { doublebutton_Click(); };
  z.cancelbet.onClick = [this] { cancelbet_Click(); };
  z.betblack.onClick = [this] { betblack_Click(); };
  z.betred.onClick = [this] { betred_Click(); };
  z.suitbet.onClick([this](int index) { suitbet_Click(index); });
}

void Gamble::doublebutton_Click() {
  Zorrin& z = game_.zorrin;
  // A spin's end steps would give the machine back under the panel, and the
  // viewer's entry would hide it around the panel; the offer stands until then.
  if (game_.machineBusy()) return;
  game_.mod.playSound(game_.mod.clicksound);
  z.piccardholder.setPicture(z.imagelistcards.item(kJoker));
  for (int i = 1; i <= 4; ++i) z.suitbet(i).setPicture(z.imagelistcards.item(kFirstSuitIcon - 1 + i));
  z.flasher.setVisible(false);
  z.tmrlineflash.setEnabled(false);
  z.Tmrscatters.setEnabled(false);
  z.tmrnospinwild.setEnabled(false);
  z.Tmrwincounter.setEnabled(false);
  z.doublebutton.setEnabled(false);
  z.COINSIN.setEnabled(false);
  z.betred.setEnabled(true);
  z.betblack.setEnabled(true);
  z.cancelbet.setEnabled(true);
  z.pandouble.setVisible(true);
  z.gamblewin.setVisible(false);
  z.gamblelose.setVisible(false);
  z.payline.setEnabled(false);
  z.play.setEnabled(false);
  // Money in or autoplay while the panel shows would change the credit the
  // panel has to pay back into, or spin as soon as it closes.
  z.notes.setEnabled(false);
  z.autoplayon.setEnabled(false);
  takeStake();
  showStakeOnMeters();
  showAtRisk();
  z.lblblackred.setVisible(true);
  z.lblsuit.setVisible(true);
  showPossibleWins();
  // A credit that cannot give up the stake keeps it, and nothing is at risk.
  if (!tk::checkedAdd(game_.mod.bank, -int64_t{z.atrisk})) z.atrisk = 0;
  stake_ = z.atrisk;
  z.showCredit(game_.mod.bank);
  z.setKeyPreview(false);
  game_.host.doEvents();
}

// The last spin's win, or the series total that take win has just paid.
void Gamble::takeStake() {
  Zorrin& z = game_.zorrin;
  z.atrisk = z.lastwin;
  if (z.freespintaken > 0) z.atrisk = z.freespintaken;
  z.freespintaken = 0;
}

void Gamble::showStakeOnMeters() { game_.zorrin.showWin(game_.zorrin.atrisk); }

void Gamble::showAtRisk() {
  Zorrin& z = game_.zorrin;
  z.risklab.setCaption("At Risk  " + tk::decimalText(z.atrisk));
}

// A possible win too big for an amount keeps the label's previous text.
void Gamble::showPossibleWins() {
  Zorrin& z = game_.zorrin;
  const int64_t colourWin = int64_t{z.atrisk} * 2;
  const int64_t suitWin = int64_t{z.atrisk} * 4;
  if (fits32(colourWin)) z.lblblackred.setCaption("Black/Red Win = " + tk::decimalText(colourWin));
  if (fits32(suitWin)) z.lblsuit.setCaption("Suit Win = " + tk::decimalText(suitWin));
}

void Gamble::cancelbet_Click() {
  Zorrin& z = game_.zorrin;
  Modzorrin& mod = game_.mod;
  // Not inside a bet, and not when the credit could not take the amount:
  // the amount then stays at risk rather than being lost.
  if (running_ != nullptr || !fits32(int64_t{mod.bank} + z.atrisk)) return;
  z.pandouble.setVisible(false);
  z.doublebutton.setEnabled(false);
  payOut(z.atrisk);
  mod.playSound(z.sound107);
  z.showCredit(mod.bank);
  showStakeOnMeters();
  giveMachineBack();
}

// Into the credit, and the gain over the stake into total won: the spin or
// series that won the stake has counted it already.
void Gamble::payOut(int64_t amount) {
  Modzorrin& mod = game_.mod;
  tk::checkedAdd(mod.bank, amount);
  tk::checkedAdd(mod.total, amount - stake_);
}

void Gamble::giveMachineBack() {
  Zorrin& z = game_.zorrin;
  z.payline.setEnabled(true);
  z.play.setEnabled(true);
  z.COINSIN.setEnabled(true);
  z.notes.setEnabled(true);
  z.autoplayon.setEnabled(true);
  z.setFocusToForm();
  z.setKeyPreview(true);
}

void Gamble::payOpenGamble() {
  Zorrin& z = game_.zorrin;
  if (!z.pandouble.visible()) return;
  const int64_t owed = amountOwed();
  if (owed <= 0 || !fits32(int64_t{game_.mod.bank} + owed)) return;
  payOut(owed);
  // Paid: the exit menu's second pass through the close pays nothing.
  z.atrisk = 0;
}
