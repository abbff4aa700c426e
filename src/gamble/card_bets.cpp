#include <array>

#include "core/game.h"
#include "gamble/gamble.h"
#include "toolkit/numbers.h"

struct Gamble::Bet {
  std::array<bool, 5> winsOn;  // by card number 1..4
  int16_t multiplier;
  tk::SoundBuffer Zorrin::*winSound;
};

namespace {

// Card numbers: 1 hearts, 2 clubs, 3 diamonds, 4 spades.
const Gamble::Bet kBlack{{false, false, true, false, true}, 2, &Zorrin::sound103};
const Gamble::Bet kRed{{false, true, false, true, false}, 2, &Zorrin::sound108};
const Gamble::Bet kSuits[5] = {
    {{}, 0, nullptr},
    {{false, true, false, false, false}, 4, &Zorrin::sound112},
    {{false, false, true, false, false}, 4, &Zorrin::sound111},
    {{false, false, false, true, false}, 4, &Zorrin::sound111},
    {{false, false, false, false, true}, 4, &Zorrin::sound107},
};

constexpr int kIconOffset = 5;  // card c's icon is picture c + 5
constexpr int kHistoryRuns = 10;
constexpr int kHistoryRestart = 6;

constexpr int kSlideLeft = 700;
constexpr int kSlideTop = 10;
constexpr int kSlideBottom = 4800;
// The slide's steps carry no pause of their own; a frame is drawn every few
// twips so that the picture is seen to move.
constexpr int kSlideFrameTwips = 30;
constexpr int kSlideFrameMs = 2;

constexpr int kLossPauseMs = 3000;

// Marks a bet as running from its click to its end, also when the program
// ends inside it.
class BetInProgress {
 public:
  BetInProgress(const Gamble::Bet*& running, int16_t& drawnCard, const Gamble::Bet& bet)
      : running_(running), drawnCard_(drawnCard) {
    running_ = &bet;
    drawnCard_ = 0;
  }
  ~BetInProgress() {
    running_ = nullptr;
    drawnCard_ = 0;
  }
  BetInProgress(const BetInProgress&) = delete;
  BetInProgress& operator=(const BetInProgress&) = delete;

 private:
  const Gamble::Bet*& running_;
  int16_t& drawnCard_;
};

}  // namespace

void Gamble::betblack_Click() { placeBet(kBlack, betblackCardpic_); }

void Gamble::betred_Click() { placeBet(kRed, betredCardpic_); }

void Gamble::suitbet_Click(int Index) {
  if (Index >= 1 && Index <= 4) placeBet(kSuits[Index], suitbetCardpic_);
}

void Gamble::placeBet(const Bet& bet, int16_t& cardpic) {
  Zorrin& z = game_.zorrin;
  // A click that reaches a bet while another runs is dropped; so is a bet
  // whose win the credit could not take back at collect.
  if (running_ != nullptr || !winPayable(bet)) return;
  const BetInProgress inProgress(running_, drawnCard_, bet);
  game_.mod.playSound(game_.mod.clicksound);
  z.gamblewin.setVisible(false);
  ++z.gamblecount;  // at most 11: it falls back to 6 below
  const int card = game_.random.draw(4);
  drawnCard_ = static_cast<int16_t>(card);
  cardpic = static_cast<int16_t>(card + kIconOffset);
  if (z.gamblecount > kHistoryRuns) z.gamblecount = kHistoryRestart;
  addToHistory(cardpic);
  z.piccardholder.setPicture(z.imagelistcards.item(card));
  game_.host.doEvents();
  if (bet.winsOn[card])
    winPath(bet);
  else
    lossPath();
}

bool Gamble::winPayable(const Bet& bet) const {
  return int64_t{game_.mod.bank} + int64_t{game_.zorrin.atrisk} * bet.multiplier <= INT32_MAX;
}

// The row shows the last five cards, oldest on the left. The first five fill
// it; after that the other four move one place left and the button that held
// the oldest card takes the newest at the right end.
void Gamble::addToHistory(int16_t cardpic) {
  Zorrin& z = game_.zorrin;
  const int g = z.gamblecount;
  if (g <= 5) {
    z.historypic(g).setPicture(z.imagelistcards.item(cardpic));
    z.historypic(g).setVisible(true);
    return;
  }
  const int n = g - 5;
  for (int place = 1; place <= 4; ++place) z.historypic((n + place - 1) % 5 + 1).setLeft(Zorrin::historyLefts[place]);
  z.historypic(n).setLeft(Zorrin::historyLefts[5]);
  z.historypic(n).setPicture(z.imagelistcards.item(cardpic));
}

void Gamble::winPath(const Bet& bet) {
  Zorrin& z = game_.zorrin;
  game_.mod.playSound(z.*bet.winSound);
  tk::checkedMultiply(z.atrisk, bet.multiplier);
  drawnCard_ = 0;  // settled: the amount at risk holds the win now
  z.betred.setEnabled(true);
  z.betblack.setEnabled(true);
  z.cancelbet.setEnabled(true);
  showAtRisk();
  showPossibleWins();
  slide(z.gamblewin);
}

void Gamble::lossPath() {
  Zorrin& z = game_.zorrin;
  z.doublebutton.setEnabled(false);
  game_.mod.playSound(z.sound125);
  slide(z.gamblelose);
  z.lblblackred.setVisible(false);
  z.lblsuit.setVisible(false);
  z.risklab.setCaption("No Win  ");
  z.betred.setEnabled(false);
  z.betblack.setEnabled(false);
  z.cancelbet.setEnabled(false);
  game_.host.doEvents();
  game_.host.sleep(kLossPauseMs);
  z.pandouble.setVisible(false);
  z.showCredit(game_.mod.bank);
  z.LABWIN.setCaption("No Win");
  z.lblwin.setCaption(" ");
  giveMachineBack();
}

void Gamble::slide(tk::Image& picture) {
  for (int y = kSlideTop; y <= kSlideBottom; ++y) {
    picture.setVisible(true);
    picture.move(kSlideLeft, y);
    if ((y - kSlideTop) % kSlideFrameTwips == 0) game_.host.sleep(kSlideFrameMs);
  }
}

// Inside a bet a card may be drawn but not yet settled: then it decides.
int64_t Gamble::amountOwed() const {
  const int32_t atrisk = game_.zorrin.atrisk;
  if (running_ == nullptr || drawnCard_ == 0) return atrisk;
  return running_->winsOn[drawnCard_] ? int64_t{atrisk} * running_->multiplier : 0;
}
