#pragma once
// The tick counter and the win counted up on the meters.

class Game;

class WinRollup {
 public:
  explicit WinRollup(Game& game);

  void tmrtick_Timer();
  void Tmrwincounter_Timer();

 private:
  Game& game_;
};
