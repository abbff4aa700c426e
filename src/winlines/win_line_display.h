#pragma once
// The winning pay lines shown one after another: each line gets five steps
// of its segments blinking against its marker, with the boxes of its winning
// cells blinking along and the box of a wild inside the win kept shown.

class Game;

class WinLineDisplay {
 public:
  explicit WinLineDisplay(Game& game);

  // One step of the cycle; `curline` and `loopcounter` carry the line on
  // display and the blink phase from one tick to the next.
  void tmrlineflash_Timer();

 private:
  bool anyPlayedLineWon() const;
  void chooseLine();
  void setPhase();
  void blinkWinningCells(int line, int phase);
  Game& game_;
};
