#include "core/startup.h"

#include "core/game.h"
#include "toolkit/numbers.h"

Startup::Startup(Game& game) : game_(game) {
  Zorrin& zorrin = game_.zorrin;
  zorrin.onLoad = [this] { zorrin_Load(); };
  zorrin.onQueryUnload = [this] { zorrin_QueryUnload(); };
  zorrin.mnuexit.onClick = [this] { mnuexit_Click(); };
}

void Startup::zorrin_Load() {
  Zorrin& zorrin = game_.zorrin;
  Modzorrin& mod = game_.mod;
  IsScreenFontSmall();
  if (mod.screendpi != 96) {
    showLargeFontsMessage();
    game_.host.endProgram();
  }
  zorrin.move(0, 0);
  loadSounds();
  mod.currentmachine.assign(1, '1');  // assign, not =: GCC 12 at -O3 misreports = "1" as overlapping
  mod.machinepay = 6;
  mod.loadProfile(1);
  zorrin.setCaption("Current Player       " + mod.currentplayer);
  zorrin.showCredit(mod.bank);
  game_.host.setMousePointer(tk::MousePointer::Default);
  if (mod.machinepay == 0) mod.machinepay = 6;
  if (mod.reelspeed < 1) mod.reelspeed = 1;
  zorrin.linesplayed = 25;
  zorrin.betperline = 1;
  paintMarkers();
  mod.playSound(zorrin.sound101);
  zorrin.setFocus(zorrin.play(1));
}

bool Startup::IsScreenFontSmall() {
  // An unmeasurable screen leaves the last reading (0 at start-up).
  if (const auto dpi = game_.host.screenDpi()) game_.mod.screendpi = *dpi;
  return game_.mod.screendpi == 96;
}

void Startup::showLargeFontsMessage() {
  tk::MessageBox box;
  box.title = "               LARGE FONTS BEING USED !!!";
  box.text =
      "You are still using Large Fonts!!,This Game Will Not Run Correctly.\r"
      "There is no facility in this software to change them.\r"
      "To Change Manually :-\r"
      "Right Click On DeskTop\r"
      "Select Properties\r"
      "Select Settings\r"
      "Click Advanced Button\r"
      "Select SMALL Fonts (or 96 DPI)\r"
      "A Re-Boot Is Then Required\r"
      "\r"
      "To Change Back After Do The Reverse :-\r";
  box.buttons = tk::MsgButtons::Ok;
  box.icon = tk::MsgIcon::Information;
  game_.host.messageBox(box);
}

void Startup::loadSounds() {
  Zorrin& z = game_.zorrin;
  tk::Host& host = game_.host;
  z.sound101.load(host, 101);
  z.sound102.load(host, 102);
  z.sound103.load(host, 103);
  z.sound104.load(host, 104);
  z.sound106.load(host, 106);
  z.sound107.load(host, 107);
  z.sound108.load(host, 108);
  z.sound109.load(host, 109);
  z.sound110.load(host, 110);
  z.sound111.load(host, 111);
  z.sound112.load(host, 112);
  z.sound113.load(host, 113);
  z.sound114.load(host, 114);
  z.sound115.load(host, 115);
  z.sound116.load(host, 116);
  z.sound117.load(host, 117);
  z.sound119.load(host, 119);
  z.sound120.load(host, 120);
  z.sound121.load(host, 121);
  z.sound122.load(host, 122);
  z.sound123.load(host, 123);
  game_.mod.clicksound.load(host, 124);
  z.sound125.load(host, 125);
  z.sound132.load(host, 132);
}

// Every line is played at start-up, so every marker shows its lit tab.
void Startup::paintMarkers() {
  Zorrin& zorrin = game_.zorrin;
  int16_t& k = game_.mod.loopcounter;
  for (k = 1; k <= 25; ++k) {
    zorrin.lin(k).setPicture(zorrin.linepics.item(k));
    zorrin.lin(k).setEnabled(false);
  }
  zorrin.lin(26).setPicture(zorrin.linepics.item(1));
}

void Startup::zorrin_QueryUnload() {
  closeSteps();
  game_.host.endProgram();
}

void Startup::mnuexit_Click() {
  closeSteps();
  game_.zorrin.close();
}

// Everything the close does before the program ends.
void Startup::closeSteps() {
  Zorrin& zorrin = game_.zorrin;
  Modzorrin& mod = game_.mod;
  mod.playSound(mod.clicksound);
  // Every timer, the tick, banner, countdown and re-spin timers too, and
  // before the save: a tick wherever events run from here on would start or
  // carry on play that the save does not hold.
  for (tk::Timer* timer : zorrin.timers()) timer->setEnabled(false);
  payUnsettledMoney();
  saveBeforeTheEnd();
  mod.RestoreScreenMode(0, 0);
  // Input that waits now would run after the save and end with the program:
  // a spin, a coin or a gamble there would be seen and then lost.
  zorrin.setEnabled(false);
  game_.host.doEvents();
}

// There is no later save: one the store refuses is not dropped in silence.
// The player hears where and why, and may try again (once the cause is
// gone) or end without it. After Cancel the exit menu's second pass does not
// save at all: the player chose to end unsaved, and a try would write behind
// that answer if the cause had gone, or wait on a store still held.
void Startup::saveBeforeTheEnd() {
  // The timers are off already: nothing plays on behind the message.
  if (endUnsaved_ || game_.mod.saveslot()) return;
  do endUnsaved_ = !askToRetrySave();
  while (!endUnsaved_ && !game_.mod.saveslot());
}

bool Startup::askToRetrySave() {
  tk::MessageBox box;
  box.title = "Slots_Zorrin";
  box.text = game_.mod.saveFailureText() + "\r\rRetry to try again, or Cancel to quit without saving.";
  box.buttons = tk::MsgButtons::RetryCancel;
  box.icon = tk::MsgIcon::Exclamation;
  return game_.host.messageBox(box) == tk::MsgAnswer::Retry;
}

// Money still on the table when the game ends belongs to the player: a win
// settled while the reels turn, an open gamble, paid as collect pays it, and
// a free-spin total that take win has not paid or could not pay yet. Each is
// cleared once paid, so the exit menu's second save pays nothing.
void Startup::payUnsettledMoney() {
  Zorrin& zorrin = game_.zorrin;
  int32_t& bank = game_.mod.bank;
  game_.settlement.payUnpresentedWin();
  game_.gamble.payOpenGamble();
  const bool seriesUnpaid = zorrin.infreespins == -1 || zorrin.takewin.visible();
  if (seriesUnpaid && zorrin.freespinwin > 0 && tk::checkedAdd(bank, zorrin.freespinwin)) zorrin.freespinwin = 0;
  game_.freeSpins.series.payUntakenTotal();
}
