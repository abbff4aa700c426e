/*
 * Works on UTF-8 bytes: a to z are raised directly, a two-byte letter led by 0xC3 is raised by
 * lowering its second byte by 0x20, and counting characters skips continuation bytes.
 */
#include "options/name_text.h"

namespace options {

namespace {

constexpr unsigned char kLatin1Lead = 0xC3;  // first byte of U+00C0..U+00FF

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string upperCase(const std::string& name) {
  std::string upper;
  upper.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 'a' && byte <= 'z') {
      upper += static_cast<char>(byte - 'a' + 'A');
      continue;
    }
    // At the end of the name `next` is 0, which is no continuation byte, so a lone trailing lead
    // byte is copied as it stands.
    const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    if (byte != kLatin1Lead || !isContinuation(next)) {
      upper += name[i];
      continue;
    }
    ++i;
    if (next == 0xBF) {
      upper += "\xC5\xB8";  // y with diaeresis has its capital outside Latin-1
    } else if (next >= 0xA0 && next != 0xB7) {
      // Example: U+00E9 is C3 A9; A9 - 0x20 = 89 gives C3 89, U+00C9.
      upper += static_cast<char>(kLatin1Lead);  // U+00E0..U+00FE less the division sign
      upper += static_cast<char>(next - 0x20);
    } else {
      upper += static_cast<char>(kLatin1Lead);
      upper += static_cast<char>(next);
    }
  }
  return upper;
}

std::string withBlanks(const std::string& text, int count) {
  // A zero or negative count adds no blanks.
  return text + std::string(static_cast<size_t>(count > 0 ? count : 0), ' ');
}

size_t characterCount(const std::string& name) {
  size_t count = 0;
  for (const char c : name)
    if (!isContinuation(static_cast<unsigned char>(c))) ++count;
  return count;
}

}  // namespace options
