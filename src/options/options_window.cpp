// The Options window's opening, the slot choice and the statistics.

#include "options/options_window.h"

#include <cmath>
#include <functional>

#include "core/game.h"
#include "options/name_text.h"
#include "toolkit/numbers.h"

namespace {

using Captions = Frmzorrinoptions::StatisticsCaptions;
using options::withBlanks;

// The opening and the slot choice each have their own bare captions.
const Captions kOpeningBare{withBlanks("Current Player", 4), withBlanks("Games Played", 6),
                            withBlanks("Total Wagered", 5),  withBlanks("Total Won", 6),
                            withBlanks("Winning/Losing", 5), withBlanks("Returned To Player", 5),
                            withBlanks("Total Invested", 6)};
const Captions kOpeningCounted = Frmzorrinoptions::countedCaptions(4);
const Captions kSlotBare{withBlanks("Current Player", 4),  withBlanks("Games Played", 10),
                         withBlanks("Total Wagered", 9),   withBlanks("Total Won", 10),
                         withBlanks("Winning/Losing", 6),  withBlanks("Returned To Player", 1),
                         withBlanks("Total Invested", 5)};
const Captions kSlotCounted = Frmzorrinoptions::countedCaptions(3);

// The reel-speed and payout buttons of a profile value; -1 for none.
int speedButton(int16_t reelspeed) {
  switch (reelspeed) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 10: return 4;
    default: return -1;
  }
}

int payoutButton(int16_t machinepay) {
  switch (machinepay) {
    case 6: return 0;
    case 4: return 1;
    case 2: return 2;
    default: return -1;
  }
}

void selectOption(const tk::ControlArray<tk::OptionButton>& group, int index) {
  if (group.has(index)) {
    group(index).select();
    return;
  }
  for (int i = group.base(); i <= group.last(); ++i) group(i).setSelectedQuietly(false);
}

}  // namespace

Captions Frmzorrinoptions::countedCaptions(int currentPlayerBlanks) {
  return {withBlanks("Current Player", currentPlayerBlanks),
          withBlanks("Games Played", 12),
          withBlanks("Total Wagered", 11),
          withBlanks("Total Won", 19),
          withBlanks("Winning/Losing", 11),
          "Returned To Player     % ",
          withBlanks("Total Invested", 13)};
}

Frmzorrinoptions::Frmzorrinoptions(Game& game) : SideForm(game, "frmzorrinoptions") {
  layOut();
  wireHandlers();
}

void Frmzorrinoptions::wireHandlers() {
  onLoad = handler([this] { frmzorrinoptions_Load(); });
  onQueryUnload = handler([this] { frmzorrinoptions_QueryUnload(); });
  machine.onClick(handler([this](int index) { machine_Click(index); }));
  player1.onKeyPress = handler([this](int& key) { player1_KeyPress(key); });
  Btndeletedetails.onClick = handler([this] { Btndeletedetails_Click(); });
  btnokplayer.onClick = handler([this] { btnokplayer_Click(); });
  cmdlargescreen.onClick = handler([this] { cmdlargescreen_Click(); });
  cmdorigonal.onClick = handler([this] { cmdorigonal_Click(); });
  Amtpayout.onClick(handler([this](int index) { Amtpayout_Click(index); }));
  setspeed.onClick(handler([this](int index) { setspeed_Click(index); }));
  sounds.onClick(handler([this](int index) { sounds_Click(index); }));
  wincounter.onClick(handler([this](int index) { wincounter_Click(index); }));
}

void Frmzorrinoptions::frmzorrinoptions_Load() {
  Modzorrin& mod = game_.mod;
  // Shown first: the slot choice below puts the focus into the name box.
  show();
  mod.playSound(mod.clicksound);
  // Saved before the slot is read back below, or what the game changed
  // since the last save would be lost.
  mod.saveslot();
  showDeleteCaption();
  listSlots();
  selectCurrentSlot();
  selectProfileOptions();
  showStatistics(kOpeningBare, kOpeningCounted);
}

void Frmzorrinoptions::listSlots() {
  for (int n = 1; n <= 6; ++n) {
    const std::string name =
        game_.host.getSetting(Modzorrin::kApplication, "player" + std::to_string(n), "currentplayer");
    machine(n).setCaption(name.empty() ? "Vacant" : options::upperCase(name));
  }
}

void Frmzorrinoptions::selectCurrentSlot() {
  if (const auto slot = currentSlot()) machine(*slot).select();
}

void Frmzorrinoptions::machine_Click(int index) {
  const SlotSource source = slotSource(index);
  if (source == SlotSource::Refused) return;
  Modzorrin& mod = game_.mod;
  Zorrin& zorrin = game_.zorrin;
  // Every read that fails puts the reels at the fastest speed.
  const auto fastestReels = [&mod] { mod.reelspeed = 1; };
  if (source == SlotSource::Store) readSlot(index, fastestReels);
  setFocus(player1);
  game_.host.doEvents();
  showCurrentPlayer(3);
  zorrin.showCredit(mod.bank);
  showMainTitle();
  showSlotCaption();
  showDeleteCaption();
  if (!showStatistics(kSlotBare, kSlotCounted)) fastestReels();
  selectProfileOptions();
}

void Frmzorrinoptions::readSlot(int index, const std::function<void()>& onFailedRead) {
  Modzorrin& mod = game_.mod;
  mod.currentmachine = std::to_string(index);
  mod.machinepay = 6;
  mod.winroll = 0;
  mod.reelspeed = 0;
  mod.amountinvested = 0;
  mod.wager = 0;
  mod.total = 0;
  mod.bank = 0;
  mod.games = 0;
  mod.currentplayer.clear();
  mod.loadProfile(index, onFailedRead);
}

// The slot in play may hold what its last save could not write (the store
// held by another program, or not writable): reading a slot over it would
// drop that money without a word. Chosen again, as the window's opening does
// after its save failed, it is shown as it is in play. Before another slot
// is read it is saved again; while that fails, it stays in play and the
// player hears why.
Frmzorrinoptions::SlotSource Frmzorrinoptions::slotSource(int index) {
  Modzorrin& mod = game_.mod;
  if (!mod.slotUnsaved()) return SlotSource::Store;
  const auto slot = currentSlot();
  if (slot == index) return SlotSource::InPlay;
  // Any switch drops the options changed since the last save; only the
  // money and the name are owed to the slot left.
  if (mod.saveslotWithOptionsAsSaved()) return SlotSource::Store;
  tk::MessageBox box;
  box.title = "Slots_Zorrin";
  box.text = mod.saveFailureText() + "\r\rThe player stays in play until the game can be saved.";
  box.buttons = tk::MsgButtons::Ok;
  box.icon = tk::MsgIcon::Exclamation;
  game_.host.messageBox(box);
  // The window still shows the slot in play: only its button is marked again.
  if (slot) machine(*slot).setSelectedQuietly(true);
  return SlotSource::Refused;
}

void Frmzorrinoptions::showSlotCaption() {
  const Modzorrin& mod = game_.mod;
  if (const auto slot = currentSlot())
    machine(*slot).setCaption(mod.currentplayer.empty() ? "Vacant" : options::upperCase(mod.currentplayer));
}

void Frmzorrinoptions::showCurrentPlayer(int blanks) {
  lblcurrentplayer.setCaption(withBlanks("Current Player", blanks) + options::upperCase(game_.mod.currentplayer));
}

void Frmzorrinoptions::showMainTitle() {
  game_.zorrin.setCaption(withBlanks("Current Player", 7) + options::upperCase(game_.mod.currentplayer));
}

void Frmzorrinoptions::showDeleteCaption() {
  Btndeletedetails.setCaption("Delete Currentplayer  (" + game_.mod.currentplayer + ") Details");
}

// Selecting runs each group's handler. A value outside a group's list
// selects nothing in it, and no button of it stays marked as if chosen.
void Frmzorrinoptions::selectProfileOptions() {
  const Modzorrin& mod = game_.mod;
  if (mod.winroll == 1) {
    wincounter(1).setCaption(" ON ");
    wincounter(1).select();
  } else {
    wincounter(2).setCaption(" OFF");
    wincounter(2).select();
  }
  selectOption(setspeed, speedButton(mod.reelspeed));
  selectOption(Amtpayout, payoutButton(mod.machinepay));
  selectOption(sounds, mod.soundonoff == -1 ? 1 : mod.soundonoff == 0 ? 2 : 0);
}

bool Frmzorrinoptions::showStatistics(const StatisticsCaptions& bare, const StatisticsCaptions& counted) {
  const Modzorrin& mod = game_.mod;
  const std::string name = options::upperCase(mod.currentplayer);
  if (mod.games == 0) {
    lblcurrentplayer.setCaption(bare.currentPlayer + name);
    lblgames.setCaption(bare.games);
    lblwager.setCaption(bare.wager);
    lbltotalwon.setCaption(bare.totalWon);
    lblwinlose.setCaption(bare.winLose);
    lblreturned.setCaption(bare.returned);
    lblinvested.setCaption(bare.invested);
    return true;
  }
  lblcurrentplayer.setCaption(counted.currentPlayer + name);
  lblgames.setCaption(counted.games + tk::decimalText(mod.games));
  lblwager.setCaption(counted.wager + tk::decimalText(mod.wager));
  lbltotalwon.setCaption(counted.totalWon + tk::decimalText(mod.total));
  bool shown = true;
  if (const auto ahead = winningOrLosing())
    lblwinlose.setCaption(counted.winLose + tk::decimalText(*ahead));
  else
    shown = false;
  if (const auto percent = returnedPercent())
    lblreturned.setCaption(counted.returned + tk::decimalText(*percent));
  else
    shown = false;
  lblinvested.setCaption(counted.invested + tk::decimalText(mod.amountinvested));
  return shown;
}

// bank - amountinvested in 32 bits; nothing when it does not fit.
std::optional<int64_t> Frmzorrinoptions::winningOrLosing() const {
  int32_t ahead = game_.mod.bank;
  if (!tk::checkedAdd(ahead, -static_cast<int64_t>(game_.mod.amountinvested))) return std::nullopt;
  return ahead;
}

// total / wager x 100 in double precision, rounded down, so 29 of 100 shows
// 28 as it always has; nothing when nothing was wagered.
std::optional<int64_t> Frmzorrinoptions::returnedPercent() const {
  if (game_.mod.wager == 0) return std::nullopt;
  const double ratio = static_cast<double>(game_.mod.total) / static_cast<double>(game_.mod.wager);
  return static_cast<int64_t>(std::floor(ratio * 100));
}

std::optional<int> Frmzorrinoptions::currentSlot() const {
  int16_t slot = 0;
  if (!tk::parseInt16(game_.mod.currentmachine, slot) || slot < 1 || slot > 6) return std::nullopt;
  return slot;
}
