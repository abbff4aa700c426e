#pragma once
// The free-spin multiplier drawn for each outcome of a series.

class Game;

class FreeSpinMultiplier {
 public:
  explicit FreeSpinMultiplier(Game& game);

 private:
  Game& game_;
};
