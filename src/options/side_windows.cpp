#include "options/side_windows.h"

#include "core/game.h"

namespace {

// The About window shows only its upper band: icon, title, OK and the link.
constexpr int kAboutHeight = 1815;

}  // namespace

SideWindows::SideWindows(Game& game) : game_(game) {
  Zorrin& zorrin = game_.zorrin;
  zorrin.mnuabout.onClick = [this] { mnuabout_Click(); };
  zorrin.mnuptble.onClick = [this] { mnuptble_Click(); };
  zorrin.mnuplayer.onClick = [this] { mnuplayer_Click(); };
}

// Also where a spin or the viewer's entry lets events run: the window only
// disables the main window, and its close enables it again.
void SideWindows::mnuabout_Click() {
  if (game_.zorrin.infreespins == -1) return;
  playClick();
  game_.zorrin.setEnabled(false);
  Aboutzorrin& about = fresh(aboutzorrin);
  about.show();
  about.lblTitle.setVisible(true);
  about.setOuterHeight(kAboutHeight);
  about.centreform(about);
}

void SideWindows::mnuptble_Click() {
  if (game_.zorrin.infreespins == -1) return;
  playClick();
  game_.zorrin.pannomoney.setVisible(false);
  game_.zorrin.setEnabled(false);
  Zorrinpays& pays = fresh(zorrinpays);
  pays.show();
  pays.CenterForm(pays);
}

void SideWindows::mnuplayer_Click() {
  Zorrin& zorrin = game_.zorrin;
  if (zorrin.infreespins == -1) return;
  if (zorrin.pandouble.visible()) return;
  // The window saves and reloads slots: a spin half settled, or a series
  // total not yet taken, would be booked into whichever slot is current
  // when it ends.
  if (game_.machineBusy() || zorrin.takewin.visible()) return;
  playClick();
  // Any gamble on offer is withdrawn; the win stays in the credit.
  zorrin.doublebutton.setEnabled(false);
  zorrin.setEnabled(false);
  fresh(frmzorrinoptions).load();
}

void SideWindows::playClick() { game_.mod.playSound(game_.mod.clicksound); }

template <typename Window>
Window& SideWindows::fresh(std::unique_ptr<Window>& window) {
  if (window && window->loaded()) return *window;
  std::erase_if(retired_, [](const auto& old) { return !old->busy(); });
  if (window && window->busy()) retired_.push_back(std::move(window));
  window = std::make_unique<Window>(game_);
  return *window;
}
