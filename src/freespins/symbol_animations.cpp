#include "freespins/symbol_animations.h"

#include "core/game.h"

namespace {

constexpr int32_t kScatterPictures = 17;
constexpr int32_t kWildPictures = 12;
constexpr int32_t kWildCycleTicks = 24;
constexpr int16_t kNoLabel = 0;

// The three boxes over a reel are its own cells.
bool isCellOfReel(int cell, int reel) { return cell >= 3 * reel - 2 && cell <= 3 * reel; }

// The wild pictures run 1 up to 12 and back down over 24 ticks.
template <typename Tick>
void advanceWildCycle(Tick& tick, int32_t& frame) {
  if (tick >= kWildCycleTicks) tick = 0;
  if (tick >= kWildCycleTicks / 2)
    --frame;
  else
    ++frame;
  if (frame >= kWildPictures) frame = kWildPictures;
  ++tick;
}

// The last of the four label pictures of each multiplier; none for x1.
int32_t lastLabelPicture(int16_t multiplier) {
  switch (multiplier) {
    case 2: return 16;
    case 3: return 20;
    case 5: return 24;
    case 10: return 28;
    default: return 0;
  }
}

}  // namespace

SymbolAnimations::SymbolAnimations(Game& game) : game_(game) {
  Zorrin& zorrin = game_.zorrin;
  zorrin.Tmrscatters.onTimer = [this] { Tmrscatters_Timer(); };
  zorrin.tmrnospinwild.onTimer = [this] { tmrnospinwild_Timer(); };
  zorrin.timerwild.onTimer = [this] { timerwild_Timer(); };
}

void SymbolAnimations::Tmrscatters_Timer() {
  Zorrin& zorrin = game_.zorrin;
  if (zorrin.scatterframe >= kScatterPictures) scatterdir = 1;
  if (zorrin.scatterframe == 1) scatterdir = 0;
  if (scatterdir == 1) {
    --zorrin.scatterframe;
    if (zorrin.scatterframe < 1) zorrin.scatterframe = 1;
  } else {
    ++zorrin.scatterframe;
  }
  const tk::Picture picture = zorrin.ImageList1.item(zorrin.scatterframe);
  for (int reel = 1; reel <= 5; ++reel) {
    const int cell = zorrin.scatterpos[reel];
    if (!isCellOfReel(cell, reel)) continue;
    zorrin.flasher(cell).setPicture(picture);
    zorrin.flasher(cell).setVisible(true);
  }
}

void SymbolAnimations::tmrnospinwild_Timer() {
  Zorrin& zorrin = game_.zorrin;
  advanceWildCycle(zorrin.nospinwildtick, zorrin.nospinwildframe);
  setWildPictures(zorrin.nospinwildframe, kNoLabel);
}

// Only a winning free spin whose multiplier was kept shows the label.
void SymbolAnimations::timerwild_Timer() {
  Zorrin& zorrin = game_.zorrin;
  if (zorrin.lastwin < 1) return;
  const int32_t lastLabel = lastLabelPicture(zorrin.freespinmult);
  if (lastLabel == 0) return;
  zorrin.multframetop = lastLabel;
  ++zorrin.multframe;
  if (zorrin.multframe > zorrin.multframetop) zorrin.multframe = static_cast<int16_t>(zorrin.multframetop - 3);
  advanceWildCycle(zorrin.wildtick, zorrin.wildframe);
  setWildPictures(zorrin.wildframe, zorrin.multframe);
}

// Wilds lie only on reels 2 to 4; a picture number outside the wild
// pictures (0 once a cycle) changes nothing.
void SymbolAnimations::setWildPictures(int32_t wildframe, int16_t labelframe) {
  Zorrin& zorrin = game_.zorrin;
  if (wildframe < 1 || wildframe > kWildPictures) return;
  const tk::Picture picture = labelframe == kNoLabel ? zorrin.ImageList2.item(wildframe)
                                                     : zorrin.ImageList2.overlay(wildframe, labelframe);
  for (int reel = 2; reel <= 4; ++reel) {
    const int cell = zorrin.wildpos[reel];
    if (isCellOfReel(cell, reel)) zorrin.flasher(cell).setPicture(picture);
  }
}
