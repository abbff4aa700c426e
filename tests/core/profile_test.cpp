// The live profile against the settings store, the display-mode routines and
// the sound rule, on the module alone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/modzorrin.h"
#include "toolkit/headless/headless_host.h"

namespace {

// Records which display modes the routines asked the host to list.
class ModeWalkHost : public tk::HeadlessHost {
 public:
  // Indices in the order the routines asked for them.
  std::vector<int> listed;
  // Records each index, then defers to the headless host so the same modes are still listed.
  bool listDisplayMode(int index, tk::DisplayMode& mode) override {
    listed.push_back(index);
    return tk::HeadlessHost::listDisplayMode(index, mode);
  }
};

class ProfileTest : public ::testing::Test {
 protected:
  // Declared before mod so it is built first: mod takes the host at its own construction.
  ModeWalkHost host;
  Modzorrin mod{host};

  void store(int slot, const std::string& key, const std::string& value) {
    // Slot n lives in section "player" followed by n.
    host.putSetting(Modzorrin::kApplication, "player" + std::to_string(slot), key, value);
  }
  std::vector<std::string> writtenKeys() const {
    std::vector<std::string> keys;
    for (const auto& w : host.settingWrites()) keys.push_back(w.key);
    return keys;
  }
};

// The save writes keys in this order. FailedReadHookRunsBeforeTheNextKey relies on reelspeed
// coming fourth, after soundonoff.
const std::vector<std::string> kKeyOrder = {"soundonoff", "machinepay", "winroll", "reelspeed", "amountinvested",
                                            "wager",      "total",      "bank",    "games",     "currentplayer"};

TEST_F(ProfileTest, LoadReadsEveryKeyOfTheSlotsSection) {
  const char* values[] = {"-1", "4", "1", "8", "10000", "2500", "1750", "-20", "321", "Jo Bloggs"};
  for (size_t i = 0; i < kKeyOrder.size(); ++i) store(2, kKeyOrder[i], values[i]);
  store(1, "bank", "999");  // another slot's keys stay out of it

  mod.loadProfile(2);

  EXPECT_EQ(mod.soundonoff, -1);
  EXPECT_EQ(mod.machinepay, 4);
  EXPECT_EQ(mod.winroll, 1);
  EXPECT_EQ(mod.reelspeed, 8);
  EXPECT_EQ(mod.amountinvested, 10000);
  EXPECT_EQ(mod.wager, 2500);
  EXPECT_EQ(mod.total, 1750);
  EXPECT_EQ(mod.bank, -20);
  EXPECT_EQ(mod.games, 321);
  EXPECT_EQ(mod.currentplayer, "Jo Bloggs");
  // Loading writes nothing back.
  EXPECT_TRUE(host.settingWrites().empty());
}

// A text that does not convert into its variable's width leaves the variable
// as it was; the keys after it are still read.
struct BadValue {
  const char* key;
  const char* text;
};

class BadValueTest : public ProfileTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, KeepsTheValueInForce) {
  // Seeded with values no stored text here converts to, so any change would show.
  mod.soundonoff = -1, mod.machinepay = 4, mod.winroll = 1, mod.reelspeed = 2;
  mod.amountinvested = 11, mod.wager = 12, mod.total = 13, mod.bank = 14, mod.games = 15;
  mod.currentplayer = "kept";
  for (const auto& key : kKeyOrder)
    if (key != "currentplayer") store(1, key, key == GetParam().key ? GetParam().text : "");
  store(1, "currentplayer", "Ann");

  mod.loadProfile(1);

  EXPECT_EQ(mod.soundonoff, -1);
  EXPECT_EQ(mod.machinepay, 4);
  EXPECT_EQ(mod.winroll, 1);
  EXPECT_EQ(mod.reelspeed, 2);
  EXPECT_EQ(mod.amountinvested, 11);
  EXPECT_EQ(mod.wager, 12);
  EXPECT_EQ(mod.total, 13);
  EXPECT_EQ(mod.bank, 14);
  EXPECT_EQ(mod.games, 15);
  EXPECT_EQ(mod.currentplayer, "Ann");
}

// The cases cover empty text; values one past the 16-bit and 32-bit ranges; a decimal point, an
// exponent, trailing words, a bare sign and a word; and a number far past 64 bits.
INSTANTIATE_TEST_SUITE_P(Store, BadValueTest,
                         ::testing::Values(BadValue{"soundonoff", ""}, BadValue{"soundonoff", "70000"},
                                           BadValue{"machinepay", "-32769"}, BadValue{"winroll", "yes"},
                                           BadValue{"reelspeed", "1.5"}, BadValue{"reelspeed", "8 fast"},
                                           BadValue{"amountinvested", "2147483648"},
                                           BadValue{"wager", "-2147483649"}, BadValue{"total", "1e5"},
                                           BadValue{"bank", "lots"},
                                           BadValue{"bank", "99999999999999999999999"},
                                           BadValue{"games", "-"}));

// The slot choice sets the reel speed to 1 at each failed read: a failure
// before "reelspeed" is overridden by the stored speed, one after it is not.
TEST_F(ProfileTest, FailedReadHookRunsBeforeTheNextKey) {
  // loadProfile calls this once for each failed read, straight after that read.
  auto speedToOne = [this] { mod.reelspeed = 1; };

  // In slot 2 only reelspeed holds a number. The failures on later keys set the speed back to 1
  // after the 4 was read.
  store(2, "reelspeed", "4");  // every other number missing
  mod.loadProfile(2, speedToOne);
  EXPECT_EQ(mod.reelspeed, 1);

  for (const auto& key : kKeyOrder) store(3, key, "8");
  // "on" fails on the first key, so the 8 read later for reelspeed overrides the hook.
  store(3, "soundonoff", "on");
  mod.loadProfile(3, speedToOne);
  EXPECT_EQ(mod.reelspeed, 8);

  int failures = 0;
  // Slot 3 now fails twice, on soundonoff "on" and games "many".
  store(3, "games", "many");
  store(3, "currentplayer", "");  // an empty name is no failure
  mod.loadProfile(3, [&] { ++failures; });
  EXPECT_EQ(failures, 2);
}

TEST_F(ProfileTest, NumbersAtTheEdgesOfTheirWidthAreRead) {
  store(5, "soundonoff", "-32768");
  store(5, "reelspeed", "32767");
  store(5, "bank", "2147483647");
  store(5, "wager", "-2147483648");
  mod.loadProfile(5);
  // -32768 and 32767 are the 16-bit edges, and the two 32-bit edges are checked below.
  EXPECT_EQ(mod.soundonoff, -32768);
  EXPECT_EQ(mod.reelspeed, 32767);
  EXPECT_EQ(mod.bank, 2147483647);
  EXPECT_EQ(mod.wager, INT32_MIN);
}

// A name is taken as stored, up to the twelve characters a name may have; a
// longer text is no name the game wrote and keeps the name in force, like a
// number too wide for its variable. A missing name empties it.
TEST_F(ProfileTest, NameIsTakenAsStoredUpToTwelveCharacters) {
  struct Case {
    std::string stored;
    bool taken;
  };
  const Case cases[] = {
      {"Ann", true},
      {"Ü & \"q\"=[p2]", true},  // twelve characters, thirteen bytes
      {"ÜÜÜÜÜÜÜÜÜÜÜÜ", true},
      {"thirteen char", false},
      {"ÜÜÜÜÜÜÜÜÜÜÜÜÜ", false},
      {std::string(8 << 20, 'n'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.substr(0, 20));
    mod.currentplayer = "kept";
    store(1, "currentplayer", c.stored);
    mod.loadProfile(1);
    EXPECT_EQ(mod.currentplayer, c.taken ? c.stored : "kept");
  }

  mod.loadProfile(6);  // nothing stored there
  EXPECT_EQ(mod.currentplayer, "");
}

// A stored name the load refused is still the player's: saves write it back
// as it was, until the player enters a name of their own.
TEST_F(ProfileTest, ARefusedStoredNameIsSavedBackUntilAnotherIsEntered) {
  const std::string tooLong = "thirteen char";
  store(1, "currentplayer", tooLong);
  store(2, "currentplayer", "Bo");
  mod.currentmachine = "1";
  mod.loadProfile(1);
  // The refused name leaves currentplayer empty after the load.
  ASSERT_EQ(mod.currentplayer, "");

  mod.bank = 50;
  // Even with currentplayer empty, the save writes the stored text back unchanged.
  mod.saveslot();
  EXPECT_EQ(host.getSetting(Modzorrin::kApplication, "player1", "currentplayer"), tooLong);

  // The name belongs to its slot alone.
  mod.currentmachine = "2";
  mod.currentplayer.clear();
  // Slot 2's own stored name is taken, and slot 1's refused name does not carry over to it.
  mod.loadProfile(2);
  mod.saveslot();
  EXPECT_EQ(host.getSetting(Modzorrin::kApplication, "player2", "currentplayer"), "Bo");

  mod.currentmachine = "1";
  mod.currentplayer.clear();
  mod.loadProfile(1);
  // Once a name is set after the load, the save writes it in place of the refused text.
  mod.currentplayer = "Cy";  // entered in the Options window
  mod.saveslot();
  EXPECT_EQ(host.getSetting(Modzorrin::kApplication, "player1", "currentplayer"), "Cy");
}

TEST_F(ProfileTest, SaveWritesTheTenKeysInTheirOrderAsDecimalText) {
  mod.currentmachine = "3";
  mod.soundonoff = -1, mod.machinepay = 2, mod.winroll = 0, mod.reelspeed = 10;
  mod.amountinvested = 2147483647, mod.wager = 0, mod.total = 105, mod.bank = -7, mod.games = 9;
  // Spaces and case are kept as they are.
  mod.currentplayer = "  mixed Case ";

  mod.saveslot();

  const std::vector<std::string> values = {"-1", "2", "0", "10", "2147483647", "0", "105", "-7", "9", "  mixed Case "};
  ASSERT_EQ(host.settingWrites().size(), kKeyOrder.size());
  for (size_t i = 0; i < kKeyOrder.size(); ++i) {
    const auto& w = host.settingWrites()[i];
    EXPECT_EQ(w.app, "quillmere");
    EXPECT_EQ(w.section, "player3");
    EXPECT_EQ(w.key, kKeyOrder[i]);
    EXPECT_EQ(w.value, values[i]);
    EXPECT_EQ(w.save, 1) << "the ten keys go to the store in one save";
  }
}

TEST_F(ProfileTest, ARefusedWriteSkipsOnlyItsKey) {
  mod.currentmachine = "1";
  // Writes to these two keys are refused by the host.
  host.failWrites("player1", "winroll");
  host.failWrites("player1", "bank");
  mod.saveslot();
  std::vector<std::string> expected = kKeyOrder;
  std::erase(expected, "winroll");
  std::erase(expected, "bank");
  // The other eight keys are still written, in their usual order.
  EXPECT_EQ(writtenKeys(), expected);
}

// The store tells why a save failed; the game says it in its own words, with
// where the store is.
class FailingStoreHost : public tk::HeadlessHost {
 public:
  tk::StoreFault fault = tk::StoreFault::None;
  // Returns the same location every time, with whatever fault the test has set.
  tk::SaveFailure lastSaveFailure(const std::string&) override { return {"/home/ann/.config/quillmere.conf", fault}; }
};

TEST(SaveFailureText, WordsEachCauseOfTheStore) {
  using tk::StoreFault;
  const std::pair<StoreFault, const char*> words[] = {
      {StoreFault::None, ""},
      {StoreFault::NotWritable, "The file or its folder cannot be written to."},
      {StoreFault::HeldByAnotherProgram, "Another program is holding the file (its lock file is in the way)."},
      {StoreFault::NotAFile, "Something other than a file (a folder, a pipe or a device) stands in its place."},
      {StoreFault::LockNotAFile,
       "Something other than a file (a folder, a pipe or a device) stands in the place of its lock file."},
      {StoreFault::DiskFull, "The disk is full."},
      {StoreFault::NotReadable, "The file cannot be read, and the game will not write over what it cannot read."},
      {StoreFault::TooLarge,
       "The file is larger than the 128 MB the game reads, and the game will not write over what it cannot read."},
      {StoreFault::NotCopiedAside,
       "The file holds text the game cannot read, and a copy of it could not be made before writing."},
      {StoreFault::NotCopiedBeforeRewrite,
       "The file must be written afresh, and a copy of it could not be made before writing."},
      {StoreFault::NoNewFile, "A new file could not be made in the file's folder."},
      {StoreFault::WrittenInPart, "The new file could not be written in full (is the disk full?)."},
      {StoreFault::NotReplaced, "The file could not be replaced."},
      {StoreFault::NotProven, "The new file did not read back as written; the store was left as it was."},
  };
  FailingStoreHost host;
  // const, so saveFailureText works on a const module.
  const Modzorrin mod(host);
  for (const auto& [fault, reason] : words) {
    host.fault = fault;
    // A fixed opening, a blank line, the store's location and then the reason, all separated by
    // \r. For None the text ends at the \r after the location.
    EXPECT_EQ(mod.saveFailureText(),
              std::string("Your game could not be saved.\r\r/home/ann/.config/quillmere.conf\r") + reason);
  }
}

TEST_F(ProfileTest, SaveWithoutAValidSlotWritesNothing) {
  // None of these names a slot: empty, 0, 7 and a letter. Slot 6 is saved in the next test.
  for (const char* slot : {"", "0", "7", "x"}) {
    mod.currentmachine = slot;
    mod.saveslot();
    EXPECT_TRUE(host.settingWrites().empty()) << "slot '" << slot << "'";
  }
}

TEST_F(ProfileTest, SavedProfileLoadsBackUnchanged) {
  mod.currentmachine = "6";
  mod.soundonoff = -1, mod.machinepay = 4, mod.winroll = 1, mod.reelspeed = 4;
  mod.amountinvested = 5025, mod.wager = 3000, mod.total = 2200, mod.bank = 4225, mod.games = 120;
  mod.currentplayer = "Sam";
  mod.saveslot();

  // A second module on the same host reads back only what the save stored.
  Modzorrin fresh(host);
  fresh.loadProfile(6);
  EXPECT_EQ(fresh.soundonoff, -1);
  EXPECT_EQ(fresh.machinepay, 4);
  EXPECT_EQ(fresh.winroll, 1);
  EXPECT_EQ(fresh.reelspeed, 4);
  EXPECT_EQ(fresh.amountinvested, 5025);
  EXPECT_EQ(fresh.wager, 3000);
  EXPECT_EQ(fresh.total, 2200);
  EXPECT_EQ(fresh.bank, 4225);
  EXPECT_EQ(fresh.games, 120);
  EXPECT_EQ(fresh.currentplayer, "Sam");
}

// ---- display modes

TEST_F(ProfileTest, SetScreenModeWalksEveryModeThenAsksForTheSize) {
  host.setStoredDisplayMode(1280, 1024);  // lists four modes
  mod.SetScreenMode(800, 600);

  // The walk asks index by index until the host has no more modes, so four modes make five calls.
  EXPECT_EQ(host.listed, (std::vector<int>{0, 1, 2, 3, 4}));
  ASSERT_EQ(host.displayChanges().size(), 1u);
  const tk::DisplayMode& asked = host.displayChanges()[0];
  // The same field mask is sent again on restore.
  EXPECT_EQ(asked.fields, 0x180000u);
  EXPECT_EQ(asked.width, 800);
  EXPECT_EQ(asked.height, 600);
  EXPECT_EQ(host.screenWidthPixels(), 800);
  EXPECT_EQ(host.screenHeightPixels(), 600);
}

TEST_F(ProfileTest, RestoreBringsBackTheStoredModeAfterASwitch) {
  host.setStoredDisplayMode(1280, 1024);
  mod.SetScreenMode(800, 600);
  host.listed.clear();
  mod.RestoreScreenMode();

  EXPECT_EQ(host.listed, (std::vector<int>{0, 1, 2, 3, 4}));
  const tk::DisplayMode& asked = host.displayChanges().back();
  EXPECT_EQ(asked.fields, 0x180000u);
  // Restore asks for a size of 0 by 0, and the display goes back to the stored 1280 by 1024.
  EXPECT_EQ(asked.width, 0);
  EXPECT_EQ(asked.height, 0);
  EXPECT_EQ(host.screenWidthPixels(), 1280);
  EXPECT_EQ(host.screenHeightPixels(), 1024);
}

TEST_F(ProfileTest, RestoreWithoutASwitchLeavesTheDisplayAsItIs) {
  host.setStoredDisplayMode(1920, 1080);
  mod.RestoreScreenMode();
  mod.RestoreScreenMode();
  // Each restore still sends a change request, so there are two, but the size stays as it was.
  EXPECT_EQ(host.displayChanges().size(), 2u);
  EXPECT_EQ(host.screenWidthPixels(), 1920);
  EXPECT_EQ(host.screenHeightPixels(), 1080);
}

// Width and height are rounded to whole pixels, halves to even; one that does
// not fit 32 bits keeps what the walk left in the record (the last mode listed).
TEST_F(ProfileTest, SetScreenModeRoundsTheSize) {
  struct Case {
    float width, height;
    int32_t wantWidth, wantHeight;
  };
  // 799.5 and 800.5 both round to the even 800. 1e10 and -1e10 do not fit 32 bits, so they keep
  // 1280 and 1024 from the last mode listed, and so does NaN.
  const Case cases[] = {{799.5f, 600.4f, 800, 600},
                        {800.5f, 599.6f, 800, 600},
                        {1e10f, -1e10f, 1280, 1024},
                        {std::nanf(""), 640.0f, 1280, 640}};
  for (const Case& c : cases) {
    // A fresh host for each case, so its changes hold only this case's request.
    ModeWalkHost fresh;
    fresh.setStoredDisplayMode(1280, 1024);
    Modzorrin m(fresh);
    m.SetScreenMode(c.width, c.height);
    ASSERT_EQ(fresh.displayChanges().size(), 1u);
    EXPECT_EQ(fresh.displayChanges()[0].width, c.wantWidth) << c.width;
    EXPECT_EQ(fresh.displayChanges()[0].height, c.wantHeight) << c.height;
  }
}

// ---- sounds

TEST_F(ProfileTest, SoundsPlayOnlyWhenSoundsAreOn) {
  tk::SoundBuffer click;
  click.load(host, 124);
  tk::SoundBuffer missing;
  host.makeResourceMissing("sounds/125.wav");
  missing.load(host, 125);

  // 0, 1 and -2 all stay silent; only -1 plays.
  for (int16_t setting : {0, 1, -2}) {
    mod.soundonoff = setting;
    mod.playSound(click);
  }
  EXPECT_TRUE(host.sounds().empty());

  mod.soundonoff = -1;
  // The buffer whose resource is missing plays nothing. That leaves two sounds: the plain click,
  // then the click with loop set by the second argument.
  mod.playSound(missing);
  mod.playSound(click);
  mod.playSound(click, true);
  ASSERT_EQ(host.sounds().size(), 2u);
  EXPECT_EQ(host.sounds()[0].number, 124);
  EXPECT_FALSE(host.sounds()[0].loop);
  EXPECT_TRUE(host.sounds()[1].loop);
}

}  // namespace
