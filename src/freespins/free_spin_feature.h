#pragma once
// The free-spin feature: banner, glasses award, the series, take win and the symbol animations.

class Game;

class FreeSpinFeature {
 public:
  explicit FreeSpinFeature(Game& game);

 private:
  Game& game_;
};
