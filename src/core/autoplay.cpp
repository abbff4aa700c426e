#include "core/autoplay.h"

#include "core/game.h"
#include "toolkit/numbers.h"

namespace {

constexpr const char* kNoticeSection = "notice";
constexpr const char* kNoticeKey = "autoplay";
constexpr int16_t kAutoplayOn = 10;

// Six lines, each but the last ended by a carriage return alone.
constexpr const char* kNoticeText =
    " ..............PLEASE READ.................\r"
    " When you use AUTOPLAY all other Functions are\r"
    "   unavailable to you until you turn the AUTOPLAY OFF \r"
    " To turn AUTOPLAY OFF Click on the AUTOPLAYOFF button.\r"
    "  \r"
    "  This message will not appear again";

}  // namespace

Autoplay::Autoplay(Game& game) : game_(game) {
  Zorrin& zorrin = game_.zorrin;
  zorrin.autoplayon.onClick = [this] { autoplayon_Click(); };
  zorrin.autoplayoff.onClick = [this] { autoplayoff_Click(); };
  zorrin.tmrautospin.onTimer = [this] { tmrautospin_Timer(); };
}

void Autoplay::autoplayon_Click() {
  Zorrin& zorrin = game_.zorrin;
  if (game_.machineBusy()) return;
  zorrin.setKeyPreview(false);
  showNoticeOnce();
  game_.mod.winroll = 0;
  zorrin.tmrautospin.setEnabled(true);
  game_.zorrin.setSideMenusEnabled(false);
  const int button = Zorrin::betButtonIndex(zorrin.betperline);
  if (button == 0) return;
  zorrin.autoplaystate = kAutoplayOn;
  zorrin.autoplayoff.setVisible(true);
  zorrin.autoplayoff.setEnabled(true);
  zorrin.autoplayon.setVisible(false);
  zorrin.play(button).press();
}

// Shown the first time ever: the store remembers it across runs, and this
// run remembers it even when the store refused the write.
void Autoplay::showNoticeOnce() {
  tk::Host& host = game_.host;
  tk::parseInt16(host.getSetting(Modzorrin::kApplication, kNoticeSection, kNoticeKey), autoplaynotice_);
  if (autoplaynotice_ == 0)
    host.messageBox({"Slots_zorrin", kNoticeText, tk::MsgButtons::Ok, tk::MsgIcon::Information});
  autoplaynotice_ = -1;
  host.saveSetting(Modzorrin::kApplication, kNoticeSection, kNoticeKey, "-1");
}

void Autoplay::autoplayoff_Click() {
  Zorrin& zorrin = game_.zorrin;
  game_.zorrin.setSideMenusEnabled(true);
  zorrin.autoplaystate = 0;
  zorrin.autoplayon.setVisible(true);
  zorrin.autoplayoff.setVisible(false);
  zorrin.play.setEnabled(true);
  zorrin.payline.setEnabled(true);
  zorrin.COINSIN.setEnabled(true);
  zorrin.notes.setEnabled(true);
  zorrin.tmrautospin.setEnabled(false);
  zorrin.setKeyPreview(true);
  zorrin.setFocus(focusButton());
}

void Autoplay::tmrautospin_Timer() {
  Zorrin& zorrin = game_.zorrin;
  if (zorrin.autoplaystate <= 0 || zorrin.ticks < zorrin.autospindelay) return;
  zorrin.ticks = 0;
  zorrin.autospindelay = 0;
  const int button = Zorrin::betButtonIndex(zorrin.betperline);
  if (button == 0) return;
  if (zorrin.betperline == 1) game_.host.doEvents();
  // Switched off meanwhile, the player may have opened a side window or the
  // viewer: a spin now would run behind it.
  if (zorrin.autoplaystate <= 0) return;
  zorrin.play(button).press();
}

// The bet button of the current bet, except that a bet of 20 puts the focus
// on the Bet 10 button.
tk::CommandButton& Autoplay::focusButton() {
  Zorrin& zorrin = game_.zorrin;
  if (zorrin.betperline == 20) return zorrin.play(5);
  return zorrin.currentBetButton();
}
