#include "options/pay_table_window.h"

#include "core/game.h"

Zorrinpays::Zorrinpays(Game& game) : SideForm(game, "zorrinpays") {
  layOut();
  onQueryUnload = handler([this] { zorrinpays_QueryUnload(); });
  btnunloadpays.onClick = handler([this] { btnunloadpays_Click(); });
}

void Zorrinpays::btnunloadpays_Click() {
  game_.zorrin.setEnabled(true);
  close();
}

// Whatever closes the window, the main window is given back first; the
// window is unloading already, so it is not asked to close again.
void Zorrinpays::zorrinpays_QueryUnload() { game_.zorrin.setEnabled(true); }

void Zorrinpays::CenterForm(tk::Form& window) { centreOverMainWindow(window); }

void Zorrinpays::layOut() {
  setCaption("ZORRIN  PAYTABLE");
  setFixedBorder(false);
  setIcon(game_.zorrin.icon());
  setBackColor(tk::colors::white);
  setPicture(tk::picture("images/paytable"));
  setClientSize(7785, 5970);
  move(-60, 1545);

  btnunloadpays.move(6570, 4860, 840, 735);
  btnunloadpays.setFont(tk::Font{"Times New Roman", 20.25, true});
  btnunloadpays.setCaption("OK");
}
