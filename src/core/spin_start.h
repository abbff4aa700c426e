#pragma once
// The bet buttons: where every spin begins and ends.

class Game;

class SpinStart {
 public:
  explicit SpinStart(Game& game);

 private:
  Game& game_;
};
