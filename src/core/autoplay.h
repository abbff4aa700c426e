#pragma once
// Autoplay: spinning by itself until stopped or out of credit.

class Game;

class Autoplay {
 public:
  explicit Autoplay(Game& game);

  void autoplayon_Click();
  void autoplayoff_Click();
  void tmrautospin_Timer();

 private:
  Game& game_;
};
