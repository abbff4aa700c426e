#include "winlines/win_line_display.h"

#include <algorithm>

#include "core/game.h"
#include "core/reel_strips.h"
#include "toolkit/numbers.h"
#include "winlines/line_table.h"

namespace {

constexpr int kStepsPerLine = 5;
constexpr int kStepPause = 150;

// The reels of a win, by win kind: three or four from the left, all five,
// three or four from the right. Other kinds blink no cell.
struct WinReels {
  int first, last;
};
bool reelsOfWin(int16_t wintype, WinReels& reels) {
  switch (wintype) {
    case 3: reels = {1, 3}; return true;
    case 4: reels = {1, 4}; return true;
    case 5: reels = {1, 5}; return true;
    case 7: reels = {3, 5}; return true;
    case 8: reels = {2, 5}; return true;
    default: return false;
  }
}

// Played lines, kept inside the 25 lines the arrays hold.
int playedLines(const Zorrin& zorrin) { return std::clamp<int>(zorrin.linesplayed, 0, 25); }

bool won(const Zorrin& zorrin, int line) { return zorrin.winline[static_cast<size_t>(line)] > 0; }

}  // namespace

WinLineDisplay::WinLineDisplay(Game& game) : game_(game) {
  game_.zorrin.tmrlineflash.onTimer = [this] { tmrlineflash_Timer(); };
}

void WinLineDisplay::tmrlineflash_Timer() {
  Zorrin& zorrin = game_.zorrin;
  if (!anyPlayedLineWon()) {
    zorrin.tmrlineflash.setEnabled(false);
    return;
  }
  tk::checkedAdd(zorrin.flashstep, 1);
  tk::checkedAdd(game_.mod.loopcounter, 1);
  chooseLine();
  setPhase();
  const int line = zorrin.winline[static_cast<size_t>(zorrin.curline)];
  const int phase = game_.mod.loopcounter;
  drawPayLine(zorrin, line, phase, LineMarkers::CounterPhase, UnusedSegments::Leave);
  blinkWinningCells(line, phase);
  game_.host.doEvents();
  game_.host.sleep(kStepPause);
}

bool WinLineDisplay::anyPlayedLineWon() const {
  for (int line = 1; line <= playedLines(game_.zorrin); ++line)
    if (won(game_.zorrin, line)) return true;
  return false;
}

// Stays on the line in `curline` for five steps, then moves to the next
// winning line, wrapping to the lowest after the highest played one. A line
// number another handler left outside the played lines starts over at 1.
void WinLineDisplay::chooseLine() {
  Zorrin& zorrin = game_.zorrin;
  for (;;) {
    if (zorrin.curline > playedLines(zorrin) || zorrin.curline < 1) {
      zorrin.curline = 1;
      zorrin.flashstep = 1;
    }
    if (!won(zorrin, zorrin.curline) || zorrin.flashstep > kStepsPerLine) {
      ++zorrin.curline;
      zorrin.flashstep = 1;
      continue;
    }
    return;
  }
}

// The blink phase lives in `loopcounter`: 1 on, 0 off. A loop of another
// handler leaves it above 1, which makes this step an off step; the fifth
// step of a line is always off, so a line is left hidden.
void WinLineDisplay::setPhase() {
  int16_t& loopcounter = game_.mod.loopcounter;
  if (loopcounter > 1) loopcounter = 0;
  if (game_.zorrin.flashstep == kStepsPerLine) loopcounter = 0;
}

void WinLineDisplay::blinkWinningCells(int line, int phase) {
  Zorrin& zorrin = game_.zorrin;
  WinReels reels{};
  if (line < 1 || line > 25) return;
  if (!reelsOfWin(zorrin.wintype[static_cast<size_t>(line)], reels)) return;
  for (int reel = reels.first; reel <= reels.last; ++reel) {
    const int16_t cell = linecell(line, reel);
    const bool wild = reel >= 2 && reel <= 4 && cell == zorrin.wildpos[static_cast<size_t>(reel)];
    // The wild's own animation plays in its box, so that box stays shown.
    zorrin.flasher(cell).setVisible(wild || phase != 0);
  }
}
