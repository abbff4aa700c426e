#pragma once
// The glasses award: the reels give way to the number board, three glasses
// run along its rows and stop on drawn columns, the numbers under them (plus
// one) are added to the free spins, the glasses blink, the reels come back
// and the series is armed for the re-spin timer. It all runs inside one tick.

#include <array>
#include <cstdint>
#include <string>

#include "freespins/pass_pacer.h"

class Game;

class GlassesAward {
 public:
  explicit GlassesAward(Game& game);

  void tmrglasses_Timer();

  // Kept between awards.
  int16_t glassdelay = 0;       // wait passes before each move of legs 1 and 2
  int16_t glasstotal = 0;       // the three numbers' sum until it is added
  int16_t glassblinks = 0;      // passes of the blink so far
  int16_t glassblinkphase = 0;  // 1..2000; the glasses hide in 1..1000

 private:
  void prepare();
  void hideReels();
  void drawColumns(std::array<int, 4>& stopLeft);
  void runGlass(int glass, int stopLeft);
  void waitOnLoopCounter();
  void writeAwardCaption(int glass);
  void award();
  void blink();
  void showGlasses(bool shown);
  void restore();
  Game& game_;
  PassPacer pacer_;
};
