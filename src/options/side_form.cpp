#include "options/side_form.h"

#include "core/game.h"

SideForm::SideForm(Game& game, std::string name) : tk::Form(game.host, std::move(name)), game_(game) {
  // Never lost behind the main window, which is disabled while it is open.
  setOwner(&game.zorrin);
}

void SideForm::centreOverMainWindow(tk::Form& window) const {
  const Zorrin& zorrin = game_.zorrin;
  window.move(zorrin.left() + (zorrin.clientWidth() - window.clientWidth()) / 2,
              zorrin.top() + (zorrin.clientHeight() - window.clientHeight()) / 2);
}
