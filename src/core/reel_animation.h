#pragma once
// The reels turning to the drawn stops.

class Game;

class ReelAnimation {
 public:
  explicit ReelAnimation(Game& game);

  void animate();

 private:
  Game& game_;
};
