#include "core/machine_rules.h"

#include <bit>
#include <cstring>

namespace {

constexpr size_t kSymbols = symbolpays.size();

// The sums of all ten symbols end to end: symbol s, line l at s * 26 + l.
using FlatSums = std::array<int16_t, kSymbols * (kPayLines + 1)>;
static_assert(sizeof(FlatSums) == sizeof(SymbolSums));

// What one reel standing at one stop adds to an outcome, worked out once for
// every reel and stop: the sums (a byte each: a sum is at most 51), the wilds
// and scatters, and, for each line, which paying symbols its cell counts for
// (bit k: the k-th of the evaluation order).
struct ReelAtStop {
  std::array<uint8_t, FlatSums{}.size()> sums{};
  PerLine wildline{};
  int16_t wildcell = 0;
  int16_t scattercell = 0;
  int16_t scatters = 0;
  std::array<uint16_t, kPayLines + 1> counts{};
};

constexpr size_t sumIndex(size_t symbol, int line) { return symbol * (kPayLines + 1) + static_cast<size_t>(line); }

using ReelTable = std::array<std::array<ReelAtStop, kStops + 1>, kReels + 1>;

constexpr uint16_t kAllSymbols = (1u << kSymbols) - 1;

constexpr uint16_t bitOfSymbol(Symbol symbol) {
  for (size_t k = 0; k < kSymbols; ++k)
    if (symbolpays[k].symbol == symbol) return static_cast<uint16_t>(1u << k);
  return 0;
}

constexpr void addCell(ReelAtStop& view, int reel, int row, Symbol symbol) {
  const int16_t weight = reelweights[reel];
  switch (symbol) {
    case Symbol::wild:
      for (const int16_t line : rowlines[reel][row]) {
        for (size_t s = 0; s < kSymbols; ++s) view.sums[sumIndex(s, line)] += static_cast<uint8_t>(weight);
        view.wildline[line] = weight;
        view.counts[line] = kAllSymbols;
      }
      view.wildcell = cellnumber(reel, row);
      break;
    case Symbol::scatter:
      // A scatter adds to no sum, so it breaks every run through its cell.
      ++view.scatters;
      view.scattercell = cellnumber(reel, row);
      break;
    default:
      for (const int16_t line : rowlines[reel][row]) {
        view.sums[sumIndex(symbolIndex(symbol), line)] += static_cast<uint8_t>(weight);
        view.counts[line] = bitOfSymbol(symbol);
      }
  }
}

// Stop s shows strip cells s - 1, s and s + 1 in the top, middle and bottom rows.
constexpr ReelTable makeReelTable() {
  ReelTable table{};
  for (int reel = 1; reel <= kReels; ++reel)
    for (int stop = 1; stop <= kStops; ++stop)
      for (int row = top; row <= bottom; ++row)
        addCell(table[reel][stop], reel, row, reelstrip[reel][stop - 1 + row]);
  return table;
}

constexpr ReelTable reelatstop = makeReelTable();

// The win kind of a set of reels (bit r - 1 for reel r): the kind of the sum
// of their weights.
constexpr std::array<WinKind, 32> winkindofreels = [] {
  std::array<WinKind, 32> kinds{};
  for (unsigned reels = 0; reels < kinds.size(); ++reels) {
    int16_t sum = 0;
    for (int reel = 1; reel <= kReels; ++reel)
      if (reels & (1u << (reel - 1))) sum = static_cast<int16_t>(sum + reelweights[reel]);
    kinds[reels] = winKindOfSum(sum);
  }
  return kinds;
}();

constexpr bool isStop(int stop) { return stop >= 1 && stop <= kStops; }

const ReelAtStop& reelAt(int reel, int stop) { return reelatstop[isStop(stop) ? reel : 0][isStop(stop) ? stop : 0]; }

using ReelsAtStops = std::array<const ReelAtStop*, kReels + 1>;

void showReels(const ReelsAtStops& reels, ShownOutcome& shown) {
  // One run over all the sums, which lie end to end.
  const auto &r1 = reels[1]->sums, &r2 = reels[2]->sums, &r3 = reels[3]->sums, &r4 = reels[4]->sums,
             &r5 = reels[5]->sums;
  FlatSums added;
  for (size_t i = 0; i < added.size(); ++i)
    added[i] = static_cast<uint8_t>(r1[i] + r2[i] + r3[i] + r4[i] + r5[i]);
  std::memcpy(shown.sums.data(), added.data(), sizeof added);
  shown.wildline.fill(0);
  shown.scatters = 0;
  for (int reel = 1; reel <= kReels; ++reel) {
    const ReelAtStop& view = *reels[reel];
    for (int line = 0; line <= kPayLines; ++line)
      shown.wildline[line] = view.wildline[line] != 0 ? view.wildline[line] : shown.wildline[line];
    shown.wildpos[reel] = view.wildcell;
    shown.scatterpos[reel] = view.scattercell;
    shown.scatters = static_cast<int16_t>(shown.scatters + view.scatters);
  }
}

// Every run that pays holds reel 3 and reels 1 and 2 or reels 4 and 5, so
// only a symbol that counts on reels 1 to 3 or on reels 3 to 5 can pay.
LineWin priceLine(const ReelsAtStops& reels, int line, uint16_t candidates) {
  LineWin win;
  for (; candidates != 0; candidates &= static_cast<uint16_t>(candidates - 1)) {
    const auto k = static_cast<size_t>(std::countr_zero(candidates));
    unsigned holding = 0;
    for (int reel = 1; reel <= kReels; ++reel)
      if (reels[reel]->counts[line] & (1u << k)) holding |= 1u << (reel - 1);
    const WinKind kind = winkindofreels[holding];
    if (kind == winnone) continue;
    win.pays += payofkind(k, kind);
    win.kind = kind;
  }
  return win;
}

void priceLines(const ReelsAtStops& reels, LineWins& wins) {
  const auto &c1 = reels[1]->counts, &c2 = reels[2]->counts, &c3 = reels[3]->counts, &c4 = reels[4]->counts,
             &c5 = reels[5]->counts;
  std::array<uint16_t, kPayLines + 1> candidates;
  for (size_t line = 0; line < candidates.size(); ++line)
    candidates[line] = static_cast<uint16_t>((c1[line] & c2[line] & c3[line]) | (c3[line] & c4[line] & c5[line]));
  wins.fill({});
  for (int line = 1; line <= kPayLines; ++line)
    if (candidates[line] != 0) wins[line] = priceLine(reels, line, candidates[line]);
}

}  // namespace

LineWin lineWin(const std::array<int16_t, 10>& sums) {
  LineWin win;
  for (size_t k = 0; k < kSymbols; ++k) {
    const WinKind kind = winKindOfSum(sums[symbolIndex(symbolpays[k].symbol)]);
    if (kind == winnone) continue;
    win.pays += payofkind(k, kind);
    win.kind = kind;
  }
  return win;
}

LineWins priceSums(const SymbolSums& sums) {
  LineWins wins{};
  for (int line = 1; line <= kPayLines; ++line) {
    std::array<int16_t, 10> onLine{};
    for (size_t s = 0; s < sums.size(); ++s) onLine[s] = sums[s][line];
    wins[line] = lineWin(onLine);
  }
  return wins;
}

PricedOutcome priceStops(const ReelStops& stops) {
  PricedOutcome outcome;
  priceStops(stops, outcome);
  return outcome;
}

void priceStops(const ReelStops& stops, PricedOutcome& outcome) {
  ReelsAtStops reels{};
  for (int reel = 1; reel <= kReels; ++reel) reels[reel] = &reelAt(reel, stops[reel]);
  showReels(reels, outcome.shown);
  priceLines(reels, outcome.lines);
}
