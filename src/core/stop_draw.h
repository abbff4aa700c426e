#pragma once
// The draw of one outcome: clears what the previous spin left, then draws the
// stop of each of the five reels and records what the reels show in the
// per-line symbol sums, `wildline`, `wildpos`, `scatterpos` and `scatters`.

#include <array>
#include <cstdint>

#include "core/machine_rules.h"

class Game;

class StopDraw {
 public:
  explicit StopDraw(Game& game);

  // The whole spin from the draw: the five reels, then the resolution.
  void spinreel1();
  // The clearing steps and the draw of the five reels, without the hand-over.
  void drawOutcome();
  // What the last draw's five stops show and what each line wins.
  const PricedOutcome& drawn() const { return drawn_; }

 private:
  void clearPreviousOutcome();
  // The draw of reel 1..5 (the routines spinreel1 to spinreel5 of the chain).
  void drawReel(int reel);
  // Records what the five reels show in the window's lists.
  void showOutcome();

  Game& game_;
  // Kept between draws, read by nobody else.
  std::array<int16_t, 6> reelstop{};
  std::array<int16_t, 6> reelweight{};
  PricedOutcome drawn_;
};
