/*
 * Runs the whole glasses award inside one tick of its timer, and restore switches that timer off
 * so the tick never repeats. The steps go in a fixed order: prepare, three draws, three glass
 * runs, award, blink, then restore. All pacing goes through one pass pacer, whose owed time is
 * cleared at the start of each award.
 */
#include "freespins/glasses_award.h"

#include <algorithm>

#include "core/game.h"
#include "toolkit/numbers.h"

namespace {

constexpr int kColumns = 5;
constexpr int kBoardLeft = 1300;
constexpr int kBoardRight = 9400;

// The number board of the window's background: row k is glass k's row.
constexpr int16_t kBoard[4][kColumns + 1] = {
    {0, 0, 0, 0, 0, 0},
    {0, 1, 5, 11, 13, 3},
    {0, 14, 9, 2, 8, 10},
    {0, 6, 15, 4, 12, 7},
};
// Each stop lies a multiple of 10 past 1300, so every last leg lands on its stop exactly.
constexpr int kStopLeft[kColumns + 1] = {0, 1300, 3300, 5400, 7400, 9400};

struct GlassRun {
  int top;
  int firstLegStep;
  int lastLegStep;
};
// For each glass: its row's top and the step sizes of its first and last legs. Glass 3's first leg
// steps by 5, so it makes 1621 moves instead of 8101.
constexpr GlassRun kRuns[4] = {{0, 0, 0}, {1300, 1, 5}, {3100, 1, 5}, {5000, 5, 10}};

// Each blink pass waits 12000 pacer passes, which is 120 µs at 10 ns a pass, so the whole blink
// waits about three seconds.
constexpr int kBlinkPasses = 25000;
constexpr int16_t kBlinkPhases = 2000;
constexpr int16_t kLastHiddenPhase = 1000;
constexpr int kPassesBetweenGlasses = 1000;
constexpr int kPassesAfterGlasses = 10000;

const char* const kAwardedText = "Freespins awarded =  ";
const char* const kRemainingText = "     Freespins Remaining  ";

// Maps glass 1..3 to its control; no other value is valid.
tk::PictureBox& glassControl(Zorrin& zorrin, int glass) {
  tk::PictureBox* glasses[3] = {&zorrin.freeglass1, &zorrin.freeglass2, &zorrin.freeglass3};
  return *glasses[glass - 1];
}

}  // namespace

GlassesAward::GlassesAward(Game& game) : game_(game), pacer_(game.host) {
  game_.zorrin.tmrglasses.onTimer = [this] { tmrglasses_Timer(); };
}

void GlassesAward::tmrglasses_Timer() {
  std::array<int, 4> stopLeft{};
  pacer_.reset();
  prepare();
  drawColumns(stopLeft);
  for (int glass = 1; glass <= 3; ++glass) runGlass(glass, stopLeft[glass]);
  award();
  blink();
  restore();
}

void GlassesAward::prepare() {
  Zorrin& zorrin = game_.zorrin;
  for (int glass = 1; glass <= 3; ++glass) glassControl(zorrin, glass).setVisible(false);
  zorrin.freespins1.setVisible(false);
  zorrin.autorespin = 0;
  zorrin.ticks = 0;
  zorrin.pannomoney.setVisible(false);
  zorrin.tmrhavespin.setEnabled(false);
  zorrin.Timerrespin.setEnabled(false);
  zorrin.Tmrwincounter.setEnabled(false);
  zorrin.Tmrscatters.setEnabled(false);
  zorrin.spinsleft.setVisible(true);
  // A reel speed outside the five settings keeps the last award's pace.
  switch (game_.mod.reelspeed) {
    // Slower settings wait more passes per move. glassdelay starts at 0, so a first award at an
    // unlisted speed moves without waiting.
    case 1: glassdelay = 5000; break;
    case 2: glassdelay = 4000; break;
    case 4: glassdelay = 3000; break;
    case 8: glassdelay = 2000; break;
    case 10: glassdelay = 1000; break;
    default: break;
  }
  // Must come before drawColumns, whose draws rely on this seed.
  game_.random.reseed();
  zorrin.glassspins = {};
  hideReels();
  zorrin.tmrlineflash.setEnabled(false);
  zorrin.tmrautospin.setEnabled(false);
  zorrin.timerwild.setEnabled(false);
  zorrin.Tmrscatters.setEnabled(true);
}

// With the reel windows hidden the number board of the background shows.
void GlassesAward::hideReels() {
  Zorrin& zorrin = game_.zorrin;
  for (int n = 1; n <= 5; ++n) zorrin.reel(n).setVisible(false);
  zorrin.flasher.setVisible(false);
  for (int n = 1; n <= 5; ++n) zorrin.reelWindow(n).setVisible(false);
  zorrin.Lineflash.setVisible(false);
}

// One reseed for the three draws.
void GlassesAward::drawColumns(std::array<int, 4>& stopLeft) {
  Zorrin& zorrin = game_.zorrin;
  int column[4] = {};
  for (int glass = 1; glass <= 3; ++glass) column[glass] = game_.random.drawWithoutReseed(kColumns);
  for (int glass = 1; glass <= 3; ++glass) {
    // A draw of 3 for glass 2 stops it at 5400, over the board's 2.
    stopLeft[glass] = kStopLeft[column[glass]];
    zorrin.glassspins[glass] = kBoard[glass][column[glass]];
  }
}

// Right across the board, back to its start, then on to the stop; only the
// last leg lets other events run.
void GlassesAward::runGlass(int glass, int stopLeft) {
  tk::PictureBox& control = glassControl(game_.zorrin, glass);
  const GlassRun& run = kRuns[glass];
  control.setVisible(true);
  // At a delay of 5000 each move waits 50 µs. Glass 1's 8101 moves then take about 0.4 s, and the
  // pacer sleeps once every 200 moves.
  for (int left = kBoardLeft; left <= kBoardRight; left += run.firstLegStep) {
    waitOnLoopCounter();
    control.move(left, run.top);
  }
  for (int left = kBoardRight; left >= kBoardLeft; --left) {
    waitOnLoopCounter();
    control.move(left, run.top);
  }
  // This leg is paced only by the host's event processing, not by the pacer.
  for (int left = kBoardLeft; left <= stopLeft; left += run.lastLegStep) {
    control.move(left, run.top);
    game_.host.doEvents();
  }
  writeAwardCaption(glass);
}

// The wait counts on the module's shared loop counter, which it leaves one
// past its end.
void GlassesAward::waitOnLoopCounter() {
  pacer_.wait(glassdelay);
  // At a delay of 5000 the counter ends at 5001; a negative delay still leaves 1.
  game_.mod.loopcounter = static_cast<int16_t>(std::max<int>(glassdelay, 0) + 1);
}

void GlassesAward::writeAwardCaption(int glass) {
  Zorrin& zorrin = game_.zorrin;
  // Appended piece by piece: a text literal added in front of a temporary
  // string makes GCC 12's optimiser report a false overlap.
  std::string caption = kAwardedText;
  caption += tk::decimalText(zorrin.glassspins[1]);
  // After glass 1 the caption ends in its number, after glass 2 in both numbers joined by '+', and
  // after glass 3 in all three and their sum, such as 5+9+4 = 18.
  if (glass >= 2) {
    caption += '+';
    caption += tk::decimalText(zorrin.glassspins[2]);
  }
  if (glass == 3) {
    // The sum is set only once the third glass stops, so award must follow all three runs.
    glasstotal = static_cast<int16_t>(zorrin.glassspins[1] + zorrin.glassspins[2] + zorrin.glassspins[3]);
    caption += '+';
    caption += tk::decimalText(zorrin.glassspins[3]);
    caption += " = ";
    caption += tk::decimalText(glasstotal);
  }
  zorrin.spinsleft.setCaption(caption);
}

// The spin that started the feature is already counted as played, hence
// the extra one.
void GlassesAward::award() {
  // Numbers 5, 9 and 4 add 19 to the total.
  tk::checkedAdd(game_.zorrin.freespinstotal, int64_t{glasstotal} + 1);
  glasstotal = 0;
}

void GlassesAward::blink() {
  while (glassblinks < kBlinkPasses) {
    ++glassblinks;
    ++glassblinkphase;
    if (glassblinkphase > kBlinkPhases) glassblinkphase = 1;
    // Phases 1..1000 hide the glasses and 1001..2000 show them, so 25000 passes make twelve and a
    // half cycles, starting hidden.
    showGlasses(glassblinkphase > kLastHiddenPhase);
    game_.host.doEvents();
  }
  // Cleared so the next award blinks for the full count.
  glassblinks = 0;
  glassblinkphase = 0;
}

void GlassesAward::showGlasses(bool shown) {
  Zorrin& zorrin = game_.zorrin;
  zorrin.freeglass1.setVisible(shown);
  pacer_.wait(kPassesBetweenGlasses);
  zorrin.freeglass2.setVisible(shown);
  pacer_.wait(kPassesBetweenGlasses);
  zorrin.freeglass3.setVisible(shown);
  pacer_.wait(kPassesAfterGlasses);
}

void GlassesAward::restore() {
  Zorrin& zorrin = game_.zorrin;
  for (int glass = 1; glass <= 3; ++glass) glassControl(zorrin, glass).setVisible(false);
  zorrin.Lineflash.setVisible(false);
  zorrin.tmrglasses.setEnabled(false);
  for (int n = 1; n <= 5; ++n) zorrin.reel(n).setVisible(true);
  for (int n = 1; n <= 5; ++n) zorrin.reelWindow(n).setVisible(true);
  zorrin.flasher.setVisible(false);
  zorrin.tmrlineflash.setEnabled(false);
  zorrin.tmrautospin.setEnabled(false);
  zorrin.timerwild.setEnabled(false);
  zorrin.Tmrscatters.setEnabled(true);
  for (int line = 1; line <= 25; ++line) {
    // Line markers 1..25 are shown but disabled during the series.
    zorrin.lin(line).setEnabled(false);
    zorrin.lin(line).setVisible(true);
  }
  zorrin.lin(26).setVisible(true);
  zorrin.spinsleft.setCaption(kRemainingText +
                              tk::decimalText(int64_t{zorrin.freespinstotal} - zorrin.freespinsplayed));
  // The re-spin timer only presses a spin once autorespin is -1, and that is set last, after the
  // queued events have run.
  zorrin.Timerrespin.setEnabled(true);
  game_.mod.playSound(zorrin.sound117, true);
  game_.host.doEvents();
  zorrin.autorespin = -1;
}
