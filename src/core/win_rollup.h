#pragma once
// The tick counter that autoplay and the next free spin wait on, and the win
// counted up on the meters.

class Game;

class WinRollup {
 public:
  explicit WinRollup(Game& game);

  void tmrtick_Timer();
  void Tmrwincounter_Timer();

 private:
  void completeFreeSpinCount();
  void countUp();

  Game& game_;
};
