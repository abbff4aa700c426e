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

// Why the store could not be saved, for the player.
std::string reasonOf(tk::StoreFault fault) {
  using tk::StoreFault;
  switch (fault) {
    case StoreFault::None:
      return "";
    case StoreFault::NotWritable:
      return "The file or its folder cannot be written to.";
    case StoreFault::HeldByAnotherProgram:
      return "Another program is holding the file (its lock file is in the way).";
    case StoreFault::NotAFile:
      return "Something other than a file (a folder, a pipe or a device) stands in its place.";
    case StoreFault::LockNotAFile:
      return "Something other than a file (a folder, a pipe or a device) stands in the place of its lock file.";
    case StoreFault::DiskFull:
      return "The disk is full.";
    case StoreFault::NotReadable:
      return "The file cannot be read, and the game will not write over what it cannot read.";
    case StoreFault::TooLarge:
      return "The file is larger than the " + std::to_string(tk::kLargestStore >> 20) +
             " MB the game reads, and the game will not write over what it cannot read.";
    case StoreFault::NotCopiedAside:
      return "The file holds text the game cannot read, and a copy of it could not be made before writing.";
    case StoreFault::NotCopiedBeforeRewrite:
      return "The file must be written afresh, and a copy of it could not be made before writing.";
    case StoreFault::NoNewFile:
      return "A new file could not be made in the file's folder.";
    case StoreFault::WrittenInPart:
      return "The new file could not be written in full (is the disk full?).";
    case StoreFault::NotReplaced:
      return "The file could not be replaced.";
    case StoreFault::NotProven:
      return "The new file did not read back as written; the store was left as it was.";
  }
  return "";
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
  // The ten keys reach the store together, in one replace of it, so a crash
  // leaves the slot as it was or as saved, never half of each. Each write
  // still stands alone: a refused one is passed over.
  std::vector<tk::Setting> keys;
  auto write = [&](const char* key, const std::string& value) { keys.push_back({key, value}); };
  write("soundonoff", tk::decimalText(options.soundonoff));
  write("machinepay", tk::decimalText(options.machinepay));
  write("winroll", tk::decimalText(options.winroll));
  write("reelspeed", tk::decimalText(options.reelspeed));
  write("amountinvested", tk::decimalText(amountinvested));
  write("wager", tk::decimalText(wager));
  write("total", tk::decimalText(total));
  write("bank", tk::decimalText(bank));
  write("games", tk::decimalText(games));
  write("currentplayer", nameToSave(slot));
  // Tried, even if refused: had the save gone through, these would be the
  // options stored, and what the option buttons change next is new.
  optionsAsSaved_ = options;
  unsaved_ = !host_.saveSettings(kApplication, sectionOf(slot), keys);
  return !unsaved_;
}

std::string Modzorrin::saveFailureText() const {
  const tk::SaveFailure failure = host_.lastSaveFailure(kApplication);
  return "Your game could not be saved.\r\r" + failure.store + "\r" + reasonOf(failure.fault);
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
