// Autoplay: the one-time notice, switching on and off, the timer's press
// after a win, and the end when the credit no longer covers the stake.

#include <optional>
#include <string>

#include "core/autoplay.h"
#include "support/game_fixture.h"

namespace {

// Each test starts the game through start() before touching the window, so the handlers run
// against a loaded form.
class AutoplayTest : public GameTest {
 protected:
  void SetUp() override { start(); }
  // Queues the forced stops and the scripted random value for one spin; tests call it once for
  // every spin they let autoplay run.
  void scriptLosingSpin() {
    forceStops(1, 4, 1, 1, 1);
    host.scriptRandom(tk::HeadlessHost::rFor(1, 6));
  }
  void autoplayOn() {
    run([&] { game.autoplay.autoplayon_Click(); });
  }
  // Reads back the notice flag from the settings store; it is "" when nothing was kept, as the
  // refused-write test shows.
  std::string noticeStored() { return host.getSetting(Modzorrin::kApplication, "notice", "autoplay"); }
  bool menusEnabled() const {
    return zorrin.Mnupaylines.enabled() && zorrin.mnuplayer.enabled() && zorrin.mnuabout.enabled() &&
           zorrin.mnuptble.enabled();
  }
};

// A second run of the program on a store that holds what this one wrote.
struct Restart {
  // Seeds a fresh store only with a non-empty value, then loads the window and switches autoplay
  // on, so its messages show whether the notice comes back. The host is declared before the game,
  // so it exists when the game is built on it.
  explicit Restart(const std::string& stored) {
    if (!stored.empty()) host.putSetting(Modzorrin::kApplication, "notice", "autoplay", stored);
    host.run([&] { game.zorrin.load(); });
    host.run([&] { game.autoplay.autoplayon_Click(); });
  }
  tk::HeadlessHost host;
  Game game{host};
};

// The stored "-1" marks the notice as seen: the same run shows it once, and a restart that reads
// that value shows none.
TEST_F(AutoplayTest, NoticeIsShownTheFirstTimeEverOnly) {
  autoplayOn();
  ASSERT_EQ(host.messages().size(), 1u);
  const tk::MessageBox& box = host.messages()[0].box;
  EXPECT_EQ(box.title, "Slots_zorrin");
  EXPECT_EQ(box.text,
            " ..............PLEASE READ.................\r When you use AUTOPLAY all other Functions are\r"
            "   unavailable to you until you turn the AUTOPLAY OFF \r To turn AUTOPLAY OFF Click on the "
            "AUTOPLAYOFF button.\r  \r  This message will not appear again");
  EXPECT_EQ(box.buttons, tk::MsgButtons::Ok);
  EXPECT_EQ(box.icon, tk::MsgIcon::Information);
  EXPECT_EQ(noticeStored(), "-1");

  run([&] { game.autoplay.autoplayoff_Click(); });
  autoplayOn();
  EXPECT_EQ(host.messages().size(), 1u);

  Restart later(noticeStored());
  EXPECT_TRUE(later.host.messages().empty());
}

// A store that refuses the write: not shown again in this run, shown again
// in the next.
TEST_F(AutoplayTest, NoticeNotKeptByTheStoreIsShownOncePerRun) {
  // The notice still shows only once in this run, so the run remembers it apart from the store.
  // The store stays empty, so the restart shows it again.
  host.failWrites("notice", "autoplay");
  autoplayOn();
  autoplayOn();
  EXPECT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(noticeStored(), "");

  Restart later(noticeStored());
  EXPECT_EQ(later.host.messages().size(), 1u);
}

TEST_F(AutoplayTest, AutoplayEndsWhenTheCreditNoLongerCoversTheStake) {
  mod.winroll = 1;
  zorrin.linesplayed = 25;
  // Credit of 99 covers three spins of 25 lines at one cent and leaves 24, one short of a fourth
  // stake, which is where autoplay must stop.
  mod.bank = 3 * 25 + 24;
  for (int spin = 0; spin < 3; ++spin) scriptLosingSpin();

  autoplayOn();

  EXPECT_EQ(mod.games, 3);
  EXPECT_EQ(mod.bank, 24);
  EXPECT_EQ(zorrin.autoplaystate, 0);
  EXPECT_TRUE(zorrin.pannomoney.visible());
  EXPECT_TRUE(zorrin.autoplayon.visible());
  EXPECT_TRUE(zorrin.autoplayon.enabled());
  EXPECT_FALSE(zorrin.autoplayoff.visible());
  EXPECT_TRUE(menusEnabled());
  EXPECT_EQ(mod.winroll, 0);
  // The keyboard stays off and the timer runs on, pressing nothing.
  EXPECT_FALSE(zorrin.keyPreview());
  EXPECT_TRUE(zorrin.tmrautospin.enabled());
  // Five seconds of timer ticks after the stop start no further game.
  host.advance(5000);
  EXPECT_EQ(mod.games, 3);
}

TEST_F(AutoplayTest, SwitchingOffDuringASpinLetsItFinishAndStartsNoOther) {
  mod.bank = 1000;
  for (int spin = 0; spin < 5; ++spin) scriptLosingSpin();
  // The click is queued before autoplay starts and arrives only while the first spin lets events
  // run, so exactly one game is played.
  host.click(zorrin.autoplayoff);  // delivered where the first spin lets events run

  autoplayOn();

  EXPECT_EQ(mod.games, 1);
  EXPECT_EQ(zorrin.autoplaystate, 0);
  EXPECT_TRUE(zorrin.play(1).enabled());
  EXPECT_TRUE(zorrin.keyPreview());
  EXPECT_FALSE(zorrin.tmrautospin.enabled());
}

TEST_F(AutoplayTest, OffGivesTheControlsBackWithTheFocusOnTheBetButton) {
  struct Case {
    int16_t betperline;
    int focused;
  };
  // Each pair is a bet per line and the bet button that should get the focus; bets 10 and 20 both
  // give button 5.
  for (const Case c : {Case{1, 1}, Case{5, 4}, Case{10, 5}, Case{20, 5}}) {
    SCOPED_TRACE("bet " + std::to_string(c.betperline));
    zorrin.betperline = c.betperline;
    // Each case first puts the window into the running-autoplay state, so the click has everything
    // to undo.
    zorrin.autoplaystate = 10;
    zorrin.tmrautospin.setEnabled(true);
    zorrin.setKeyPreview(false);
    mod.winroll = 0;
    zorrin.autoplayoff.setVisible(true);
    zorrin.autoplayon.setVisible(false);
    for (int k = 1; k <= 6; ++k) zorrin.play(k).setEnabled(false);
    zorrin.notes.setEnabled(false);
    zorrin.Mnupaylines.setEnabled(false);

    run([&] { game.autoplay.autoplayoff_Click(); });

    EXPECT_EQ(zorrin.focus(), &zorrin.play(c.focused));
    EXPECT_EQ(zorrin.autoplaystate, 0);
    EXPECT_TRUE(zorrin.autoplayon.visible());
    EXPECT_FALSE(zorrin.autoplayoff.visible());
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(zorrin.play(k).enabled());
    EXPECT_TRUE(zorrin.notes.enabled());
    EXPECT_TRUE(menusEnabled());
    EXPECT_FALSE(zorrin.tmrautospin.enabled());
    EXPECT_TRUE(zorrin.keyPreview());
    EXPECT_EQ(mod.winroll, 0);
  }
}

// The timer presses once the pause after a win has passed, clearing both
// counts first; the bet button pressed is the one of the current bet.
TEST_F(AutoplayTest, TimerPressesOnlyWhenAutoplayIsOnAndThePauseHasPassed) {
  struct Case {
    int16_t autoplaystate, ticks, autospindelay, betperline;
    std::optional<int> pressed;
  };
  // The fields are state, ticks, pause, bet and the button pressed. With state 10, ticks of 26
  // against a pause of 26 press, while 25 against 26 do not, and states 0 and -1 never press.
  const Case cases[] = {
      {10, 26, 26, 1, 1}, {10, 40, 26, 20, 6}, {10, 25, 26, 1, std::nullopt},
      {0, 50, 0, 1, std::nullopt}, {-1, 50, 0, 1, std::nullopt}, {10, 0, 0, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.autoplaystate) + " ticks " + std::to_string(c.ticks) + " pause " +
                 std::to_string(c.autospindelay));
    std::optional<int> pressed;
    std::optional<std::pair<int16_t, int16_t>> countsAtPress;
    // The handler replaces a spin and records the counts as the press sees them, proving both were
    // cleared before the button was pressed.
    zorrin.play.onClick([&](int index) {
      pressed = index;
      countsAtPress = {zorrin.ticks, zorrin.autospindelay};
    });
    zorrin.autoplaystate = c.autoplaystate;
    zorrin.ticks = c.ticks;
    zorrin.autospindelay = c.autospindelay;
    zorrin.betperline = c.betperline;

    run([&] { game.autoplay.tmrautospin_Timer(); });

    EXPECT_EQ(pressed, c.pressed);
    if (c.pressed) {
      EXPECT_EQ(countsAtPress, (std::pair<int16_t, int16_t>{0, 0}));
    }
  }
}

}  // namespace
