#pragma once
// The gamble: staking a win on the colour or suit of a drawn card. The panel
// (opening, collect, the pay-out at close) is in gamble.cpp, the six card
// bets in card_bets.cpp.

#include <cstdint>

namespace tk {
class Image;
}
class Game;

class Gamble {
 public:
  // One of the six bets: the cards it wins on, what a win multiplies the
  // amount at risk by, and the sound of a win.
  struct Bet;

  explicit Gamble(Game& game);

  // The panel.
  void doublebutton_Click();
  void cancelbet_Click();

  // The card bets.
  void betblack_Click();
  void betred_Click();
  void suitbet_Click(int Index);

  // At the program's close an open gamble is paid out as collect would pay
  // it (credit and total won), once; a card drawn by a bet that has not
  // ended counts as it falls.
  void payOpenGamble();

 private:
  // Panel.
  void takeStake();
  void showStakeOnMeters();
  void showAtRisk();
  void showPossibleWins();
  void payOut(int64_t amount);
  void giveMachineBack();

  // Bets.
  void placeBet(const Bet& bet, int16_t& cardpic);
  bool winPayable(const Bet& bet) const;
  void addToHistory(int16_t cardpic);
  void winPath(const Bet& bet);
  void lossPath();
  void slide(tk::Image& picture);
  int64_t amountOwed() const;

  Game& game_;
  // What the opening took out of the credit: collect counts only the gain
  // over it as won.
  int32_t stake_ = 0;
  // The bet between its click and its end, and the card it drew (0 until
  // drawn). While set, no other bet and no collect may run.
  const Bet* running_ = nullptr;
  int16_t drawnCard_ = 0;
  // Each bet handler's last card icon.
  int16_t betblackCardpic_ = 0;
  int16_t betredCardpic_ = 0;
  int16_t suitbetCardpic_ = 0;
};
