// The reels' frames, recorded at every sleep: what the Qt host paints.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/game.h"
#include "toolkit/headless/headless_host.h"

namespace {

// One snapshot per sleep. top[0] stays 0 and is never read, so top[r] lines up with reel r;
// sleepMs is the length of the sleep that followed the snapshot.
struct Frame {
  std::array<int, 6> top;  // by reel 1..5
  int sleepMs;
};

// A headless host that records the reel Tops each time the game sleeps.
class FrameRecordingHost : public tk::HeadlessHost {
 public:
  // This stays null until the fixture has loaded the game, so the sleeps made by load() record no
  // frames.
  Zorrin* zorrin = nullptr;
  std::vector<Frame> frames;
  // The snapshot is taken before the base sleep, so each frame shows the reels as they stand while
  // that sleep runs.
  void sleep(int ms) override {
    if (zorrin) {
      Frame frame{{}, ms};
      for (int r = 1; r <= 5; ++r) frame.top[r] = zorrin->reel(r).top();
      frames.push_back(frame);
    }
    HeadlessHost::sleep(ms);
  }
};

class ReelAnimationTest : public ::testing::Test {
 protected:
  FrameRecordingHost host;
  Game game{host};
  Zorrin& zorrin = game.zorrin;
  Modzorrin& mod = game.mod;

  // load() runs before the recorder is attached and the sounds are cleared, so neither its frames
  // nor its sounds reach a test. soundonoff -1 turns sounds on, and reelspeed 1 is the 197-frame
  // row.
  ReelAnimationTest() {
    host.run([this] { zorrin.load(); });
    host.zorrin = &zorrin;
    host.clearSounds();
    mod.soundonoff = -1;
    mod.reelspeed = 1;
  }
  // Stop s puts reel r's target at -s*1875, so stop 22 gives -41250. stops[0] feeds reel 1.
  void setStops(std::array<int, 5> stops) {
    for (int r = 1; r <= 5; ++r) zorrin.reeltarget(r) = -stops[static_cast<size_t>(r - 1)] * 1875;
  }
  // Only the frames are cleared; sounds and the host clock carry over between calls.
  void animate() {
    host.frames.clear();
    host.run([this] { game.reelAnimation.animate(); });
  }
  std::vector<int> soundsPlayed() const {
    std::vector<int> numbers;
    for (const auto& s : host.sounds()) numbers.push_back(s.number);
    return numbers;
  }
  // The first frame from which reel r stands on its target to the end.
  size_t landingFrame(int r) const {
    // This walks back over the trailing run of on-target frames. It returns frames.size() if the
    // last frame is off target and 0 if every frame is on it.
    size_t landed = host.frames.size();
    while (landed > 0 && host.frames[landed - 1].top[r] == zorrin.reeltarget(r)) --landed;
    return landed;
  }
};

// framesPerPass times 6 is the number of opening frames with all five reels turning, frames is the
// total number of snapshots, and sleepMs is the clock time the animation takes. At speed 1, 2758
// ms over 197 frames is 14 ms a frame.
struct SpeedCase {
  int16_t reelspeed;
  size_t framesPerPass;
  size_t frames;
  int64_t sleepMs;
};

TEST_F(ReelAnimationTest, EachSpeedRunsItsFramesAndStopsTheReelsInTurnOnTheirTargets) {
  // The last three rows show that a value outside the table falls back to speed 1's timing while
  // mod.reelspeed keeps its stored value.
  const SpeedCase cases[] = {
      {1, 4, 197, 2758}, {2, 5, 123, 2310}, {4, 6, 121, 2410}, {8, 7, 139, 3320}, {10, 11, 211, 5446},
      // Not one of the five codes: the timing of the fastest row, the stored value kept.
      {3, 4, 197, 2758}, {-4, 4, 197, 2758}, {32767, 4, 197, 2758},
  };
  // The two stop sets differ at every reel, and reel 1's stop is 1 in one and 22 in the other, so
  // the frame counts and timings must not depend on the targets.
  const std::array<int, 5> stopSets[] = {{1, 22, 7, 15, 22}, {22, 1, 13, 5, 1}};
  for (const SpeedCase& c : cases) {
    for (const auto& stops : stopSets) {
      SCOPED_TRACE("reelspeed " + std::to_string(c.reelspeed) + ", first stop " + std::to_string(stops[0]));
      mod.reelspeed = c.reelspeed;
      setStops(stops);
      const int64_t before = host.now();
      animate();
      EXPECT_EQ(host.now() - before, c.sleepMs);
      ASSERT_EQ(host.frames.size(), c.frames);
      EXPECT_EQ(mod.reelspeed, c.reelspeed);
      for (int r = 1; r <= 5; ++r) EXPECT_EQ(zorrin.reel(r).top(), zorrin.reeltarget(r)) << "reel " << r;
      // Landing frames must strictly increase, so each reel settles for good before the next one
      // does.
      for (int r = 1; r <= 4; ++r) EXPECT_LT(landingFrame(r), landingFrame(r + 1)) << "reel " << r;
      // While all five turn, reels 2 to 5 stand together and reel 1 runs 600 lower.
      for (size_t f = 0; f < 6 * c.framesPerPass; ++f) {
        const auto& top = host.frames[f].top;
        EXPECT_TRUE(top[2] == top[3] && top[3] == top[4] && top[4] == top[5]) << "frame " << f;
        EXPECT_EQ(top[1], top[2] + 600) << "frame " << f;
      }
    }
  }
}

// At n=9 the formula reaches the target at frame 33, and frame 34 holds it. For reel 5, n=12
// reaches the target on frame 196, the last of the 197 frames.
TEST_F(ReelAnimationTest, ALandingReelRisesOntoItsTargetFromBelow) {
  setStops({5, 9, 13, 17, 21});
  animate();
  ASSERT_EQ(host.frames.size(), 197u);
  // Reel 1 lands after the 24 frames of all reels turning, 60 twips a frame.
  for (int n = 0; n < 10; ++n) EXPECT_EQ(host.frames[24 + n].top[1], zorrin.reeltarget1 + 540 - 60 * n);
  EXPECT_EQ(host.frames[34].top[1], zorrin.reeltarget1);
  // Reel 5 settles over the last 13 frames, 50 twips a frame.
  for (int n = 0; n < 13; ++n) EXPECT_EQ(host.frames[184 + n].top[5], zorrin.reeltarget5 + 600 - 50 * n);
}

TEST_F(ReelAnimationTest, ShowsTheCreditAfterTheStakeAndLetsEventsRunOnlyBeforeTheFirstFrame) {
  mod.bank = 1234;
  setStops({1, 2, 3, 4, 5});
  std::vector<std::string> seenAtEvent;
  // 99 is a sentinel, so if the posted event never runs, the check against 0 fails.
  size_t framesAtEvent = 99;
  host.post([&] {
    seenAtEvent = {zorrin.PANELBANK.caption(), zorrin.Lblcredit.caption()};
    framesAtEvent = host.frames.size();
  });
  bool lateEventRan = false;
  // Posted 100 ms ahead, this event must not run during the animation, only at the idle() after
  // it.
  host.post([&] { lateEventRan = true; }, 100);
  zorrin.ticks = 0;
  // The timer starts enabled with ticks at 0, so the checks show no tick during the animation and
  // only one afterwards.
  zorrin.tmrtick.setEnabled(true);

  animate();

  EXPECT_EQ(seenAtEvent, (std::vector<std::string>{"1234", "$ 12.34"}));
  EXPECT_EQ(framesAtEvent, 0u);
  EXPECT_FALSE(lateEventRan);
  EXPECT_EQ(zorrin.ticks, 0) << "no timer ticks while the reels turn";
  host.idle();
  EXPECT_TRUE(lateEventRan);
  EXPECT_EQ(zorrin.ticks, 1) << "at most one tick was pending";
}

TEST_F(ReelAnimationTest, DuringFreeSpinsTheCreditMetersAreNotWritten) {
  // -1 marks a free-spin series; the meters must keep their old captions even though bank now
  // holds 1234.
  zorrin.infreespins = -1;
  mod.bank = 1234;
  zorrin.PANELBANK.setCaption("500");
  zorrin.Lblcredit.setCaption("$ 5");
  setStops({1, 2, 3, 4, 5});
  animate();
  EXPECT_EQ(zorrin.PANELBANK.caption(), "500");
  EXPECT_EQ(zorrin.Lblcredit.caption(), "$ 5");
}

struct SoundCase {
  const char* name;
  std::array<int16_t, 6> scatterpos;
  int16_t scatters;
  int16_t infreespins;
  int16_t soundonoff;
  std::vector<int> expected;
};

TEST_F(ReelAnimationTest, StopClicksAndScatterSoundsAsEachReelLands) {
  // Each landing plays 116. A lone scatter sounds only on reels 1 to 3, right after that reel's
  // click. In a pair, each scatter sounds after its own reel's click, for example 120 and 123 for
  // reels 2 and 5. Free spins or sounds off play nothing.
  const SoundCase cases[] = {
      {"no scatter", {0, 0, 0, 0, 0, 0}, 0, 0, -1, {116, 116, 116, 116, 116}},
      {"single on reel 1", {0, 2, 0, 0, 0, 0}, 1, 0, -1, {116, 119, 116, 116, 116, 116}},
      {"single on reel 3", {0, 0, 0, 8, 0, 0}, 1, 0, -1, {116, 116, 116, 121, 116, 116}},
      {"single on reel 4 is silent", {0, 0, 0, 0, 11, 0}, 1, 0, -1, {116, 116, 116, 116, 116}},
      {"single on reel 5 is silent", {0, 0, 0, 0, 0, 14}, 1, 0, -1, {116, 116, 116, 116, 116}},
      {"reels 2 and 5", {0, 0, 5, 0, 0, 13}, 2, 0, -1, {116, 116, 120, 116, 116, 116, 123}},
      {"reels 4 and 5", {0, 0, 0, 0, 10, 15}, 2, 0, -1, {116, 116, 116, 116, 122, 116, 123}},
      {"free spins", {0, 1, 0, 9, 0, 13}, 3, -1, -1, {}},
      {"sounds off", {0, 1, 0, 9, 0, 13}, 3, 0, 0, {}},
  };
  // The stops are set once, so later animations start with the reels already on their targets, yet
  // each still clicks five times.
  setStops({3, 3, 3, 3, 3});
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    zorrin.scatterpos = c.scatterpos;
    zorrin.scatters = c.scatters;
    zorrin.infreespins = c.infreespins;
    mod.soundonoff = c.soundonoff;
    host.clearSounds();
    animate();
    EXPECT_EQ(soundsPlayed(), c.expected);
  }
}

TEST_F(ReelAnimationTest, EachReelsClickSoundsAsItLands) {
  setStops({3, 6, 9, 12, 15});
  const int64_t start = host.now();
  animate();
  ASSERT_EQ(host.sounds().size(), 5u);
  // Reel k's click comes after the frames before its landing.
  int64_t expectedAt = start + 24 * 14;
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(host.sounds()[static_cast<size_t>(r - 1)].atMs, expectedAt) << "reel " << r;
    expectedAt += 40 * 14;
  }
}

// The draws are queued in order: five stops and a payout draw of 2 for the winning outcome, then
// the same for the losing one. Only the losing outcome should be animated, and only the 25-cent
// stake should leave the bank.
TEST_F(ReelAnimationTest, AWithdrawnOutcomeIsNeverAnimatedOnlyTheOneThatStands) {
  mod.bank = 1000;
  mod.machinepay = 6;
  mod.soundonoff = 0;
  // At 25 lines of 1 cent: a win of 40, withdrawn by the payout draw, then a losing outcome.
  const std::array<int, 5> win40{3, 15, 22, 17, 4}, lose{16, 15, 16, 21, 13};
  for (const auto& stops : {win40, lose}) {
    for (int stop : stops) host.scriptRandom(tk::HeadlessHost::rFor(stop, 22));
    host.scriptRandom(tk::HeadlessHost::rFor(2, mod.machinepay));
  }
  host.frames.clear();
  host.run([this] { zorrin.play(1).press(); });
  // Every scripted draw was used, so the winning outcome was drawn and then withdrawn.
  ASSERT_EQ(host.scriptedRandomLeft(), 0u);
  EXPECT_EQ(host.frames.size(), 197u);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(zorrin.reel(r).top(), -lose[static_cast<size_t>(r - 1)] * 1875);
  EXPECT_EQ(zorrin.LABWIN.caption(), "No Win");
  EXPECT_EQ(zorrin.PANELBANK.caption(), "975");
}

}  // namespace
