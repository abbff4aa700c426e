#pragma once
// Money in, the choice of lines and the keyboard shortcut.

class Game;

class MoneyIn {
 public:
  explicit MoneyIn(Game& game);

  void COINSIN_Click();
  void notes_Click();
  void payline_Click(int index);
  void zorrin_KeyPress(int& key);

 private:
  Game& game_;
};
