#pragma once
// The machine's fixed geometry: the fifteen visible cells, the 25 pay lines
// and the row lists regrouped from them, the five reel strips with the extra
// cells of their pictures, and the reel weights. Reels run 1..5 and lines
// 1..25; entry 0 of every table belongs to no reel or line.

#include <array>
#include <cstdint>
#include <string_view>

enum class Symbol : int8_t {
  J,
  K,
  Q,
  dartboard,
  barrel,
  cocktails,
  beertaps,
  elephantsign,
  stagsign,
  portraitsign,
  wild,
  scatter,
};

inline constexpr int kReels = 5;
inline constexpr int kPayLines = 25;
inline constexpr int kStops = 22;           // a reel stands at stop 1..22
inline constexpr int kStripCells = 24;      // strip cells 0..23
inline constexpr int kPictureCells = 29;    // picture cells 0..28
inline constexpr int kReelCellTwips = 1875;

enum Row : int8_t { top = 0, middle = 1, bottom = 2 };

// The number of a visible cell, which is also the index of its highlight box:
// down reels 1, 3 and 5, up reels 2 and 4.
inline constexpr std::array<std::array<int16_t, 3>, 6> cellnumbers{{
    {0, 0, 0},
    {1, 2, 3},
    {6, 5, 4},
    {7, 8, 9},
    {12, 11, 10},
    {13, 14, 15},
}};

constexpr int16_t cellnumber(int reel, int row) {
  if (reel < 1 || reel > kReels || row < top || row > bottom) return 0;
  return cellnumbers[reel][row];
}

// The row that each pay line takes on reels 1..5.
inline constexpr std::array<std::array<Row, 6>, 26> paylinerows{{
    {top, top, top, top, top, top},  // no line 0
    {top, middle, middle, middle, middle, middle},
    {top, top, top, top, top, top},
    {top, bottom, bottom, bottom, bottom, bottom},
    {top, top, middle, bottom, middle, top},
    {top, bottom, middle, top, middle, bottom},
    {top, top, top, middle, top, top},
    {top, bottom, bottom, middle, bottom, bottom},
    {top, middle, top, top, top, middle},
    {top, middle, bottom, bottom, bottom, middle},
    {top, middle, middle, top, middle, middle},
    {top, middle, middle, bottom, middle, middle},
    {top, top, middle, middle, middle, top},
    {top, bottom, middle, middle, middle, bottom},
    {top, top, middle, top, middle, top},
    {top, middle, top, middle, top, middle},
    {top, bottom, middle, bottom, middle, bottom},
    {top, middle, bottom, middle, bottom, middle},
    {top, top, bottom, top, bottom, top},
    {top, bottom, top, bottom, top, bottom},
    {top, middle, top, bottom, top, middle},
    {top, middle, bottom, top, bottom, middle},
    {top, middle, top, middle, bottom, middle},
    {top, middle, bottom, middle, top, middle},
    {top, top, top, top, middle, bottom},
    {top, bottom, bottom, bottom, middle, top},
}};

// The cell that pay line `line` takes on reel `reel`; 0 outside 1..25 x 1..5.
constexpr int16_t linecell(int line, int reel) {
  if (line < 1 || line > kPayLines || reel < 1 || reel > kReels) return 0;
  return cellnumber(reel, paylinerows[line][reel]);
}

// The lines, ascending, whose cell on one reel lies in one row.
struct LineList {
  int16_t count = 0;
  std::array<int16_t, kPayLines> lines{};

  constexpr const int16_t* begin() const { return lines.data(); }
  constexpr const int16_t* end() const { return lines.data() + count; }
};

constexpr std::array<std::array<LineList, 3>, 6> makeRowLists() {
  std::array<std::array<LineList, 3>, 6> lists{};
  for (int reel = 1; reel <= kReels; ++reel)
    for (int line = 1; line <= kPayLines; ++line) {
      LineList& list = lists[reel][paylinerows[line][reel]];
      list.lines[list.count++] = static_cast<int16_t>(line);
    }
  return lists;
}

// rowlines[reel][row]: the top, middle and bottom row lists of each reel.
inline constexpr auto rowlines = makeRowLists();

constexpr Symbol symbolOfLetter(char letter) {
  switch (letter) {
    case 'J': return Symbol::J;
    case 'K': return Symbol::K;
    case 'Q': return Symbol::Q;
    case 'D': return Symbol::dartboard;
    case 'B': return Symbol::barrel;
    case 'C': return Symbol::cocktails;
    case 'T': return Symbol::beertaps;
    case 'E': return Symbol::elephantsign;
    case 'G': return Symbol::stagsign;
    case 'P': return Symbol::portraitsign;
    case 'W': return Symbol::wild;
    case 'S': return Symbol::scatter;
    default: throw "not a symbol letter";  // refuses to compile
  }
}

// Symbols written as their letters, blanks between them.
template <size_t N>
constexpr std::array<Symbol, N> symbols(std::string_view letters) {
  std::array<Symbol, N> out{};
  size_t count = 0;
  for (char letter : letters) {
    if (letter == ' ') continue;
    if (count == N) throw "too many symbols";
    out[count++] = symbolOfLetter(letter);
  }
  if (count != N) throw "too few symbols";
  return out;
}

// reelstrip[reel][cell]: the strip cells 0..23 from the top of the strip.
inline constexpr std::array<std::array<Symbol, kStripCells>, 6> reelstrip{{
    {},
    symbols<kStripCells>("B J K D C J T D Q G D S J G Q P J B P C K E D C"),
    symbols<kStripCells>("D W K Q D J Q G S T B Q J P K D C P Q J E G D T"),
    symbols<kStripCells>("E D Q C B S T C G B W D C J Q T E P D T J K B D"),
    symbols<kStripCells>("T B G K D G S T B Q W J D K C D J E P D T Q C E"),
    symbols<kStripCells>("D C K Q B T J E S T D G Q B J C T P E G K J D C"),
}};

// Picture cells 0 and 25..28 of each reel picture: seen only while a reel
// scrolls or settles, and cell 0 before the first spin.
inline constexpr std::array<Symbol, 6> reelpicturetop{
    Symbol{}, Symbol::dartboard, Symbol::K, Symbol::cocktails, Symbol::scatter, Symbol::K};
inline constexpr std::array<std::array<Symbol, 4>, 6> reelpicturetail{{
    {},
    symbols<4>("T Q K C"),
    symbols<4>("W K Q J"),
    symbols<4>("T Q C K"),
    symbols<4>("W K T J"),
    symbols<4>("Q E G Q"),
}};

// The symbol in picture cell 0..28 (`cell`) of reel 1..5's picture; picture
// cell k + 1 shows strip cell k.
constexpr Symbol reelpicturecell(int reel, int cell) {
  if (cell == 0) return reelpicturetop[reel];
  if (cell <= kStripCells) return reelstrip[reel][cell - 1];
  return reelpicturetail[reel][cell - kStripCells - 1];
}

// The Top of a reel picture standing at a stop.
constexpr int32_t reelTopAtStop(int stop) { return -(stop * kReelCellTwips); }

// reelweights[reel]: every subset of the five reels has its own sum (0..51),
// so a per-line sum names the reels that make it.
inline constexpr std::array<int16_t, 6> reelweights{0, 8, 7, 6, 10, 20};
