/*
 * Checks how the window's 100 ms timer delivers ticks on the headless host. Ticks are delivered
 * only when the host idles or doEvents runs, and sleep delivers none. At most one tick is pending
 * at a time, and a handler is never re-entered by its own timer. Enabling a timer that is already
 * on keeps its phase, while off then on starts a new interval.
 */
#include "toolkit_fixture.h"

namespace {

TEST_F(ToolkitTest, TimerTicksOnlyWhenIdleAndEveryInterval) {
  std::vector<int64_t> at;
  window.timer.onTimer = [&] { at.push_back(host.now()); };
  const int64_t start = host.now();
  window.timer.setEnabled(true);
  host.advance(350);
  // Within 350 ms the ticks fall at 100, 200 and 300, and the one at 400 is not yet due.
  EXPECT_EQ(at, (std::vector<int64_t>{start + 100, start + 200, start + 300}));
}

TEST_F(ToolkitTest, SwitchingOnAgainChangesNothingButOffThenOnStartsAFreshInterval) {
  std::vector<int64_t> at;
  window.timer.onTimer = [&] { at.push_back(host.now()); };
  const int64_t start = host.now();
  window.timer.setEnabled(true);
  host.advance(60);
  window.timer.setEnabled(true);  // already on: keeps its interval
  host.advance(60);
  ASSERT_EQ(at, std::vector<int64_t>{start + 100});
  window.timer.setEnabled(false);
  window.timer.setEnabled(true);  // fresh interval from now
  host.advance(150);
  // The first tick lands at start + 100. Off and on at start + 120 makes the next tick due at 120
  // + 100 = 220.
  EXPECT_EQ(at, (std::vector<int64_t>{start + 100, start + 220}));
}

TEST_F(ToolkitTest, ATimerNeverReentersItsOwnHandler) {
  int depth = 0, deepest = 0, ticks = 0;
  window.timer.onTimer = [&] {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    if (ticks == 1) {
      for (int i = 0; i < 5; ++i) {
        host.sleep(100);  // its next ticks fall due here...
        host.doEvents();  // ...and must not run inside it
      }
    }
    --depth;
  };
  window.timer.setEnabled(true);
  host.advance(1000);
  // A depth above 1 would mean a tick ran inside the handler's own doEvents calls.
  EXPECT_EQ(deepest, 1);
  EXPECT_GT(ticks, 1) << "the timer goes on ticking once its handler has returned";
}

TEST_F(ToolkitTest, AtMostOneTickIsPendingHoweverLongTheProgramWasBusy) {
  int ticks = 0;
  window.timer.onTimer = [&] { ++ticks; };
  window.timer.setEnabled(true);
  // At 100 ms per interval the 1000 ms sleep passes ten due ticks, and the check below expects
  // them to collapse into one.
  host.run([&] { host.sleep(1000); });  // ten intervals go by without delivery
  host.idle();
  EXPECT_EQ(ticks, 1);
}

TEST_F(ToolkitTest, SleepDeliversNothingButDoEventsDeliversDueTicksOfOtherTimers) {
  int ticks = 0;
  window.timer.onTimer = [&] { ++ticks; };
  window.timer.setEnabled(true);
  host.run([&] {
    host.sleep(250);
    EXPECT_EQ(ticks, 0);
    host.doEvents();
    EXPECT_EQ(ticks, 1);
  });
}

}  // namespace
