#include "toolkit/qt/store_scan.h"

#include <array>

namespace tk::qt {

namespace {

constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};

bool isSpace(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }
bool isLineBreak(char byte) { return byte == '\n' || byte == '\r'; }

// Bytes that change nothing inside a line: ASCII but NUL and the bytes the
// line's rules look at. Most of a file is runs of them, skipped at speed.
constexpr auto kPlainInLine = [] {
  std::array<bool, 256> plain{};
  for (int byte = 1; byte < 0x80; ++byte) plain[static_cast<size_t>(byte)] = true;
  for (const char special : {'\n', '\r', ';', '"', '\\', '=', ']'}) plain[static_cast<unsigned char>(special)] = false;
  return plain;
}();

}  // namespace

void StoreScan::feed(const char* bytes, size_t count) {
  for (size_t i = 0; i < count && clean_; ++i) {
    if (place_ == Place::Line && due_ == 0 && !escaped_) {
      while (i < count && kPlainInLine[static_cast<unsigned char>(bytes[i])]) ++i;
      if (i == count) return;
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // QSettings skips a UTF-8 byte-order mark at the very start.
    if (!started_ && bomSeen_ < sizeof kBom && byte == kBom[bomSeen_]) {
      takeUtf8(byte);
      if (++bomSeen_ == sizeof kBom) started_ = true;
      continue;
    }
    if (!started_) {
      // Part of a mark, then something else: those bytes were the line's.
      for (size_t j = 0; j < bomSeen_; ++j) takeLineByte(static_cast<char>(kBom[j]));
      started_ = true;
    }
    takeUtf8(byte);
    takeLineByte(static_cast<char>(byte));
  }
}

bool StoreScan::clean() {
  if (place_ == Place::Line) endLine();
  place_ = Place::LineStart;
  return clean_ && due_ == 0;
}

// The ranges rule out overlong forms, surrogates and code points past U+10FFFF.
void StoreScan::takeUtf8(unsigned char byte) {
  if (due_ > 0) {
    if (byte < low_ || byte > high_) clean_ = false;
    low_ = 0x80, high_ = 0xBF;
    --due_;
    return;
  }
  if (byte == 0) clean_ = false;
  if (byte < 0x80) return;
  if (byte >= 0xC2 && byte <= 0xDF) {
    due_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    due_ = 2;
    if (byte == 0xE0) low_ = 0xA0;
    if (byte == 0xED) high_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    due_ = 3;
    if (byte == 0xF0) low_ = 0x90;
    if (byte == 0xF4) high_ = 0x8F;
  } else {
    clean_ = false;
  }
}

void StoreScan::takeLineByte(char byte) {
  switch (place_) {
    case Place::Comment:
      if (isLineBreak(byte)) place_ = Place::LineStart;
      return;
    case Place::LineStart:
      if (isSpace(byte)) return;
      if (byte == ';') {
        place_ = Place::Comment;
        return;
      }
      place_ = Place::Line;
      section_ = byte == '[';
      equals_ = closed_ = escaped_ = quoted_ = false;
      break;
    case Place::Line:
      break;
  }
  if (escaped_) {
    escaped_ = false;
    return;
  }
  if (isLineBreak(byte) && !quoted_) return endLine();
  if (byte == ';' && !quoted_) {
    endLine();
    place_ = Place::Comment;
    return;
  }
  escaped_ = byte == '\\';
  if (byte == '"') quoted_ = !quoted_;
  equals_ = equals_ || byte == '=';
  closed_ = closed_ || byte == ']';
}

void StoreScan::endLine() {
  if (section_ ? !closed_ : !equals_) clean_ = false;
  place_ = Place::LineStart;
}

}  // namespace tk::qt
