#pragma once
// Resolution of a spin: settlement of the credit and the payout control.

class Game;

class Settlement {
 public:
  explicit Settlement(Game& game);

  void resolvespin();

 private:
  Game& game_;
};
