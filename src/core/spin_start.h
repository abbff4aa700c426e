#pragma once
// The bet buttons: where every spin begins and ends.

class Game;

class SpinStart {
 public:
  explicit SpinStart(Game& game);

  void play_Click(int index);

 private:
  Game& game_;
};
