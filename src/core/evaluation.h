#pragma once
// Line and scatter evaluation of a drawn outcome.

class Game;

class Evaluation {
 public:
  explicit Evaluation(Game& game);

  void evaluate();

 private:
  Game& game_;
};
