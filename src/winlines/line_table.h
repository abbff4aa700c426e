#pragma once
// How each of the 25 pay lines is drawn on the main window: its colour, the
// one to six straight segments that `Lineflash(1..6)` show, and its markers.
// The win-line display and the pay-line viewer draw through the one routine
// below, so both always draw a line the same way.

#include <array>
#include <cstdint>

#include "toolkit/control.h"

class Zorrin;

struct LineSegment {
  int16_t x1, y1, x2, y2;  // twips in the window's client area
};

struct PayLineDrawing {
  uint32_t bgr;  // colour as the window toolkit gives it: &HBBGGRR
  int16_t n;     // segments used: Lineflash(1) .. Lineflash(n)
  std::array<LineSegment, 6> segment;
};

// Entry k draws pay line k (1..25); entry 0 draws nothing.
extern const std::array<PayLineDrawing, 26> paylinesegments;

// The one conversion from &HBBGGRR to the toolkit's 0xRRGGBB.
constexpr tk::Color colorFromBgr(uint32_t bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// The display cycle blinks a line's marker against its segments; the viewer
// leaves every marker alone.
enum class LineMarkers { CounterPhase, Untouched };
// The display cycle leaves the segments beyond the line's n as they are; the
// viewer hides them so that only the line it names shows.
enum class UnusedSegments { Leave, Hide };

// Draws pay line `line` at blink phase `phase`: sets the ends of segments 1..n
// first, then each one's colour and visibility (shown when phase is not 0),
// and, with CounterPhase, its marker (both `lin(1)` and `lin(26)` for line 1)
// visible when phase is not 1. A line outside 1..25 draws nothing.
void drawPayLine(Zorrin& zorrin, int line, int phase, LineMarkers markers, UnusedSegments unused);
