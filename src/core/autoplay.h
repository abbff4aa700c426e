#pragma once
// Autoplay: the machine spins by itself at the current bet and lines until
// the player switches it off or the credit no longer covers the stake.

#include <cstdint>

class Game;
namespace tk {
class CommandButton;
}

class Autoplay {
 public:
  explicit Autoplay(Game& game);

  void autoplayon_Click();
  void autoplayoff_Click();
  void tmrautospin_Timer();

 private:
  void showNoticeOnce();
  tk::CommandButton& focusButton();
  Game& game_;
  int16_t autoplaynotice_ = 0;  // -1 once the notice was shown or found stored
};
