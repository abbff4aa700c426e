#include "core/paytable.h"

#include "toolkit/numbers.h"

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

bool creditShortOfStake(int16_t betperline, int16_t linesplayed, int32_t bank) {
  const auto stake = stakeOf(betperline, linesplayed);
  return !stake || *stake > bank;
}
