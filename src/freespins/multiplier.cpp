#include "freespins/multiplier.h"

#include "core/game.h"
#include "core/paytable.h"
#include "core/reel_strips.h"
#include "toolkit/numbers.h"

namespace {

// The first and last reel of a win kind's run that can hold a wild (only
// reels 2 to 4 ever do); an empty range for no kind.
struct WildReels {
  int first, last;
};

WildReels wildReelsOf(int16_t kind) {
  switch (kind) {
    case win3left:
      return {2, 3};
    case win4left:
    case win5:
    case win4right:
      return {2, 4};
    case win3right:
      return {3, 4};
    default:
      return {1, 0};
  }
}

}  // namespace

FreeSpinMultiplier::FreeSpinMultiplier(Game& game) : game_(game) {}

void FreeSpinMultiplier::freespinbusiness() {
  Zorrin& z = game_.zorrin;
  setFromDraw(game_.random.draw(25));
  bool qualified = false;
  int line = 1;
  for (; line <= z.linesplayed; ++line) {
    z.curline = static_cast<int16_t>(line);
    if (isPayLine(line) && wildInRun(line)) qualified = true;
  }
  tk::checkedAssign(z.curline, line);
  if (!qualified) z.freespinmult = 1;
}

// Chances of 1, 4, 9 and 11 in 25 for x10, x5, x3 and x2; `multframe` is the
// first picture of the overlay that shows the multiplier.
void FreeSpinMultiplier::setFromDraw(int m) {
  Zorrin& z = game_.zorrin;
  if (m == 1) {
    z.freespinmult = 10;
    z.multframe = 25;
  } else if (m <= 5) {
    z.freespinmult = 5;
    z.multframe = 21;
  } else if (m <= 14) {
    z.freespinmult = 3;
    z.multframe = 17;
  } else {
    z.freespinmult = 2;
    z.multframe = 13;
  }
}

bool FreeSpinMultiplier::wildInRun(int line) const {
  const Zorrin& z = game_.zorrin;
  const WildReels reels = wildReelsOf(z.wintype[line]);
  for (int reel = reels.first; reel <= reels.last; ++reel)
    if (linecell(line, reel) == z.wildpos[reel]) return true;
  return false;
}
