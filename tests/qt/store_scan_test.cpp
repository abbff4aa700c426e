// The one-pass check of a settings file: what QSettings reads cleanly, and
// what it would read with losses (bad bytes, NULs, lines it drops).

#include <gtest/gtest.h>

#include <string>

#include "toolkit/qt/store_scan.h"

namespace {

// One case: a label for SCOPED_TRACE, the raw bytes of a settings file, and whether StoreScan must
// call them clean.
struct Bytes {
  const char* what;
  std::string bytes;
  bool clean;
};

// Hands over every byte in a single feed, so no sequence is split. clean() is asked only after the
// last feed.
bool scanWhole(const std::string& bytes) {
  tk::qt::StoreScan scan;
  scan.feed(bytes.data(), bytes.size());
  return scan.clean();
}

// Read in pieces, a character or a line may be split anywhere.
bool scanByteByByte(const std::string& bytes) {
  tk::qt::StoreScan scan;
  // One byte per feed splits every multi-byte character and every line end across calls. The
  // four-byte character F0 9F 8D BA arrives in four feeds, so the scanner must carry its partial
  // state from one call to the next.
  for (const char byte : bytes) scan.feed(&byte, 1);
  return scan.clean();
}

TEST(StoreScan, TellsWhatQSettingsReadsCleanly) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NULs in the std::string. Without it, the NUL and UTF-16 cases
  // would be cut at their first \0.
  const Bytes cases[] = {
      {"empty", "", true},
      {"sections and keys", "[player1]\nbank=100\ncurrentplayer=Zo\xC3\xAB\n", true},
      {"byte-order mark", "\xEF\xBB\xBF[player1]\nbank=1\n", true},
      {"blanks and blank lines", "  [player1]  \r\n\n  bank = 2 \n\n", true},
      {"comments", "; note\n[a]\nk=v ; note\n", true},
      {"quoted line break", "[a]\nk=\"two\nlines\"\n", true},
      {"continued line", "[a]\nk=1\\\nx\n", true},
      {"no last line break", "[a]\nk=1", true},
      {"four-byte character", "[a]\nk=\xF0\x9F\x8D\xBA\n", true},
      {"section without its bracket", "[player2\nx=1\n", false},
      {"line without equals", "[player1]\nbank=100\nbank is 200\n", false},
      {"last line without equals", "[a]\nk=1\nnothing", false},
      {"Latin-1 byte", "[a]\nk=Ren\xE9\n", false},
      {"NUL", "[a]\nk=1\0\n"s, false},
      {"UTF-16", "\xFF\xFE[\0a\0]\0\n\0k\0=\0" "1\0\n\0"s, false},
      {"overlong form", "[a]\nk=\xC0\xAF\n", false},
      {"surrogate", "[a]\nk=\xED\xA0\x80\n", false},
      {"past U+10FFFF", "[a]\nk=\xF4\x90\x80\x80\n", false},
      {"cut-off character", "[a]\nk=\xC3", false},
      {"half a byte-order mark", "\xEF\xBB[a]\n", false},
  };
  // Each case must give the same verdict whole and byte by byte, so an answer that depends on
  // where the input is split fails here.
  for (const Bytes& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(scanWhole(c.bytes), c.clean);
    EXPECT_EQ(scanByteByByte(c.bytes), c.clean);
  }
}

}  // namespace
