#pragma once
// The bet buttons: where every spin begins and ends.

#include <cstdint>

class Game;

class SpinStart {
 public:
  explicit SpinStart(Game& game);

  // One press of bet button 1..6. Under autoplay a spin that won nothing is
  // followed at once by the next press, run here as the next pass of a loop.
  void play_Click(int index);

  // From the lock of a pass that goes on to a spin to the end of that pass.
  bool spinning() const { return spinning_; }

 private:
  // One pass, from the press to the end of its spin; true when it ends by
  // pressing the bet button of the current bet again.
  bool runPass(int index);
  // The part of a pass that only a press outside free spins runs; false when
  // the credit does not cover the stake.
  bool prepareStake(int index);
  void refuseSpin();
  void lockMachine();
  void showSpinStart();
  void unlockMachine();

  Game& game_;
  // True while a pass spins: a press that reaches the handler meanwhile (at a
  // point where the spin lets pending events run) must not start a second,
  // overlapping spin.
  bool spinning_ = false;
};
