#pragma once
// The gamble: staking a win on the colour or suit of a drawn card.

class Game;

class Gamble {
 public:
  explicit Gamble(Game& game);

 private:
  Game& game_;
};
