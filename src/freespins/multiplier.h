#pragma once
// The free-spin multiplier: drawn for each outcome of a series, and kept only
// when a wild lies inside the run of a played line that pays.

#include <cstdint>

class Game;

class FreeSpinMultiplier {
 public:
  explicit FreeSpinMultiplier(Game& game);

  void freespinbusiness();

 private:
  void setFromDraw(int m);
  bool wildInRun(int line) const;
  Game& game_;
};
