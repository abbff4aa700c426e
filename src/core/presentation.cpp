/*
 * Presents a settled spin: present() starts the tick timer, picks the win tier's sound and
 * autoplay pause, arms the scatter and line animation timers, starts the free-spin feature on
 * three or more scatters, then either counts a free spin or pays an ordinary win. All state lives
 * in the window and Modzorrin reached through Game, and the methods pass results to one another
 * only through those fields and timers. Order matters: startFeature sets infreespins to -1 before
 * present() branches on it, so a triggering ordinary spin takes the free-spin path and its win
 * goes to freespinwin, not to the bank.
 */
#include "core/presentation.h"

#include "core/game.h"
#include "toolkit/money.h"
#include "toolkit/numbers.h"

namespace {

// The win tiers: the pause autoplay waits after the win, whether 20 ticks
// more are added while the win-line display is not running, and the sound.
struct WinTier {
  // Inclusive bounds on lastwin; the tiers run on without gaps from 1 to INT32_MAX.
  int32_t low, high;
  int16_t basedelay;
  bool longer;
  tk::SoundBuffer Zorrin::*sound;
};

constexpr int32_t kAbove = INT32_MAX;
const WinTier wintiers[] = {
    {1, 5, 6, false, &Zorrin::sound101},        {6, 10, 10, false, &Zorrin::sound102},
    {11, 21, 10, false, &Zorrin::sound103},     {22, 30, 10, true, &Zorrin::sound104},
    {31, 40, 10, true, &Zorrin::sound103},      {41, 50, 10, true, &Zorrin::sound106},
    {51, 100, 10, true, &Zorrin::sound107},     {101, 120, 12, true, &Zorrin::sound108},
    {121, 150, 12, true, &Zorrin::sound109},    {151, 200, 12, true, &Zorrin::sound110},
    {201, 300, 12, true, &Zorrin::sound111},    {301, 450, 15, true, &Zorrin::sound112},
    {451, 600, 15, true, &Zorrin::sound113},    {601, 750, 15, true, &Zorrin::sound114},
    {751, 1000, 25, true, &Zorrin::sound115},   {1001, kAbove, 30, true, &Zorrin::sound115},
};

// Returns the first tier whose range holds the win, or null for a win below 1.
const WinTier* tierOf(int32_t win) {
  for (const WinTier& tier : wintiers)
    if (win >= tier.low && win <= tier.high) return &tier;
  return nullptr;
}

constexpr int16_t kLostSpinTicks = 50;
constexpr int16_t kRollupDelay = 10;
constexpr int16_t kLongerDelay = 20;
constexpr int16_t kAutoplayOn = 10;

}  // namespace

Presentation::Presentation(Game& game) : game_(game) {}

void Presentation::present() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.tmrtick.setEnabled(true);
  if (!zorrin.tmrglasses.enabled() && zorrin.infreespins != -1) applyWinTier();
  // A lost spin sets 50 ticks; any win sets 0.
  zorrin.ticks = zorrin.lastwin < 1 ? kLostSpinTicks : 0;
  if (zorrin.scatters >= 2) zorrin.Tmrscatters.setEnabled(true);
  if (zorrin.scatters >= 3) startFeature();
  handOverLines();
  if (zorrin.infreespins == -1)
    endFreeSpin();
  else
    endOrdinarySpin();
}

void Presentation::applyWinTier() {
  Zorrin& zorrin = game_.zorrin;
  // Example: a win of 45 falls in the 41..50 tier, giving a delay of 10, plus 20 when tmrlineflash
  // is off, which makes 30. tmrlineflash is read before handOverLines can enable it for this spin.
  if (const WinTier* tier = tierOf(zorrin.lastwin)) {
    zorrin.autospindelay = tier->basedelay;
    if (tier->longer && !zorrin.tmrlineflash.enabled()) tk::checkedAdd(zorrin.autospindelay, kLongerDelay);
    game_.mod.playSound(zorrin.*(tier->sound));
  } else {
    // With no tier, autospindelay keeps its previous value.
    zorrin.wincountstep = 0;
  }
  // Applied after either branch, so a lost spin also gets the extra 10.
  if (game_.mod.winroll == 1) tk::checkedAdd(zorrin.autospindelay, kRollupDelay);
}

// Three or more scatters, on an ordinary spin or during free spins: the
// machine's buttons give way to the banner, which runs the award.
void Presentation::startFeature() {
  Zorrin& zorrin = game_.zorrin;
  game_.mod.playSound(zorrin.sound132);
  zorrin.spinsleft.setVisible(false);
  zorrin.play.setVisible(false);
  zorrin.payline.setVisible(false);
  zorrin.lin.setVisible(true);
  zorrin.LABLASTBET.setVisible(false);
  zorrin.lbllast.setVisible(false);
  zorrin.LABTHISWIN.setVisible(true);
  zorrin.Lblcurrentwin.setVisible(true);
  for (tk::Control* button : {&zorrin.COINSIN, &zorrin.doublebutton, &zorrin.notes, &zorrin.autoplayon,
                              &zorrin.autoplayoff})
    button->setVisible(false);
  zorrin.freespins1.setVisible(true);
  zorrin.tmrhavespin.setEnabled(true);
  zorrin.autorespin = 0;
  // The trigger spin's win opens the series total instead of the credit.
  if (zorrin.infreespins == 0) tk::checkedAdd(zorrin.freespinwin, zorrin.lastwin);
  zorrin.infreespins = -1;
  zorrin.tmrautospin.setEnabled(false);
  showSeriesWin();
  zorrin.setSideMenusEnabled(false);
  zorrin.autoplayon.setEnabled(false);
  zorrin.autoplayoff.setEnabled(false);
  zorrin.setKeyPreview(false);
  game_.host.doEvents();
}

// The series total on LABWIN, this spin's win on the other two meters.
void Presentation::showSeriesWin() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.LABWIN.setCaption(tk::plainMoney(zorrin.freespinwin));
  // Only lblwin uses the dollar form with the host's decimal separator.
  zorrin.lblwin.setCaption(tk::dollarMoney(zorrin.lastwin, game_.host.decimalSeparator()));
  zorrin.Lblcurrentwin.setCaption(tk::plainMoney(zorrin.lastwin));
}

// Wild animations for every played line holding a wild, won or not; the
// win-line display for every line with a win kind.
void Presentation::handOverLines() {
  Zorrin& zorrin = game_.zorrin;
  // curline is a window field, so it is left at linesplayed + 1 when the loop ends; lines above
  // linesplayed are not examined.
  for (zorrin.curline = 1; zorrin.curline <= zorrin.linesplayed; ++zorrin.curline) {
    const int16_t line = zorrin.curline;
    // tmrnospinwild starts only on a spin with no free spin yet played in the series.
    if (zorrin.wildline[line] > 0 && zorrin.freespinsplayed == 0) zorrin.tmrnospinwild.setEnabled(true);
    if (zorrin.wildline[line] > 0) zorrin.timerwild.setEnabled(true);
    if (zorrin.wintype[line] >= 2) zorrin.tmrlineflash.setEnabled(true);
  }
}

void Presentation::endFreeSpin() {
  Zorrin& zorrin = game_.zorrin;
  if (zorrin.freespinsplayed > 0 && zorrin.scatters < 3) {
    zorrin.spinsleft.setVisible(true);
    // Counted before the increment: with 10 in total and 3 played, this shows 6. The caption is
    // skipped on the trigger spin and on a retrigger.
    const int remaining = zorrin.freespinstotal - 1 - zorrin.freespinsplayed;
    zorrin.spinsleft.setCaption("     Freespins Remaining  " + tk::decimalText(remaining));
  }
  tk::checkedAdd(zorrin.freespinsplayed, 1);
  // The series ends only when played equals total exactly; a retrigger spin never ends it.
  if (zorrin.scatters >= 3 || zorrin.freespinsplayed != zorrin.freespinstotal) {
    zorrin.Tmrwincounter.setEnabled(true);
    return;
  }
  completeSeries();
}

void Presentation::completeSeries() {
  Zorrin& zorrin = game_.zorrin;
  zorrin.spinsleft.setCaption("Freespins Completed          ");
  zorrin.infreespins = 0;
  // With autoplay on, the series total is taken by pressing takewin; otherwise the total is shown
  // and the takewin button waits for the player.
  if (zorrin.autoplaystate == kAutoplayOn) {
    zorrin.tmrautospin.setEnabled(true);
    zorrin.takewin.press();
    zorrin.Tmrwincounter.setEnabled(true);
    return;
  }
  showSeriesWin();
  zorrin.takewin.setEnabled(true);
  zorrin.takewin.setVisible(true);
}

void Presentation::endOrdinarySpin() {
  Zorrin& zorrin = game_.zorrin;
  Modzorrin& mod = game_.mod;
  // A lost spin adds zero or less, so the bank never rises on it.
  tk::checkedAdd(mod.bank, zorrin.lastwin);
  if (zorrin.lastwin < 1) {
    zorrin.LABWIN.setCaption("No Win");
    zorrin.lblwin.setCaption("");
  } else {
    zorrin.Tmrwincounter.setEnabled(true);
  }
  // The gamble is offered only for a win outside any free-spin series and with autoplaystate 0.
  if (zorrin.lastwin > 0 && zorrin.freespinstotal < 1 && zorrin.autoplaystate == 0)
    zorrin.doublebutton.setEnabled(true);
}
