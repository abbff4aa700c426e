#pragma once
// The cell animations in the highlight boxes: scatters zoom forth and back
// in boxes shown for them; wilds are crushed and restored, with the kept
// multiplier's label over them during free spins. The wild animations only
// change pictures: their boxes are seen where the win-line display shows them.

#include <cstdint>

class Game;

class SymbolAnimations {
 public:
  explicit SymbolAnimations(Game& game);

  void Tmrscatters_Timer();
  void tmrnospinwild_Timer();
  void timerwild_Timer();

  // Direction of the scatter pictures, 1 falling and 0 rising; never reset.
  int16_t scatterdir = 0;

 private:
  void setWildPictures(int32_t wildframe, int16_t labelframe);
  Game& game_;
};
