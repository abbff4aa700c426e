#pragma once
// Autoplay: spinning by itself until stopped or out of credit.

class Game;

class Autoplay {
 public:
  explicit Autoplay(Game& game);

 private:
  Game& game_;
};
