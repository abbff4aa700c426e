#pragma once
// Presentation of a spin's result and the hand-over to the features: the
// win-size sound and autoplay pause, the free-spin trigger and count, the
// animation timers, and the ordinary win paid and offered to the gamble.

#include <cstdint>

class Game;

class Presentation {
 public:
  explicit Presentation(Game& game);

  void present();

 private:
  void applyWinTier();
  void startFeature();
  void handOverLines();
  // Counts a free spin and ends the series after its last one.
  void endFreeSpin();
  void completeSeries();
  void endOrdinarySpin();
  void showSeriesWin();

  Game& game_;
};
