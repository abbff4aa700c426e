#pragma once
// One pass over a settings file's bytes, fed in pieces, that tells whether
// QSettings reads it cleanly: UTF-8 throughout with no NUL (a file in UTF-16
// is mostly NULs), and every line the name of a section, a comment or a key
// with '=' and its value. QSettings drops any other line when it rewrites the
// file, and reads bad bytes as U+FFFD.

#include <cstddef>

namespace tk::qt {

class StoreScan {
 public:
  void feed(const char* bytes, size_t count);
  // Whether everything fed so far, taken as the whole file, reads cleanly.
  bool clean();
  // Once false, no later byte can make the file clean again.
  bool stillClean() const { return clean_; }

 private:
  void takeUtf8(unsigned char byte);
  void takeLineByte(char byte);
  void endLine();

  enum class Place { LineStart, Line, Comment };

  bool clean_ = true;
  bool started_ = false;  // past a leading byte-order mark
  size_t bomSeen_ = 0;
  // UTF-8: continuation bytes still due, and the range the next one must be in.
  int due_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
  // The line being read, by QSettings' own rules: a backslash takes the next
  // byte with it (a line break too), quotes hold line breaks and ';', and an
  // unquoted ';' starts a comment.
  Place place_ = Place::LineStart;
  bool escaped_ = false, quoted_ = false, section_ = false, equals_ = false, closed_ = false;
};

}  // namespace tk::qt
