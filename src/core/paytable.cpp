/*
 * Multiplies in 64 bits before narrowing, so a stake beyond 16 bits counts as uncovered; for
 * example, 4 per line on 25 lines is 100, which a bank of 99 falls short of.
 */
#include "core/paytable.h"

#include "toolkit/numbers.h"

std::optional<int16_t> stakeOf(int16_t betperline, int16_t linesplayed) {
  int16_t stake = 0;
  if (!tk::checkedAssign(stake, int64_t{betperline} * linesplayed)) return std::nullopt;
  return stake;
}

bool creditShortOfStake(int16_t betperline, int16_t linesplayed, int32_t bank) {
  const auto stake = stakeOf(betperline, linesplayed);
  return !stake || *stake > bank;
}
