#pragma once
// The reel strips, the pay lines and the draw of the five reel stops.

class Game;

class StopDraw {
 public:
  explicit StopDraw(Game& game);

 private:
  Game& game_;
};
