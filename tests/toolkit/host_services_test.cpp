/*
 * Tests of the headless host's services, each run on the host of the ToolkitTest fixture. The host
 * answers message boxes from a script or by their default button, and it keeps a settings store
 * whose writes can be made to fail, with a cause it reports. It also plays sounds from loaded
 * buffers, gives random draws that are either scripted or seeded alike on every run, and changes
 * display modes. Each test drives the host directly and then reads back its logs of messages,
 * setting writes, sounds and display changes.
 */
#include <set>
#include <vector>

#include "toolkit/random.h"
#include "toolkit/sound.h"
#include "toolkit_fixture.h"

namespace {

TEST_F(ToolkitTest, MessageBoxesAreAnsweredFromTheScriptAndLogged) {
  // answerNext scripts only the next box. The second box has no answer waiting and takes the first
  // button, Yes for YesNo, and both boxes are logged.
  host.answerNext(tk::MsgAnswer::No);
  const auto first = host.messageBox({"Title", "Text", tk::MsgButtons::YesNo, tk::MsgIcon::Question});
  const auto second = host.messageBox({"Other", "More", tk::MsgButtons::YesNo, tk::MsgIcon::Question});
  EXPECT_EQ(first, tk::MsgAnswer::No);
  EXPECT_EQ(second, tk::MsgAnswer::Yes) << "unscripted boxes answer with their first button";
  ASSERT_EQ(host.messages().size(), 2u);
  EXPECT_EQ(host.messages()[0].box.title, "Title");
  EXPECT_EQ(host.messages()[0].box.icon, tk::MsgIcon::Question);
}

TEST_F(ToolkitTest, SettingsReadEmptyWhenNeverStoredAndFailedWritesChangeNothing) {
  EXPECT_EQ(host.getSetting("app", "player1", "bank"), "");
  EXPECT_TRUE(host.saveSetting("app", "player1", "bank", "250"));
  // The failure is set after one good write. The refused write keeps the old 250 and adds nothing
  // to the write log, so the log holds one write.
  host.failWrites("player1", "bank");
  EXPECT_FALSE(host.saveSetting("app", "player1", "bank", "999"));
  EXPECT_EQ(host.getSetting("app", "player1", "bank"), "250");
  ASSERT_EQ(host.settingWrites().size(), 1u);
}

// As the real store: a failure is told by its cause, and a success clears it.
TEST_F(ToolkitTest, AFailedSaveIsToldByItsCause) {
  host.failWrites("player1", "bank");
  EXPECT_FALSE(host.saveSetting("app", "player1", "bank", "999"));
  EXPECT_EQ(host.lastSaveFailure("app").fault, tk::StoreFault::NotWritable);
  // With the failing keys cleared, the next save fails only because the store is held, and that
  // failure is reported by its own cause.
  host.clearFailingWrites();
  host.holdStore(0);
  EXPECT_FALSE(host.saveSetting("app", "player1", "bank", "999"));
  EXPECT_EQ(host.lastSaveFailure("app").fault, tk::StoreFault::HeldByAnotherProgram);
  host.releaseStore();
  EXPECT_TRUE(host.saveSetting("app", "player1", "bank", "999"));
  EXPECT_EQ(host.lastSaveFailure("app").fault, tk::StoreFault::None);
}

TEST_F(ToolkitTest, SoundsPlayFromLoadedBuffersAndAMissingOneIsSilent) {
  tk::SoundBuffer loaded, missing;
  // The missing sound loads an empty wave and playing it logs nothing. Of the three plays only two
  // are logged, and the second is the looped replay of sound 101.
  host.makeResourceMissing("sounds/105.wav");
  loaded.load(host, 101);
  missing.load(host, 105);
  EXPECT_FALSE(loaded.wave.empty());
  EXPECT_TRUE(missing.wave.empty());
  loaded.play(host);
  missing.play(host);
  loaded.play(host, true);
  ASSERT_EQ(host.sounds().size(), 2u);
  EXPECT_EQ(host.sounds()[0].number, 101);
  EXPECT_TRUE(host.sounds()[1].loop);
}

TEST_F(ToolkitTest, DrawsStayInRangeAndDifferWithinOneClockReading) {
  tk::Random random(host);
  std::set<int> seen;
  // With the clock standing still, 2000 draws over 22 values would almost surely cover all of them
  // unless the draws repeat a short cycle.
  for (int i = 0; i < 2000; ++i) {
    const int value = random.draw(22);  // the clock never moves here
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 22);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 22u) << "a reseed mixes into the state instead of restarting it";
}

// Tests replay: the headless host seeds every run alike, and its wall clock
// is the virtual one.
TEST_F(ToolkitTest, UnscriptedHeadlessDrawsRepeatFromRunToRun) {
  // Two fresh hosts make the same 20 draws, moving the virtual clock by 7 between them. Equal
  // lists show that both the seed and the clock start alike on every run.
  auto draws = [] {
    tk::HeadlessHost run;
    tk::Random random(run);
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(random.draw(22));
      run.advance(7);
    }
    return values;
  };
  EXPECT_EQ(draws(), draws());
}

TEST_F(ToolkitTest, ScriptedDrawsGiveTheValueAsked) {
  tk::Random random(host);
  for (int value : {1, 7, 22}) host.scriptRandom(tk::HeadlessHost::rFor(value, 22));
  // rFor gives the r that draws the wanted value out of 22. The raw values test the edges: 0.0
  // draws 1, 0.999999 draws 6, and 1.5 is held at 6.
  host.scriptRandom({0.0, 0.999999, 1.5});
  EXPECT_EQ(random.draw(22), 1);
  EXPECT_EQ(random.draw(22), 7);
  EXPECT_EQ(random.draw(22), 22);
  EXPECT_EQ(random.draw(6), 1);
  EXPECT_EQ(random.draw(6), 6);
  EXPECT_EQ(random.draw(6), 6) << "an r outside [0, 1) never leaves 1..n";
}

TEST_F(ToolkitTest, DisplayModeRequestsAreLoggedAndZeroByZeroRestoresTheStoredMode) {
  host.setStoredDisplayMode(1280, 1024);
  // The first request sets 800 by 600. The zero pair then brings back the stored 1280 by 1024, and
  // each request is logged.
  host.changeDisplayMode({tk::DisplayMode::kWidthField | tk::DisplayMode::kHeightField, 800, 600});
  EXPECT_EQ(host.screenWidthPixels(), 800);
  host.changeDisplayMode({tk::DisplayMode::kWidthField | tk::DisplayMode::kHeightField, 0, 0});
  EXPECT_EQ(host.screenWidthPixels(), 1280);
  EXPECT_EQ(host.displayChanges().size(), 2u);
}

}  // namespace

namespace {

TEST_F(ToolkitTest, AnUnscriptedBoxIsAnsweredByItsDefaultButton) {
  struct Case {
    tk::MsgButtons buttons;
    int defaultButton;
    tk::MsgAnswer answer;
  };
  // Each case sets only the buttons and the default. The answer is the button at that position, so
  // YesNoCancel with 3 gives Cancel, while Ok with a default of 2 still answers Ok.
  const Case cases[] = {{tk::MsgButtons::YesNo, 1, tk::MsgAnswer::Yes},
                        {tk::MsgButtons::YesNo, 2, tk::MsgAnswer::No},
                        {tk::MsgButtons::YesNoCancel, 3, tk::MsgAnswer::Cancel},
                        {tk::MsgButtons::OkCancel, 2, tk::MsgAnswer::Cancel},
                        {tk::MsgButtons::RetryCancel, 1, tk::MsgAnswer::Retry},
                        {tk::MsgButtons::Ok, 2, tk::MsgAnswer::Ok}};
  for (const auto& c : cases) {
    tk::MessageBox box;
    box.buttons = c.buttons;
    box.defaultButton = c.defaultButton;
    EXPECT_EQ(host.messageBox(box), c.answer) << c.defaultButton;
  }
}

TEST_F(ToolkitTest, AFormClosedByItsOwnLoadHandlerStaysClosed) {
  TestWindow second(host);
  // The window closes inside its own load, and after load returns it must be neither loaded nor
  // shown.
  second.onLoad = [&] { second.close(); };
  second.load();
  EXPECT_FALSE(second.loaded());
  EXPECT_FALSE(second.visible());
}

}  // namespace
