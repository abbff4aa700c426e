#include "core/reel_animation.h"

#include "core/game.h"

namespace {
// How far below its target a pass starts, and how much lower than the other
// turning reels the reel about to stop runs.
constexpr int32_t kPassLength = 4050;
constexpr int32_t kLeadOffset = 600;
constexpr int32_t kSettleRise = 60;      // reels 1 to 4
constexpr int32_t kLastSettleRise = 50;  // reel 5
constexpr int kPassesAllTurning = 6;
}  // namespace

ReelAnimation::ReelAnimation(Game& game) : game_(game) {}

// A stored speed that is none of the five codes would leave the scroll step
// at 0 and never finish a pass, so it animates with the fastest row instead.
const ReelAnimation::SpeedRow& ReelAnimation::speedRow(int16_t reelspeed) {
  static const SpeedRow rows[] = {
      {1, 1200, 13, 13, 13, 13, 10}, {2, 1000, 15, 16, 17, 18, 4}, {4, 800, 13, 15, 17, 18, 3},
      {8, 600, 13, 15, 17, 18, 3},   {10, 400, 13, 15, 17, 18, 3},
  };
  for (const SpeedRow& row : rows)
    if (row.reelspeed == reelspeed) return row;
  return rows[0];
}

void ReelAnimation::animate() {
  Zorrin& zorrin = game_.zorrin;
  // The settlement has taken the stake and not yet paid the win.
  if (zorrin.infreespins == 0) zorrin.showCredit(game_.mod.bank);
  game_.host.doEvents();
  selectSpeed();
  settleoffset_ = 0;
  turnAllReels();
  for (int k = 1; k <= 4; ++k) stopReel(k);
  stopLastReel();
}

void ReelAnimation::selectSpeed() {
  const SpeedRow& row = speedRow(game_.mod.reelspeed);
  speed_ = row.reelspeed;
  scrollstep_ = row.scrollstep;
  framedelay1 = row.framedelay1;
  framedelay2 = row.framedelay2;
  framedelay3 = row.framedelay3;
  framedelay4 = row.framedelay4;
  stoppasses_ = row.stoppasses;
}

template <typename Frame>
void ReelAnimation::pass(int32_t target, Frame frame) {
  for (int32_t scrollpos = target - kPassLength; scrollpos <= target; scrollpos += scrollstep_) frame(scrollpos);
}

void ReelAnimation::frameSleep(int16_t framedelay) { game_.host.sleep(speed_ + framedelay); }

// Reels 2 to 5 share one position, taken from reel 1's target.
void ReelAnimation::turnAllReels() {
  Zorrin& zorrin = game_.zorrin;
  for (int n = 0; n < kPassesAllTurning; ++n) {
    pass(zorrin.reeltarget1, [&](int32_t scrollpos) {
      zorrin.reel1.move(0, scrollpos + kLeadOffset);
      for (int r = 2; r <= 5; ++r) zorrin.reel(r).move(0, scrollpos);
      frameSleep(framedelay1);
    });
  }
}

int16_t ReelAnimation::stopDelay(int k) const {
  if (k == 1) return framedelay2;
  if (k == 2) return framedelay3;
  return framedelay4;
}

// Reel k lands and rises onto its target while reel k + 1 leads the rest.
void ReelAnimation::stopReel(int k) {
  Zorrin& zorrin = game_.zorrin;
  settlebase_ = zorrin.reeltarget(k) + kLeadOffset;
  settleoffset_ = 0;
  playStopSounds(k);
  for (int n = 0; n < stoppasses_; ++n) {
    pass(zorrin.reeltarget(k + 1), [&](int32_t scrollpos) {
      if (settleoffset_ < kLeadOffset) {
        settleoffset_ += kSettleRise;
        zorrin.reel(k).move(0, settlebase_ - settleoffset_);
      }
      zorrin.reel(k + 1).move(0, scrollpos + kLeadOffset);
      for (int r = k + 2; r <= 5; ++r) zorrin.reel(r).move(0, scrollpos);
      frameSleep(stopDelay(k));
    });
  }
}

void ReelAnimation::stopLastReel() {
  Zorrin& zorrin = game_.zorrin;
  settlebase_ = zorrin.reeltarget5 + kLeadOffset;
  playStopSounds(5);
  for (settleoffset_ = 0; settleoffset_ <= kLeadOffset; settleoffset_ += kLastSettleRise) {
    zorrin.reel5.move(0, settlebase_ - settleoffset_);
    frameSleep(framedelay4);
  }
}

// The stop click, then the reel's scatter sound, which cuts the click off.
// Reels 4 and 5 sound their scatter only when the outcome holds two or more.
void ReelAnimation::playStopSounds(int k) {
  Zorrin& zorrin = game_.zorrin;
  if (zorrin.infreespins != 0) return;
  game_.mod.playSound(zorrin.sound116);
  if (zorrin.scatterpos[k] <= 0) return;
  if (k >= 4 && zorrin.scatters < 2) return;
  const tk::SoundBuffer* scatterSounds[] = {&zorrin.sound119, &zorrin.sound120, &zorrin.sound121, &zorrin.sound122,
                                            &zorrin.sound123};
  game_.mod.playSound(*scatterSounds[k - 1]);
}
