#pragma once
// The winning pay lines shown one after another.

class Game;

class WinLineDisplay {
 public:
  explicit WinLineDisplay(Game& game);

  void tmrlineflash_Timer();

 private:
  Game& game_;
};
