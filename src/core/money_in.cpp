#include "core/money_in.h"

#include <algorithm>
#include <array>

#include "core/game.h"
#include "core/paytable.h"
#include "toolkit/numbers.h"

namespace {

constexpr int32_t kCoinCents = 25;
constexpr int32_t kNoteCents = 5000;
constexpr int kSpaceBar = 32;

// linesplayed by line button 1..5.
constexpr std::array<int16_t, 6> kLinesOfButton{0, 1, 5, 10, 15, 25};

}  // namespace

MoneyIn::MoneyIn(Game& game) : game_(game) {
  Zorrin& z = game_.zorrin;
  z.COINSIN.onClick = [this] { COINSIN_Click(); };
  z.notes.onClick = [this] { notes_Click(); };
  z.payline.onClick([this](int index) { payline_Click(index); });
  z.onKeyPress = [this](int& key) { zorrin_KeyPress(key); };
}

void MoneyIn::COINSIN_Click() {
  Zorrin& z = game_.zorrin;
  z.pannomoney.setVisible(false);
  putMoneyIn(kCoinCents);
  z.showCredit(game_.mod.bank);
  z.setFocusToForm();
  z.setKeyPreview(true);
}

void MoneyIn::notes_Click() {
  Zorrin& z = game_.zorrin;
  Modzorrin& mod = game_.mod;
  if (z.infreespins == -1) return;
  mod.playSound(mod.clicksound);
  putMoneyIn(kNoteCents);
  z.pannomoney.setVisible(false);
  z.showCredit(mod.bank);
  z.setKeyPreview(true);
}

void MoneyIn::putMoneyIn(int32_t cents) {
  Modzorrin& mod = game_.mod;
  int32_t bank = mod.bank;
  int32_t amountinvested = mod.amountinvested;
  if (!tk::checkedAdd(bank, cents) || !tk::checkedAdd(amountinvested, cents)) return;
  mod.bank = bank;
  mod.amountinvested = amountinvested;
}

// The stake is checked at the press and taken at the settlement: lines
// changed in between (autoplay switched off inside a spin gives the buttons
// back) would take a stake that the credit was never checked for.
void MoneyIn::payline_Click(int index) {
  Zorrin& z = game_.zorrin;
  if (game_.machineBusy()) return;
  if (index >= 1 && index <= 5) z.linesplayed = kLinesOfButton[index];
  showLineMarkers();
  for (game_.mod.loopcounter = 1; game_.mod.loopcounter <= 15; ++game_.mod.loopcounter)
    z.flasher(game_.mod.loopcounter).setVisible(false);
}

// Coloured tabs for the played lines, grey ones for the others.
void MoneyIn::showLineMarkers() {
  Zorrin& z = game_.zorrin;
  int16_t& k = game_.mod.loopcounter;
  for (k = 1; k <= 25; ++k) z.lin(k).setPicture(z.linepics.item(k));
  z.lin(26).setPicture(z.linepics.item(1));
  for (k = static_cast<int16_t>(std::clamp(z.linesplayed + 1, 1, 26)); k <= 25; ++k)
    z.lin(k).setPicture(z.linepics.item(k + 25));
}

void MoneyIn::zorrin_KeyPress(int& key) {
  Zorrin& z = game_.zorrin;
  Modzorrin& mod = game_.mod;
  if (z.infreespins == -1) return;
  if (creditShortOfStake(z.betperline, z.linesplayed, mod.bank)) {
    mod.playSound(z.sound125);
    z.pannomoney.setVisible(true);
    z.setFocusToForm();
    return;
  }
  z.autoplayon.setEnabled(false);
  tk::checkedAdd(z.keycount, 1);
  // A key that arrives while an earlier one is still pressing presses nothing.
  if (z.keycount > 1) return;
  if (key == kSpaceBar) {
    z.currentBetButton().press();
    z.keycount = 0;
  } else {
    key = kSpaceBar;
    z.keycount = 0;
  }
  z.autoplayon.setEnabled(true);
}
