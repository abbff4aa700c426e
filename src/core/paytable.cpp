#include "core/paytable.h"

#include "toolkit/numbers.h"

WinKind winKindOfSum(int16_t sum) {
  switch (sum) {
    case 21:  // reels 1, 2, 3
    case 41:  // reels 1, 2, 3, 5: reel 4 breaks both runs, the left one pays
      return win3left;
    case 31:  // reels 1 to 4
      return win4left;
    case 51:  // all five
      return win5;
    case 36:  // reels 3, 4, 5
    case 44:  // reels 1, 3, 4, 5: reel 2 breaks the left run
      return win3right;
    case 43:  // reels 2 to 5
      return win4right;
    default:  // runs of one or two, or reels 2 to 4 only (23)
      return winnone;
  }
}

int16_t payFor(const PayingSymbol& symbol, WinKind kind) {
  switch (kind) {
    case win3left:
    case win3right:
      return symbol.pay3;
    case win4left:
    case win4right:
      return symbol.pay4;
    case win5:
      return symbol.pay5;
    default:
      return 0;
  }
}

std::optional<int16_t> stakeOf(int16_t betperline, int16_t linesplayed) {
  int16_t stake = 0;
  if (!tk::checkedAssign(stake, int64_t{betperline} * linesplayed)) return std::nullopt;
  return stake;
}
