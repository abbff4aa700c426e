#pragma once
// The reels turning to the drawn stops: one blocking loop of frames, each
// followed by a sleep, that lets no other event run once the reels move.

#include <cstdint>

class Game;

class ReelAnimation {
 public:
  explicit ReelAnimation(Game& game);

  void animate();

  // Frame delays of the last speed row used; they keep their values between spins.
  int16_t framedelay1 = 0, framedelay2 = 0, framedelay3 = 0, framedelay4 = 0;

 private:
  struct SpeedRow {
    int16_t reelspeed;
    int32_t scrollstep;
    int16_t framedelay1, framedelay2, framedelay3, framedelay4;
    int16_t stoppasses;
  };
  static const SpeedRow& speedRow(int16_t reelspeed);

  void selectSpeed();
  void turnAllReels();
  void stopReel(int k);
  void stopLastReel();
  void playStopSounds(int k);
  // Runs one pass over `target`, calling `frame` with each scroll position.
  template <typename Frame>
  void pass(int32_t target, Frame frame);
  void frameSleep(int16_t framedelay);
  int16_t stopDelay(int k) const;

  Game& game_;
  // Working values of one spin.
  int16_t speed_ = 1;  // the reelspeed whose row is in use
  int32_t scrollstep_ = 0;
  int16_t stoppasses_ = 0;
  int32_t settlebase_ = 0;
  int32_t settleoffset_ = 0;
};
