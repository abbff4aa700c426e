#pragma once
// The free-spin feature: banner, glasses award, the series with take win,
// and the symbol animations. Each part wires its own handlers.

#include "freespins/announcement.h"
#include "freespins/glasses_award.h"
#include "freespins/series.h"
#include "freespins/symbol_animations.h"

class Game;

class FreeSpinFeature {
 public:
  explicit FreeSpinFeature(Game& game);

  FreeSpinAnnouncement announcement;
  GlassesAward glasses;
  FreeSpinSeries series;
  SymbolAnimations animations;
};
