#pragma once
// Money in, the choice of lines and the keyboard shortcut.

class Game;

class MoneyIn {
 public:
  explicit MoneyIn(Game& game);

 private:
  Game& game_;
};
