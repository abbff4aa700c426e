#pragma once
// Line and scatter evaluation of a drawn outcome: prices it into `lastwin` and
// marks the paying lines in `winline` and their win kinds in `wintype`.

#include "core/machine_rules.h"

class Game;

class Evaluation {
 public:
  explicit Evaluation(Game& game);

  void evaluate();

 private:
  void payScatters();
  void payLines();
  void priceLines();
  // Books a line that wins.
  void payLine(int line, const LineWin& win);
  Game& game_;
  // The prices of the lines being paid: the draw's, or worked out here.
  const LineWins* wins_ = &pricedHere_;
  LineWins pricedHere_{};
};
