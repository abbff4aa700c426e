#pragma once
// A free-spin series once the glasses have armed it: the re-spin timer
// presses the current bet button for every free spin, and take win pays the
// series total into the credit and gives the machine back.

#include <cstdint>

class Game;

class FreeSpinSeries {
 public:
  explicit FreeSpinSeries(Game& game);

  void Timerrespin_Timer();
  void takewin_Click();

  // The bet button that the last take win gave the focus, 1..6.
  int focusbutton = 0;

 private:
  // True when the whole series total went into the credit.
  bool paySeriesTotal();
  void restoreMachine();
  void carryOnAutoplay();
  void handBackToPlayer(bool offerGamble);
  Game& game_;
};
