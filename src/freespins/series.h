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

  // A series total that take win could not pay into the credit: held here,
  // clear of the next spin, until a take win or the close pays it.
  int32_t untakenTotal() const { return untaken_; }
  void payUntakenTotal();

 private:
  // True when the whole series total went into the credit.
  bool paySeriesTotal();
  void restoreMachine();
  void carryOnAutoplay();
  void handBackToPlayer(bool offerGamble);
  void holdUntakenTotal();
  Game& game_;
  int32_t untaken_ = 0;
  // A take win ran during the re-spin timer's press.
  bool takenInPress_ = false;
};
