#pragma once
// The machine's rules on their own, without any window or control: the pays,
// the win kinds, what five reel stops show on the 25 lines (per-line sums of
// reel weights, wilds and scatters) and how those sums price into line wins.
// The handlers record and price each draw through here; the benchmark and the
// tests call it directly. Reel strips and the line table are in reel_strips.h.

#include <array>
#include <cstdint>

#include "core/reel_strips.h"

// Win kinds, as `wintype` holds them.
enum WinKind : int16_t {
  winnone = 0,
  win3left = 3,   // reels 1, 2, 3
  win4left = 4,   // reels 1 to 4
  win5 = 5,       // reels 1 to 5
  win3right = 7,  // reels 3, 4, 5
  win4right = 8,  // reels 2 to 5
};

struct SymbolPays {
  Symbol symbol;
  int16_t pay3, pay4, pay5;  // multiples of the bet per line
};

// In the order of evaluation: on a line that pays for two symbols, the later
// one's win kind is the one kept.
inline constexpr std::array<SymbolPays, 10> symbolpays{{
    {Symbol::elephantsign, 300, 600, 1500},
    {Symbol::beertaps, 20, 40, 125},
    {Symbol::portraitsign, 100, 250, 800},
    {Symbol::stagsign, 20, 50, 150},
    {Symbol::barrel, 100, 250, 800},
    {Symbol::dartboard, 10, 20, 100},
    {Symbol::K, 15, 50, 175},
    {Symbol::Q, 10, 20, 100},
    {Symbol::cocktails, 50, 75, 150},
    {Symbol::J, 5, 20, 100},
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
constexpr int16_t payFor(const SymbolPays& symbol, WinKind kind) {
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

// The pay of the k-th symbol of the evaluation order for a win kind.
constexpr int16_t payofkind(size_t k, WinKind kind) { return payFor(symbolpays[k], kind); }

// Whether a line number indexes the per-line arrays (lines 1 to 25).
constexpr bool isPayLine(int line) { return line >= 1 && line <= 25; }

// ---------------------------------------------------------------- outcomes

// Lists by pay line run 0..25 and by reel 0..5; entry 0 is never read.
using PerLine = std::array<int16_t, kPayLines + 1>;
using PerReel = std::array<int16_t, kReels + 1>;
// The per-line sums of the ten paying symbols, in the order of Symbol.
using SymbolSums = std::array<PerLine, 10>;

constexpr size_t symbolIndex(Symbol symbol) { return static_cast<size_t>(symbol); }

// What the reels show, as the draw records it.
struct ShownOutcome {
  SymbolSums sums{};
  PerLine wildline{};   // the weight of the last reel whose wild lies on the line
  PerReel wildpos{};    // the cell of each reel's wild, 0 for none
  PerReel scatterpos{}; // the cell of each reel's scatter, 0 for none
  int16_t scatters = 0;
};

// The win on one line: the kind kept and what all its symbols pay together,
// as a multiple of the bet per line.
struct LineWin {
  WinKind kind = winnone;
  int32_t pays = 0;
  bool operator==(const LineWin&) const = default;
};
using LineWins = std::array<LineWin, kPayLines + 1>;

// Prices line 1..25 from its ten symbol sums (in the order of Symbol). Each
// symbol is decoded on its own: pays add up, the later kind stays.
LineWin lineWin(const std::array<int16_t, 10>& sums);
// Prices every line from the sums.
LineWins priceSums(const SymbolSums& sums);

// Five reel stops 1..22 (entry 0 unused).
using ReelStops = std::array<int, kReels + 1>;

// What five stops show and what each line wins. The wins are worked out from
// which reels hold each symbol (or a wild) on the line, the very thing the
// sums encode, so they are the sums' own prices.
struct PricedOutcome {
  ShownOutcome shown;
  LineWins lines{};
};
// Each cell adds its reel's weight to its symbol's sums on the lines through
// it (a wild to every symbol's); a scatter adds to none. A stop outside 1..22
// shows nothing.
PricedOutcome priceStops(const ReelStops& stops);
// The same into `outcome`, which it overwrites.
void priceStops(const ReelStops& stops, PricedOutcome& outcome);
