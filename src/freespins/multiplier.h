#pragma once
// The free-spin multiplier drawn for each outcome of a series.

class Game;

class FreeSpinMultiplier {
 public:
  explicit FreeSpinMultiplier(Game& game);

  void freespinbusiness();

 private:
  Game& game_;
};
