// The pay-line viewer: entering, drawing a line under the mouse, leaving.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "support/game_fixture.h"
#include "winlines/line_table.h"

namespace {

// Five reel stop positions, one per reel, handed to forceStops.
struct Stops {
  int s1, s2, s3, s4, s5;
};
// At 25 lines and 1 cent per line.
constexpr Stops kWin175{2, 1, 10, 13, 3};   // seven lines pay
constexpr Stops kLose{16, 15, 16, 21, 13};  // nothing pays

class PayLineViewerTest : public GameTest {
 protected:
  // bank is set after start(), so it replaces whatever start() left there.
  void SetUp() override {
    start();
    mod.bank = 1000;
  }
  // One spin by the player's click on Bet 1; the payout draw keeps a win.
  void spin(Stops s) {
    forceStops(s.s1, s.s2, s.s3, s.s4, s.s5);
    // The scripted random value is queued before the click, so the spin's payout draw uses it.
    host.scriptRandom(tk::HeadlessHost::rFor(1, mod.machinepay));
    host.click(zorrin.play(1));
    // Idling lets the click and everything it sets off run until the machine is at rest.
    host.idle();
  }
  void enter() {
    host.menu(zorrin.Mnupaylines);
    host.idle();
  }
  void leave() {
    host.click(zorrin.Btnreturn2game);
    host.idle();
  }
  void hover(int marker) {
    host.mouseMove(zorrin.lin(marker));
    host.idle();
  }
  // Being in the viewer is judged only by whether the return button is visible.
  bool inViewer() const { return zorrin.Btnreturn2game.visible(); }
  int shownSegments() const {
    int shown = 0;
    // Counts the visible shapes among the six Lineflash segments, indices 1 to 6.
    for (int s = 1; s <= 6; ++s) shown += zorrin.Lineflash(s).visible() ? 1 : 0;
    return shown;
  }
  // Segments 1..n carry line `line` exactly as the table gives it, shown in
  // its colour; the others are hidden.
  void expectDrawn(int line) {
    // The table is indexed directly by line number.
    const PayLineDrawing& drawing = paylinesegments[size_t(line)];
    for (int s = 1; s <= 6; ++s) {
      SCOPED_TRACE("segment " + std::to_string(s));
      const tk::Line& shape = zorrin.Lineflash(s);
      // Segments past the line's count n must be hidden, not left from an earlier line.
      if (s > drawing.n) {
        EXPECT_FALSE(shape.visible());
        continue;
      }
      const LineSegment& end = drawing.segment[size_t(s - 1)];
      EXPECT_TRUE(shape.visible());
      EXPECT_EQ(shape.borderColor(), colorFromBgr(drawing.bgr));
      EXPECT_EQ(shape.x1(), end.x1);
      EXPECT_EQ(shape.y1(), end.y1);
      EXPECT_EQ(shape.x2(), end.x2);
      EXPECT_EQ(shape.y2(), end.y2);
    }
  }
  // Reports whether any of the fifteen cell boxes is visible.
  bool anyBoxShown() const {
    for (int cell = 1; cell <= 15; ++cell)
      if (zorrin.flasher(cell).visible()) return true;
    return false;
  }
};

TEST_F(PayLineViewerTest, EnteringGivesTheWindowToTheMarkers) {
  spin(kWin175);
  // The spin has won, so by now the display timer is running and the gamble offer stands.
  host.advance(1000);  // the win-line display has drawn a few steps
  ASSERT_TRUE(zorrin.tmrlineflash.enabled());
  ASSERT_TRUE(zorrin.doublebutton.enabled());
  const std::string winMeter = zorrin.LABWIN.caption();
  // The marker's picture is kept to show that entering changes no marker picture.
  const tk::Picture marker7 = zorrin.lin(7).picture();
  // Sounds are cleared so the later check sees only what entering plays.
  host.clearSounds();

  enter();

  EXPECT_TRUE(inViewer());
  EXPECT_FALSE(zorrin.tmrlineflash.enabled());
  // The display timer stops here while the tick timer stays on.
  EXPECT_TRUE(zorrin.tmrtick.enabled()) << "only the display and autoplay timers stop";
  EXPECT_EQ(shownSegments(), 0);
  EXPECT_FALSE(anyBoxShown());
  for (int n = 1; n <= 5; ++n) {
    EXPECT_FALSE(zorrin.reel(n).visible()) << n;
    EXPECT_FALSE(zorrin.reelWindow(n).visible()) << n;
  }
  for (int k = 1; k <= 26; ++k) {
    EXPECT_TRUE(zorrin.lin(k).visible()) << k;
    EXPECT_TRUE(zorrin.lin(k).enabled()) << k;
  }
  EXPECT_EQ(zorrin.lin(7).picture(), marker7);
  EXPECT_FALSE(zorrin.keyPreview());
  // The play, line and machine buttons are hidden on entering.
  for (tk::Control* button : {&zorrin.play(1), &zorrin.play(6), &zorrin.payline(1), &zorrin.payline(5),
                              &zorrin.COINSIN, &zorrin.notes, &zorrin.doublebutton, &zorrin.autoplayon,
                              &zorrin.autoplayoff}) {
    SCOPED_TRACE(button->name() + " " + std::to_string(button->index()));
    EXPECT_FALSE(button->visible());
  }
  // These buttons are hidden, not disabled.
  EXPECT_TRUE(zorrin.play(1).enabled()) << "buttons keep their enabled state";
  EXPECT_TRUE(zorrin.doublebutton.enabled()) << "the gamble offer stands";
  // These menu items are hidden yet stay enabled, and only mnuexit stays visible.
  for (tk::MenuItem* item : {&zorrin.mnuabout, &zorrin.mnuptble, &zorrin.Mnupaylines, &zorrin.mnuplayer}) {
    EXPECT_FALSE(item->visible()) << item->name();
    EXPECT_TRUE(item->enabled()) << item->name();
  }
  EXPECT_TRUE(zorrin.mnuexit.visible());
  EXPECT_EQ(zorrin.LABWIN.caption(), winMeter);
  EXPECT_TRUE(host.sounds().empty());

  // Two more seconds pass, and the stopped display must draw no segment.
  host.advance(2000);
  EXPECT_EQ(shownSegments(), 0) << "the display stays stopped in the viewer";
}

TEST_F(PayLineViewerTest, EachMarkerDrawsItsLineWithTheUnusedSegmentsHidden) {
  enter();
  for (int marker = 1; marker <= 26; ++marker) {
    SCOPED_TRACE("marker " + std::to_string(marker));
    hover(17);  // six segments: whatever the next line does not use must go
    ASSERT_EQ(shownSegments(), 6);
    hover(marker);
    expectDrawn(marker == 26 ? 1 : marker);
    for (int k = 1; k <= 26; ++k) {
      EXPECT_TRUE(zorrin.lin(k).visible()) << "markers do not blink, " << k;
      EXPECT_TRUE(zorrin.lin(k).enabled()) << k;
    }
    EXPECT_FALSE(anyBoxShown()) << "no cells are shown";
  }
}

TEST_F(PayLineViewerTest, SecondMarkerOfLine1DrawsOneCyanStrokeThatStays) {
  enter();
  hover(14);
  hover(26);
  EXPECT_EQ(shownSegments(), 1);
  const tk::Line& stroke = zorrin.Lineflash(1);
  // The stroke is cyan and runs along y 3825 between x 870 and 11160, the table's left and right
  // limits.
  EXPECT_EQ(stroke.borderColor(), tk::Color{0x00FFFF});
  EXPECT_EQ((std::array{stroke.x1(), stroke.y1(), stroke.x2(), stroke.y2()}),
            (std::array{870, 3825, 11160, 3825}));

  // Time passing without a mouse move on a marker leaves the stroke drawn.
  host.advance(5000);  // the mouse has moved off onto the board
  EXPECT_EQ(shownSegments(), 1);
  EXPECT_TRUE(zorrin.Lineflash(1).visible());
}

TEST_F(PayLineViewerTest, OutsideTheViewerOnlyAnEnabledMarkerDraws) {
  hover(5);  // disabled since start-up
  EXPECT_EQ(shownSegments(), 0);
  hover(26);  // enabled from start-up until the first spin has ended
  expectDrawn(1);

  // The losing spin hides the drawn line, and afterwards marker 26 and marker 1 draw nothing.
  spin(kLose);
  EXPECT_EQ(shownSegments(), 0) << "the draw hid the line";
  hover(26);
  hover(1);
  EXPECT_EQ(shownSegments(), 0);
}

// One leaving case: its name, its stops, and whether the gamble button should be enabled after the
// spin.
struct OfferCase {
  const char* name;
  Stops stops;
  bool gambleOffered;
};
// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class LeavingTest : public PayLineViewerTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(LeavingTest, LeavingGivesTheMachineBackWithTheGambleOfferAsItWas) {
  spin(GetParam().stops);
  // The won spin enables the gamble button and the lost spin does not; leaving must give back the
  // same state.
  ASSERT_EQ(zorrin.doublebutton.enabled(), GetParam().gambleOffered);
  enter();
  hover(14);
  host.clearSounds();

  leave();

  EXPECT_FALSE(inViewer());
  EXPECT_TRUE(zorrin.tmrlineflash.enabled()) << "switched on whatever the last outcome was";
  EXPECT_FALSE(zorrin.tmrautospin.enabled());
  EXPECT_EQ(shownSegments(), 0);
  EXPECT_FALSE(anyBoxShown());
  for (int n = 1; n <= 5; ++n) {
    EXPECT_TRUE(zorrin.reel(n).visible()) << n;
    EXPECT_TRUE(zorrin.reelWindow(n).visible()) << n;
  }
  EXPECT_TRUE(zorrin.keyPreview());
  for (tk::Control* button : {&zorrin.play(1), &zorrin.play(6), &zorrin.payline(1), &zorrin.payline(5),
                              &zorrin.COINSIN, &zorrin.notes, &zorrin.autoplayon}) {
    SCOPED_TRACE(button->name() + " " + std::to_string(button->index()));
    EXPECT_TRUE(button->visible());
    EXPECT_TRUE(button->enabled());
  }
  EXPECT_FALSE(zorrin.autoplayoff.visible());
  EXPECT_TRUE(zorrin.doublebutton.visible());
  EXPECT_EQ(zorrin.doublebutton.enabled(), GetParam().gambleOffered);
  for (tk::MenuItem* item : {&zorrin.mnuabout, &zorrin.mnuptble, &zorrin.Mnupaylines, &zorrin.mnuplayer})
    EXPECT_TRUE(item->visible()) << item->name();
  // After leaving, markers 1 to 25 show but are disabled, and only marker 26 stays enabled.
  for (int k = 1; k <= 25; ++k) {
    EXPECT_TRUE(zorrin.lin(k).visible()) << k;
    EXPECT_FALSE(zorrin.lin(k).enabled()) << k;
  }
  EXPECT_TRUE(zorrin.lin(26).enabled());
  EXPECT_TRUE(host.sounds().empty());

  // Line 1's second marker still draws until the next spin has ended.
  hover(3);
  EXPECT_EQ(shownSegments(), 0);
  hover(26);
  expectDrawn(1);
  spin(kLose);
  hover(26);
  EXPECT_EQ(shownSegments(), 0);
}

// The name lambda makes the two instances end in Won and Lost.
INSTANTIATE_TEST_SUITE_P(AfterASpin, LeavingTest,
                         ::testing::Values(OfferCase{"Won", kWin175, true}, OfferCase{"Lost", kLose, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(PayLineViewerTest, WinLineDisplayGoesOnFromTheStepWhereItStopped) {
  spin(kWin175);
  // The loop goes in 10 ms steps until flashstep reaches 2, so the display is stopped partway
  // through a line's steps.
  host.advance(700);
  while (zorrin.flashstep != 2) host.advance(10);
  // The line, step and shared loop counter are kept to show that the viewer leaves them exactly as
  // they were.
  const int16_t line = zorrin.curline, step = zorrin.flashstep, phase = mod.loopcounter;

  enter();
  hover(20);
  hover(26);
  // Three seconds in the viewer must not move the stopped display on.
  host.advance(3000);
  leave();
  EXPECT_EQ(zorrin.curline, line);
  EXPECT_EQ(zorrin.flashstep, step);
  EXPECT_EQ(mod.loopcounter, phase);

  host.advance(100);
  EXPECT_EQ(zorrin.curline, line);
  EXPECT_EQ(zorrin.flashstep, step + 1);
  EXPECT_EQ(zorrin.Lineflash(1).borderColor(), colorFromBgr(paylinesegments[size_t(line)].bgr));
}

// A losing spin has no winning line, so the display restarted by leaving turns itself off on its
// first tick.
TEST_F(PayLineViewerTest, AfterALosingSpinTheRestartedDisplayStopsAtOnceAndDrawsNothing) {
  spin(kLose);
  enter();
  hover(14);
  leave();
  host.advance(100);
  EXPECT_FALSE(zorrin.tmrlineflash.enabled());
  EXPECT_EQ(shownSegments(), 0);
}

TEST_F(PayLineViewerTest, UnderAutoplayTheMenuIsOffAndTheReturnResumesAutoplay) {
  // Two winning spins, so autoplay waits for its timer after each.
  for (int spin = 0; spin < 2; ++spin) {
    // Each pass queues one spin's stops and payout draw, so autoplay's two spins both win.
    forceStops(kWin175.s1, kWin175.s2, kWin175.s3, kWin175.s4, kWin175.s5);
    host.scriptRandom(tk::HeadlessHost::rFor(1, mod.machinepay));
  }
  run([&] { game.autoplay.autoplayon_Click(); });
  // Autoplay state 10 with one game played means autoplay is waiting for its timer.
  ASSERT_EQ(zorrin.autoplaystate, 10);
  ASSERT_EQ(mod.games, 1);

  // Through the host the menu is refused, because it is disabled under autoplay.
  enter();
  EXPECT_FALSE(inViewer()) << "the menu is disabled under autoplay";

  // Reached all the same, the viewer holds autoplay until the return.
  run([&] { game.viewer.Mnupaylines_Click(); });
  // Calling the handler directly opens the viewer anyway, and autoplay's timer must stop.
  ASSERT_TRUE(inViewer());
  EXPECT_FALSE(zorrin.tmrautospin.enabled());
  // Ten seconds in the viewer play no game.
  host.advance(10000);
  EXPECT_EQ(mod.games, 1);

  leave();
  EXPECT_TRUE(zorrin.tmrautospin.enabled());
  EXPECT_TRUE(zorrin.autoplayoff.visible());
  EXPECT_FALSE(zorrin.autoplayon.visible());
  EXPECT_TRUE(zorrin.autoplayon.enabled());
  // 400 ms after the return, autoplay has played its second game.
  host.advance(400);
  EXPECT_EQ(mod.games, 2);
}

// The return unlocks the machine whatever was locked, so the viewer is
// refused while the machine is not at rest.
TEST_F(PayLineViewerTest, RefusedWhileTheGamblePanelShowsOrASpinRuns) {
  // A visible gamble panel alone makes the viewer refuse.
  zorrin.pandouble.setVisible(true);  // an open gamble
  enter();
  EXPECT_FALSE(inViewer());
  EXPECT_TRUE(zorrin.reel1.visible());
  zorrin.pandouble.setVisible(false);

  // Clicked while the reels turn: delivered where the spin lets pending
  // events run, before it has unlocked the machine.
  host.menu(zorrin.Mnupaylines, 1);
  // The queued menu click is delivered during the spin, so no input is left pending, yet the
  // viewer stays shut and the display still starts.
  spin(kWin175);
  EXPECT_EQ(host.pendingInput(), 0u);
  EXPECT_FALSE(inViewer());
  EXPECT_TRUE(zorrin.reel1.visible());
  EXPECT_TRUE(zorrin.tmrlineflash.enabled());

  enter();  // at rest it opens
  ASSERT_TRUE(inViewer());
  hover(9);
  expectDrawn(9);
}

}  // namespace
