#pragma once
// Money in, the choice of lines and the keyboard shortcut.

#include <cstdint>

class Game;

class MoneyIn {
 public:
  explicit MoneyIn(Game& game);

  void COINSIN_Click();
  void notes_Click();
  void payline_Click(int index);
  void zorrin_KeyPress(int& key);

 private:
  // Adds money to the credit and to the money put in, both or neither, so the
  // two never drift apart when one of them would leave its 32 bits.
  void putMoneyIn(int32_t cents);
  void showLineMarkers();
  Game& game_;
};
