/*
 * Checks the pay-line table and drawPayLine. Each table entry holds a colour stored
 * blue-green-red, a segment count n and the segment ends. drawPayLine draws a line's first n
 * segments in its colour on the Lineflash shapes. The second argument is 1 to show the line and 0
 * to hide it, while LineMarkers decides whether the line's own markers blink against it.
 * UnusedSegments decides whether shapes past n are left alone or hidden. A line outside 1 to 25
 * draws nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/zorrin.h"
#include "toolkit/headless/headless_host.h"
#include "winlines/line_table.h"

namespace {

// Puts the four ends into one value, so EXPECT_EQ compares a shape with a table entry in a single
// check.
struct Ends {
  int x1, y1, x2, y2;
  bool operator==(const Ends&) const = default;
};

Ends endsOf(const tk::Line& line) { return {line.x1(), line.y1(), line.x2(), line.y2()}; }
Ends endsOf(const LineSegment& s) { return {s.x1, s.y1, s.x2, s.y2}; }

// Builds a bare Zorrin on a headless host for the drawPayLine tests; the table-only tests use
// plain TEST.
class LineTableTest : public ::testing::Test {
 protected:
  tk::HeadlessHost host;
  Zorrin zorrin{host};
};

// The colour as red, green, blue and the segment count, written the other
// way round from the table's &HBBGGRR, so a slip in either shows.
TEST(LineTable, ColourAndSegmentCountOfEveryLine) {
  struct Row {
    int line;
    tk::Color rgb;
    int n;
  };
  const Row rows[] = {
      {1, 0x00FFFF, 1},  {2, 0x00FF00, 1},  {3, 0xFFC0C0, 1},  {4, 0xC000C0, 2},  {5, 0x0000FF, 2},
      {6, 0xC04000, 4},  {7, 0xFF0000, 4},  {8, 0xC0C0FF, 5},  {9, 0x0000C0, 5},  {10, 0xFFE0C0, 4},
      {11, 0xFF00FF, 4}, {12, 0x008080, 5}, {13, 0xC0C000, 5}, {14, 0xFFC0FF, 6}, {15, 0x804040, 6},
      {16, 0x800000, 6}, {17, 0x00C0C0, 6}, {18, 0xFF8000, 6}, {19, 0xFFFF00, 6}, {20, 0xC000C0, 6},
      {21, 0xC000C0, 6}, {22, 0xC000C0, 5}, {23, 0xC000C0, 5}, {24, 0xC000C0, 2}, {25, 0xC000C0, 2},
  };
  for (const Row& row : rows) {
    const PayLineDrawing& d = paylinesegments[static_cast<size_t>(row.line)];
    // colorFromBgr turns the table's blue-green-red value into the red-green-blue form given in
    // each row.
    EXPECT_EQ(colorFromBgr(d.bgr), row.rgb) << "line " << row.line;
    EXPECT_EQ(d.n, row.n) << "line " << row.line;
  }
}

// Each segment starts where the one before ended, and every line runs from
// just inside the left markers to just inside the right ones, except where
// the laid-out values break the pattern; those exceptions are listed here,
// so any other mistyped end shows up.
TEST(LineTable, SegmentsJoinUpExceptWhereTheLayoutBreaksThePattern) {
  // Lines 4 and 5 are drawn as two strokes out of the middle.
  const std::set<std::pair<int, int>> breaks = {{4, 2}, {5, 2}, {14, 6}, {16, 2}, {16, 3}, {23, 3}, {24, 2}};
  for (int line = 1; line <= 25; ++line) {
    const PayLineDrawing& d = paylinesegments[static_cast<size_t>(line)];
    // left starts above any x and right at 0, so the first segment sets both.
    int left = 99999, right = 0;
    for (int i = 0; i < d.n; ++i) {
      const LineSegment& s = d.segment[static_cast<size_t>(i)];
      left = std::min({left, int(s.x1), int(s.x2)});
      right = std::max({right, int(s.x1), int(s.x2)});
    }
    EXPECT_EQ(left, line == 6 ? 720 : 870) << "line " << line;
    EXPECT_EQ(right, 11160) << "line " << line;
    // Segments are counted from 1: segment i is at index i - 1 and the one before it at i - 2.
    for (int i = 2; i <= d.n; ++i) {
      const LineSegment& before = d.segment[static_cast<size_t>(i - 2)];
      const LineSegment& s = d.segment[static_cast<size_t>(i - 1)];
      const bool joined = s.x1 == before.x2 && s.y1 == before.y2;
      // A join must fail exactly at the listed pairs and hold everywhere else.
      EXPECT_EQ(joined, !breaks.count({line, i})) << "line " << line << " segment " << i;
    }
  }
  const auto& at = [](int line, int i) { return endsOf(paylinesegments[size_t(line)].segment[size_t(i - 1)]); };
  EXPECT_EQ(at(23, 2), (Ends{2000, 4600, 4000, 5755}));
  EXPECT_EQ(at(23, 3), (Ends{4000, 5750, 8000, 1890}));
  EXPECT_EQ(at(24, 1), (Ends{870, 1920, 6000, 1920}));
  EXPECT_EQ(at(24, 2), (Ends{6000, 1890, 11160, 6500}));
  EXPECT_EQ(at(14, 6), (Ends{11160, 1420, 10100, 1420}));
  EXPECT_EQ(at(16, 2), (Ends{4000, 3825, 2000, 5750}));
  EXPECT_EQ(at(4, 1), (Ends{6000, 5750, 870, 870}));
  EXPECT_EQ(at(5, 2), (Ends{6000, 1920, 11160, 6690}));
  EXPECT_EQ(at(15, 6).y2, 2520);
  EXPECT_EQ(at(17, 6).y2, 5070);
  EXPECT_EQ(at(25, 2).y2, 1100);
}

TEST_F(LineTableTest, LineOneBlinksBothMarkersAgainstItsSingleStroke) {
  drawPayLine(zorrin, 1, 1, LineMarkers::CounterPhase, UnusedSegments::Leave);
  EXPECT_TRUE(zorrin.Lineflash(1).visible());
  EXPECT_EQ(endsOf(zorrin.Lineflash(1)), (Ends{870, 3825, 11160, 3825}));
  EXPECT_EQ(zorrin.Lineflash(1).borderColor(), 0x00FFFFu);
  EXPECT_FALSE(zorrin.lin(1).visible());
  EXPECT_FALSE(zorrin.lin(26).visible());
  EXPECT_FALSE(zorrin.Lineflash(2).visible());

  drawPayLine(zorrin, 1, 0, LineMarkers::CounterPhase, UnusedSegments::Leave);
  EXPECT_FALSE(zorrin.Lineflash(1).visible());
  EXPECT_TRUE(zorrin.lin(1).visible());
  EXPECT_TRUE(zorrin.lin(26).visible());
}

TEST_F(LineTableTest, DrawingSetsEveryUsedSegmentAndOnlyTheLinesOwnMarker) {
  drawPayLine(zorrin, 6, 1, LineMarkers::CounterPhase, UnusedSegments::Leave);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(zorrin.Lineflash(i).visible(), i <= 4) << i;
    if (i <= 4) {
      EXPECT_EQ(endsOf(zorrin.Lineflash(i)), endsOf(paylinesegments[6].segment[size_t(i - 1)])) << i;
      EXPECT_EQ(zorrin.Lineflash(i).borderColor(), 0xC04000u) << i;
    }
  }
  EXPECT_EQ(zorrin.Lineflash(1).x1(), 720);
  for (int k = 1; k <= 26; ++k) EXPECT_EQ(zorrin.lin(k).visible(), k != 6) << k;
}

// The display cycle leaves the shapes past a shorter line's n alone; the
// viewer hides them and never touches a marker.
TEST_F(LineTableTest, ShorterLineLeavesOrHidesTheRestAsAsked) {
  drawPayLine(zorrin, 14, 1, LineMarkers::CounterPhase, UnusedSegments::Leave);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(zorrin.Lineflash(i).visible()) << i;

  drawPayLine(zorrin, 2, 1, LineMarkers::CounterPhase, UnusedSegments::Leave);
  EXPECT_EQ(endsOf(zorrin.Lineflash(1)), (Ends{870, 1920, 11160, 1920}));
  EXPECT_EQ(zorrin.Lineflash(1).borderColor(), 0x00FF00u);
  EXPECT_FALSE(zorrin.lin(2).visible());
  for (int i = 2; i <= 6; ++i) EXPECT_TRUE(zorrin.Lineflash(i).visible()) << "left as it was: " << i;

  drawPayLine(zorrin, 24, 1, LineMarkers::Untouched, UnusedSegments::Hide);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(zorrin.Lineflash(i).visible(), i <= 2) << i;
  EXPECT_TRUE(zorrin.lin(24).visible());
  EXPECT_FALSE(zorrin.lin(2).visible()) << "the viewer's drawing touches no marker";
}

TEST_F(LineTableTest, LineOutsideTheTableDrawsNothing) {
  for (int line : {0, 26, -1}) {
    drawPayLine(zorrin, line, 1, LineMarkers::CounterPhase, UnusedSegments::Hide);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(zorrin.Lineflash(i).visible()) << line;
    for (int k = 1; k <= 26; ++k) EXPECT_TRUE(zorrin.lin(k).visible()) << line;
  }
}

}  // namespace
