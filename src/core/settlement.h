#pragma once
// Resolution of a spin: evaluation, settlement of the credit and statistics
// under the payout control, then the reel animation and the presentation of
// the outcome that stands.

#include <cstdint>

class Game;

class Settlement {
 public:
  explicit Settlement(Game& game);

  // Called once the five reels of a spin have been drawn.
  void resolvespin();
  // The spin up to its standing outcome: evaluates and settles the drawn
  // outcome, and while the payout control withdraws it, draws all five reels
  // again. Shows nothing.
  void resolveOutcome();
  // At the close: pays an ordinary win that is settled but that the
  // presentation has not yet paid into the credit, once.
  void payUnpresentedWin();

 private:
  // Which counter updates took effect, so that a withdrawal undoes exactly
  // those: an update that would have left its range was skipped.
  struct Booking {
    bool total = false;
    bool freespinwin = false;
    bool wager = false;
    bool games = false;
    bool bank = false;
  };

  // Books the evaluated outcome; true when it stands, false when it was
  // withdrawn and taken back out of the counters.
  bool settle();
  bool settleFreeSpin();
  bool settleOrdinary();
  int payoutdraw();
  bool stands(int draw) const;
  void clearWinKinds();
  Game& game_;
  // An ordinary win while the reels turn: settled, not yet in the credit.
  int32_t unpresentedWin_ = 0;
};
