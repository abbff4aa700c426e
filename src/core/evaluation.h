#pragma once
// Line and scatter evaluation of a drawn outcome: prices it into `lastwin` and
// marks the paying lines in `winline` and their win kinds in `wintype`.

class Game;
struct PayingSymbol;

class Evaluation {
 public:
  explicit Evaluation(Game& game);

  void evaluate();

 private:
  void payScatters();
  void payLines();
  void payLine(int line);
  void payRun(const PayingSymbol& symbol, int line);
  Game& game_;
};
