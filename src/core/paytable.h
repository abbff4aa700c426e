#pragma once
// What the machine pays: the ten paying symbols with their pays, the win kinds
// a line can hold, how a per-line sum of reel weights decodes into a win kind,
// and the scatter pays.

#include <array>
#include <cstdint>
#include <optional>

#include "core/zorrin.h"

// Win kinds, as `wintype` holds them.
enum WinKind : int16_t {
  winnone = 0,
  win3left = 3,   // reels 1, 2, 3
  win4left = 4,   // reels 1 to 4
  win5 = 5,       // reels 1 to 5
  win3right = 7,  // reels 3, 4, 5
  win4right = 8,  // reels 2 to 5
};

struct PayingSymbol {
  const char* name;
  Zorrin::ByLine Zorrin::*sum;  // its per-line sum of reel weights
  int16_t pay3, pay4, pay5;      // multiples of the bet per line
};

// In the order of evaluation: on a line that pays for two symbols, the later
// one's win kind is the one kept.
inline constexpr std::array<PayingSymbol, 10> paytable{{
    {"elephantsign", &Zorrin::symelephant, 300, 600, 1500},
    {"beertaps", &Zorrin::symtaps, 20, 40, 125},
    {"portraitsign", &Zorrin::symportrait, 100, 250, 800},
    {"stagsign", &Zorrin::symstag, 20, 50, 150},
    {"barrel", &Zorrin::symbarrel, 100, 250, 800},
    {"dartboard", &Zorrin::symdart, 10, 20, 100},
    {"K", &Zorrin::symk, 15, 50, 175},
    {"Q", &Zorrin::symq, 10, 20, 100},
    {"cocktails", &Zorrin::symcocktail, 50, 75, 150},
    {"J", &Zorrin::symj, 5, 20, 100},
}};

// Multiples of the stake, by the number of scatters showing (0 to 5).
inline constexpr std::array<int16_t, 6> scatterpay{0, 0, 1, 5, 10, 20};

// Which reels hold the symbol or a wild, by the per-line sum of their weights
// (8, 7, 6, 10, 20): every subset of the reels has its own sum, 0 to 51. Only
// seven sums pay.
inline constexpr std::array<WinKind, 52> winkindofsum = [] {
  std::array<WinKind, 52> kinds{};
  kinds[21] = win3left;   // reels 1, 2, 3
  kinds[41] = win3left;   // reels 1, 2, 3, 5: reel 4 breaks both runs, the left one pays
  kinds[31] = win4left;   // reels 1 to 4
  kinds[51] = win5;       // all five
  kinds[36] = win3right;  // reels 3, 4, 5
  kinds[44] = win3right;  // reels 1, 3, 4, 5: reel 2 breaks the left run
  kinds[43] = win4right;  // reels 2 to 5
  return kinds;           // runs of one or two, or reels 2 to 4 alone (23), pay nothing
}();

constexpr WinKind winKindOfSum(int16_t sum) {
  return sum >= 0 && sum < static_cast<int>(winkindofsum.size()) ? winkindofsum[sum] : winnone;
}

// The symbol's pay for a win kind, as a multiple of the bet per line.
int16_t payFor(const PayingSymbol& symbol, WinKind kind);

// The stake, worked out as a 16-bit value; nothing when it does not fit.
std::optional<int16_t> stakeOf(int16_t betperline, int16_t linesplayed);
// Whether the credit falls short of the stake; one too large for its 16 bits
// is never covered.
bool creditShortOfStake(int16_t betperline, int16_t linesplayed, int32_t bank);

// Whether a line number indexes the per-line arrays (lines 1 to 25).
constexpr bool isPayLine(int line) { return line >= 1 && line <= 25; }
