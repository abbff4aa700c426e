// The Options window's name entry, delete details, OK and close, screen-size
// buttons and option buttons.

#include "core/game.h"
#include "options/name_text.h"
#include "options/options_window.h"
#include "toolkit/numbers.h"

namespace {

constexpr int kEnter = 13;

}  // namespace

// ------------------------------------------------------------- name entry

void Frmzorrinoptions::player1_KeyPress(int& key) {
  if (key != kEnter) {
    showDeleteCaption();
    return;
  }
  key = 0;  // the box never takes a line break
  const std::string name = player1.text();
  if (name.empty()) return refuseName("Nothing Entered");
  if (options::characterCount(name) > Modzorrin::kLongestName) return refuseName("Name Too Long");
  takeName(name);
}

void Frmzorrinoptions::refuseName(const char* message) {
  tk::MessageBox box;
  box.title = "Slots_Zorrin";
  box.text = message;
  box.buttons = tk::MsgButtons::Ok;
  box.icon = tk::MsgIcon::Information;
  game_.host.messageBox(box);
  player1.setText("");
  showCurrentPlayer(2);
}

// The name is kept as typed and shown in capitals; the slot is saved at once.
void Frmzorrinoptions::takeName(const std::string& name) {
  Modzorrin& mod = game_.mod;
  Zorrin& zorrin = game_.zorrin;
  mod.currentplayer = name;
  player1.setText("");
  showCurrentPlayer(2);
  zorrin.showCredit(mod.bank);
  showMainTitle();
  if (const auto slot = currentSlot()) machine(*slot).setCaption(options::upperCase(mod.currentplayer));
  mod.saveslot();
  showDeleteCaption();
}

// ------------------------------------------------------------ delete details

void Frmzorrinoptions::Btndeletedetails_Click() {
  if (confirmDelete()) {
    clearDetails();
    game_.mod.saveslot();
    showClearedStatistics();
    // Blank, not 0, until the game next writes them.
    game_.zorrin.Lblcredit.setCaption("");
    game_.zorrin.PANELBANK.setCaption("");
  }
  close();
}

bool Frmzorrinoptions::confirmDelete() {
  tk::MessageBox box;
  box.title = "";
  box.text = "Are you sure you want to Delete Current Player's Details ?";
  box.buttons = tk::MsgButtons::YesNo;
  box.icon = tk::MsgIcon::Critical;
  box.defaultButton = 2;  // Enter answers No: deleting must be chosen
  return game_.host.messageBox(box) == tk::MsgAnswer::Yes;
}

// The slot keeps its name and its sound, win-counter and speed options.
void Frmzorrinoptions::clearDetails() {
  Modzorrin& mod = game_.mod;
  mod.machinepay = 6;
  mod.amountinvested = 0;
  mod.wager = 0;
  mod.total = 0;
  mod.bank = 0;
  mod.games = 0;
}

void Frmzorrinoptions::showClearedStatistics() {
  const Modzorrin& mod = game_.mod;
  const StatisticsCaptions counted = countedCaptions(3);
  showCurrentPlayer(3);
  lblgames.setCaption(counted.games + tk::decimalText(mod.games));
  lblwager.setCaption(counted.wager + tk::decimalText(mod.wager));
  lbltotalwon.setCaption(counted.totalWon + tk::decimalText(mod.total));
  lblwinlose.setCaption(counted.winLose + tk::decimalText(int64_t{mod.bank} - mod.amountinvested));
  lblreturned.setCaption(counted.returned);
  lblinvested.setCaption(counted.invested + tk::decimalText(mod.amountinvested));
}

// ------------------------------------------------------------- OK and close

void Frmzorrinoptions::btnokplayer_Click() {
  Modzorrin& mod = game_.mod;
  Zorrin& zorrin = game_.zorrin;
  mod.playSound(mod.clicksound);
  mod.saveslot();
  player1.setText("");
  zorrin.setEnabled(true);
  zorrin.show();
  hideFlashers();
  if (mod.reelspeed == 0) mod.reelspeed = 1;
  close();
}

// Runs however the window closes, and never refuses.
void Frmzorrinoptions::frmzorrinoptions_QueryUnload() {
  Modzorrin& mod = game_.mod;
  Zorrin& zorrin = game_.zorrin;
  mod.playSound(mod.clicksound);
  zorrin.setEnabled(true);
  hideFlashers();
  // Opening the window withdrew an offered gamble.
  zorrin.doublebutton.setEnabled(false);
  // Repaired before the save, so the store never holds speed 0.
  if (mod.reelspeed == 0) mod.reelspeed = 1;
  mod.saveslot();
  player1.setText("");
  zorrin.show();
  hide();
}

void Frmzorrinoptions::hideFlashers() { game_.zorrin.flasher.setVisible(false); }

// ------------------------------------------------------- screen-size buttons

void Frmzorrinoptions::cmdlargescreen_Click() {
  tk::Host& host = game_.host;
  // The screen in twips, at the 96 pixels per inch the game runs at.
  const float width = static_cast<float>(host.screenWidthPixels() * tk::kTwipsPerPixel) / 15;
  const float height = static_cast<float>(host.screenHeightPixels() * tk::kTwipsPerPixel) / 15;
  if (width != 800 || height != 600)
    game_.mod.SetScreenMode(800, 600);
  else
    game_.zorrin.move(0, 0);
  close();
}

void Frmzorrinoptions::cmdorigonal_Click() {
  game_.mod.RestoreScreenMode();
  game_.zorrin.move(0, 0);
  close();
}

// ------------------------------------------------------------ option buttons

void Frmzorrinoptions::Amtpayout_Click(int index) {
  static constexpr int16_t kMachinePay[3] = {6, 4, 2};
  game_.mod.machinepay = kMachinePay[index];
}

// The buttons read 1 to 5; the label repeats the button, not the speed.
void Frmzorrinoptions::setspeed_Click(int index) {
  static constexpr int16_t kReelSpeed[5] = {1, 2, 4, 8, 10};
  game_.mod.reelspeed = kReelSpeed[index];
  speedlab.setCaption("Current Speed =   " + tk::decimalText(index + 1));
}

void Frmzorrinoptions::sounds_Click(int index) { game_.mod.soundonoff = index == 1 ? -1 : 0; }

// Only the selected button of the pair shows a word.
void Frmzorrinoptions::wincounter_Click(int index) {
  if (index == 1) {
    game_.mod.winroll = 1;
    wincounter(1).setCaption(" ON");
    wincounter(2).setCaption("");
  } else {
    game_.mod.winroll = 0;
    wincounter(2).setCaption(" OFF");
    wincounter(1).setCaption("");
  }
}
