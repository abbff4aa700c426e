#pragma once
// The reel strips, the pay lines and the draw of the five reel stops.

class Game;

class StopDraw {
 public:
  explicit StopDraw(Game& game);

  // The whole spin from the draw: the five reels, then the resolution.
  void spinreel1();
  // The clearing steps and the draw of the five reels, without the hand-over.
  void drawOutcome();

 private:
  Game& game_;
};
