#include "core/modzorrin.h"

#include <climits>
#include <cmath>

#include "options/name_text.h"
#include "toolkit/numbers.h"

namespace {

std::string sectionOf(int slot) { return "player" + std::to_string(slot); }

// Rounds to the nearest whole number, halves to even; a value that does not
// fit 32 bits (or is no number) leaves the field as it was.
void roundInto(int32_t& field, float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (std::isnan(rounded) || rounded < INT32_MIN || rounded > INT32_MAX) return;
  field = static_cast<int32_t>(rounded);
}

}  // namespace

void Modzorrin::loadProfile(int slot, const std::function<void()>& onFailedRead) {
  const std::string section = sectionOf(slot);
  auto read = [&](const char* key) { return host_.getSetting(kApplication, section, key); };
  auto check = [&](bool converted) {
    if (!converted && onFailedRead) onFailedRead();
  };
  check(tk::parseInt16(read("soundonoff"), soundonoff));
  check(tk::parseInt16(read("machinepay"), machinepay));
  check(tk::parseInt16(read("winroll"), winroll));
  check(tk::parseInt16(read("reelspeed"), reelspeed));
  check(tk::parseInt32(read("amountinvested"), amountinvested));
  check(tk::parseInt32(read("wager"), wager));
  check(tk::parseInt32(read("total"), total));
  check(tk::parseInt32(read("bank"), bank));
  check(tk::parseInt32(read("games"), games));
  takeName(slot, read("currentplayer"));
  unsaved_ = false;
  optionsAsSaved_ = liveOptions();
}

// No name the game takes is longer than kLongestName; a longer text in the
// store is no name of ours (a hand-edited store), and would fill the window's
// title with it. Like a number too wide for its variable, it is not taken,
// yet it is the player's: the store keeps it until another name is entered.
void Modzorrin::takeName(int slot, std::string stored) {
  refusedName_.reset();
  if (options::characterCount(stored) <= kLongestName)
    currentplayer = std::move(stored);
  else
    refusedName_ = RefusedName{slot, std::move(stored), currentplayer};
}

const std::string& Modzorrin::nameToSave(int slot) const {
  if (refusedName_ && refusedName_->slot == slot && refusedName_->inForce == currentplayer)
    return refusedName_->stored;
  return currentplayer;
}

bool Modzorrin::saveslot() { return saveProfile(liveOptions()); }

bool Modzorrin::saveslotWithOptionsAsSaved() { return saveProfile(optionsAsSaved_); }

bool Modzorrin::saveProfile(const OptionSettings& options) {
  // A slot outside 1..6 has no section: writing one would scatter the
  // profile into a section nothing ever reads back.
  int16_t slot = 0;
  if (!tk::parseInt16(currentmachine, slot) || slot < 1 || slot > 6) return true;
  // Tried, even if refused: had the save gone through, these would be the
  // options stored, and what the option buttons change next is new.
  optionsAsSaved_ = options;
  // The ten keys reach the store together, in one replace of it, so a crash
  // leaves the slot as it was or as saved, never half of each. Each write
  // still stands alone: a refused one is passed over.
  SlotKeys save{sectionOf(slot), profileKeys(options, slot)};
  // A refused save of what the store holds from our last save loses nothing
  // (the exit menu's second pass, a close right after the Options window
  // saved): telling it as failed would cry wolf.
  if (host_.saveSettings(kApplication, save.section, save.keys))
    lastWritten_ = std::move(save);
  else if (lastWritten_ != save)
    lastWritten_.reset();  // a refused save may have written some keys
  unsaved_ = !lastWritten_;  // else it holds this very save
  return !unsaved_;
}

std::vector<tk::Setting> Modzorrin::profileKeys(const OptionSettings& options, int slot) const {
  return {{"soundonoff", tk::decimalText(options.soundonoff)},
          {"machinepay", tk::decimalText(options.machinepay)},
          {"winroll", tk::decimalText(options.winroll)},
          {"reelspeed", tk::decimalText(options.reelspeed)},
          {"amountinvested", tk::decimalText(amountinvested)},
          {"wager", tk::decimalText(wager)},
          {"total", tk::decimalText(total)},
          {"bank", tk::decimalText(bank)},
          {"games", tk::decimalText(games)},
          {"currentplayer", nameToSave(slot)}};
}

std::string Modzorrin::saveFailureText() const {
  const tk::SaveFailure failure = host_.lastSaveFailure(kApplication);
  return "Your game could not be saved.\r\r" + failure.store + "\r" + failure.reason;
}

void Modzorrin::SetScreenMode(float width, float height) {
  walkDisplayModes();
  displaymode.fields = tk::DisplayMode::kWidthField | tk::DisplayMode::kHeightField;
  roundInto(displaymode.width, width);
  roundInto(displaymode.height, height);
  host_.changeDisplayMode(displaymode);
}

void Modzorrin::RestoreScreenMode(int32_t width, int32_t height) {
  walkDisplayModes();
  displaymode.fields = tk::DisplayMode::kWidthField | tk::DisplayMode::kHeightField;
  displaymode.width = width;
  displaymode.height = height;
  // 0 x 0 asks for the stored mode back, which is never one we set.
  host_.changeDisplayMode(displaymode);
}

// Leaves the record holding the last mode the display listed.
void Modzorrin::walkDisplayModes() {
  int i = 0;
  while (i < INT_MAX && host_.listDisplayMode(i, displaymode)) ++i;
}

void Modzorrin::playSound(const tk::SoundBuffer& sound, bool loop) const {
  if (soundonoff == -1) sound.play(host_, loop);
}
