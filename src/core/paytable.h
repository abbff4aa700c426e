#pragma once
// The pay table as the main window holds it: the ten paying symbols with
// their names and their per-line sums in the window's state, and the stake.
// The pays, the win kinds and the pricing are the machine's rules
// (machine_rules.h).

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "core/machine_rules.h"
#include "core/zorrin.h"

static_assert(std::is_same_v<Zorrin::ByLine, PerLine>);

struct PayingSymbol {
  const char* name;
  Zorrin::ByLine Zorrin::*sum;  // its per-line sum of reel weights
  Symbol symbol;
};

// In the order of evaluation, as in `symbolpays`.
inline constexpr std::array<PayingSymbol, 10> paytable{{
    {"elephantsign", &Zorrin::symelephant, Symbol::elephantsign},
    {"beertaps", &Zorrin::symtaps, Symbol::beertaps},
    {"portraitsign", &Zorrin::symportrait, Symbol::portraitsign},
    {"stagsign", &Zorrin::symstag, Symbol::stagsign},
    {"barrel", &Zorrin::symbarrel, Symbol::barrel},
    {"dartboard", &Zorrin::symdart, Symbol::dartboard},
    {"K", &Zorrin::symk, Symbol::K},
    {"Q", &Zorrin::symq, Symbol::Q},
    {"cocktails", &Zorrin::symcocktail, Symbol::cocktails},
    {"J", &Zorrin::symj, Symbol::J},
}};

// symbolsums[symbol]: the window's per-line sum of each paying symbol, in the
// order of Symbol.
inline constexpr std::array<Zorrin::ByLine Zorrin::*, 10> symbolsums = [] {
  std::array<Zorrin::ByLine Zorrin::*, 10> sums{};
  for (size_t k = 0; k < paytable.size(); ++k) {
    if (paytable[k].symbol != symbolpays[k].symbol) throw "pay table out of order";  // refuses to compile
    sums[symbolIndex(paytable[k].symbol)] = paytable[k].sum;
  }
  return sums;
}();

// The stake, worked out as a 16-bit value; nothing when it does not fit.
std::optional<int16_t> stakeOf(int16_t betperline, int16_t linesplayed);
// Whether the credit falls short of the stake; one too large for its 16 bits
// is never covered.
bool creditShortOfStake(int16_t betperline, int16_t linesplayed, int32_t bank);
