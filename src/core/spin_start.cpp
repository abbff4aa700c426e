/*
 * Runs the bet buttons. A press prepares and takes the stake, locks the controls, hands the spin
 * to the stop draw (which draws and resolves it) and then restores the controls. Under autoplay,
 * play_Click keeps running passes with the button of the current bet until a pass wins, autoplay
 * stops, the bet has no button or the gamble panel opens. A PassGuard holds spinning_ true for the
 * spin part of each pass. While infreespins is -1, prepareStake is skipped entirely; while free
 * spins remain, it resets the per-spin counters but takes no stake.
 */
#include "core/spin_start.h"

#include <array>

#include "core/game.h"
#include "core/paytable.h"
#include "toolkit/money.h"

namespace {

// betperline by bet button 1..6.
constexpr std::array<int16_t, 7> kBetOfButton{0, 1, 2, 3, 5, 10, 20};

// Sets the flag when built and clears it when destroyed, so spinning_ falls back to false on every
// return from runPass after the guard, and during unwinding too. Copying is deleted so that no
// second guard can clear the flag early.
class PassGuard {
 public:
  explicit PassGuard(bool& running) : running_(running) { running_ = true; }
  ~PassGuard() { running_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& running_;
};

}  // namespace

SpinStart::SpinStart(Game& game) : game_(game) {
  game_.zorrin.play.onClick([this](int index) { play_Click(index); });
}

void SpinStart::play_Click(int index) {
  if (game_.machineBusy()) return;
  Zorrin& z = game_.zorrin;
  // No press runs while the gamble panel shows: it would clear the amount at
  // risk that the panel has taken out of the credit.
  for (int button = index; !z.pandouble.visible() && runPass(button);)
    button = Zorrin::betButtonIndex(z.betperline);
}

bool SpinStart::runPass(int index) {
  Zorrin& z = game_.zorrin;
  z.autoplayon.setEnabled(false);
  if (z.infreespins != -1 && !prepareStake(index)) return false;
  // From here on a press waits for this spin; the refusal above lets events
  // run too, and a press there is the player's next.
  const PassGuard guard(spinning_);
  lockMachine();
  if (z.infreespins == 0) showSpinStart();
  // The loop runs on the window's shared curline and leaves it at 6.
  for (z.curline = 1; z.curline <= 5; ++z.curline) z.scatterpos[z.curline] = 0;
  for (int line = 1; line <= 25; ++line) z.wintype[line] = 0;
  z.setKeyPreview(false);
  game_.stopDraw.spinreel1();
  z.keycount = 0;
  game_.host.doEvents();
  z.autoplayon.setEnabled(true);
  int16_t& marker = game_.mod.loopcounter;
  // The markers are disabled through the shared loopcounter, which this loop leaves at 27.
  for (marker = 1; marker <= 26; ++marker) z.lin(marker).setEnabled(false);
  // Under autoplay the controls stay locked from one pass to the next.
  if (z.autoplaystate == 0) unlockMachine();
  // A win ends the loop so that it can be seen and gambled; so does autoplay being off
  // (autoplaystate 0 or below).
  if (z.lastwin > 0) return false;
  if (z.autoplaystate <= 0) return false;
  if (z.betperline == 1) game_.host.doEvents();
  // A bet that betButtonIndex does not know, such as 4, maps to 0 and ends autoplay here.
  return Zorrin::betButtonIndex(z.betperline) != 0;
}

bool SpinStart::prepareStake(int index) {
  Zorrin& z = game_.zorrin;
  game_.mod.playSound(game_.mod.clicksound);
  z.ticks = 0;
  z.scatterframe = 0;
  z.multframetop = 0;
  z.wildframe = 0;
  z.nospinwildframe = 0;
  z.multframe = 0;
  z.curline = 0;
  z.nospinwildtick = 0;
  z.wildtick = 0;
  z.freespintaken = 0;
  z.atrisk = 0;
  z.freespinwin = 0;
  z.wincountvalue = 0;
  // Free spins still to come take no stake.
  if (z.freespinsplayed < z.freespinstotal) return true;
  // An index outside 1..6 keeps the current betperline. For example, button 5 sets 10 per line.
  if (index >= 1 && index <= 6) z.betperline = kBetOfButton[index];
  if (creditShortOfStake(z.betperline, z.linesplayed, game_.mod.bank)) {
    refuseSpin();
    return false;
  }
  // Hides the message that an earlier refusal left up.
  z.pannomoney.setVisible(false);
  return true;
}

void SpinStart::refuseSpin() {
  Zorrin& z = game_.zorrin;
  game_.mod.playSound(z.sound125);
  z.pannomoney.setVisible(true);
  z.COINSIN.setEnabled(true);
  z.notes.setEnabled(true);
  z.setSideMenusEnabled(true);
  // Stops autoplay and shows the autoplay-on button again. The coin, note, menu and bet inputs
  // come back so that credit can be added before the next press.
  z.autoplaystate = 0;
  z.autoplayon.setVisible(true);
  z.autoplayon.setEnabled(true);
  z.autoplayoff.setVisible(false);
  z.play.setEnabled(true);
  z.payline.setEnabled(true);
  game_.host.doEvents();
}

void SpinStart::lockMachine() {
  Zorrin& z = game_.zorrin;
  z.COINSIN.setEnabled(false);
  z.play.setEnabled(false);
  z.payline.setEnabled(false);
  z.notes.setEnabled(false);
  z.tmrlineflash.setEnabled(false);
  z.Tmrscatters.setEnabled(false);
  z.tmrnospinwild.setEnabled(false);
  z.doublebutton.setEnabled(false);
}

void SpinStart::showSpinStart() {
  Zorrin& z = game_.zorrin;
  z.LABWIN.setCaption("Good Luck");
  z.lblwin.setCaption(" ");
  // A stake that stakeOf cannot give leaves the last-bet caption as it was.
  if (const auto stake = stakeOf(z.betperline, z.linesplayed)) z.lbllast.setCaption(tk::plainMoney(*stake));
  z.showCredit(game_.mod.bank);
  z.Tmrwincounter.setEnabled(false);
}

// Buttons that the presentation hid stay hidden.
void SpinStart::unlockMachine() {
  Zorrin& z = game_.zorrin;
  z.play.setEnabled(true);
  z.payline.setEnabled(true);
  z.COINSIN.setEnabled(true);
  z.notes.setEnabled(true);
  z.setKeyPreview(true);
}
