#pragma once
// The rules of the INI text that QSettings reads and writes, for one line,
// one key and one value at a time. They follow QSettings' own, so that a file
// either side wrote reads the same on the other: a key's characters outside
// letters, digits, '_', '-' and '.' are %XX or %UXXXX, '/' is '\'; a value is
// UTF-8 with backslash escapes, quoted when it holds ';', ',' or '=' or
// begins or ends with a blank, and unquoted commas make it a list.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tk::qt::ini {

// One line of the file as QSettings splits it: from its first non-blank byte
// to its end, a comment left out. A backslash takes the next byte with it and
// quotes hold line breaks and ';', so a line may span several of the file's.
struct Line {
  qsizetype start = 0, length = 0;
  qsizetype equals = -1;  // the first '=' outside quotes, from the line's start
  bool open = false;      // the file ended inside its quotes or escape
};

// Reads the line at `pos` (comment lines are skipped) and moves `pos` past
// it. False when no line is left.
bool readLine(QByteArrayView bytes, qsizetype& pos, Line& line);

// A key or a section's name as the file holds it, and back.
QString unescapedKey(QByteArrayView key);
QByteArray escapedKey(QStringView key);

// A value's text after '=' as read, before a leading '@' is taken for a
// kind of value: one string, or the strings of a list.
struct Text {
  QStringList strings;
  bool isList = false;
  bool operator==(const Text&) const = default;
};
Text unescapedText(QByteArrayView text);
// What QSettings makes of a text: a string, a list of strings, or what a
// leading '@' names (@Invalid(), @ByteArray(...), @Point(...), ...).
QVariant valueOf(const Text& text);
// The text after '=' that reads back as `text`, to the character.
QByteArray escapedText(const Text& text);
// The text after '=' that reads back as `value`, a string.
QByteArray escapedValue(const QString& value);

// QSettings' form of a key: no leading, trailing or doubled '/'.
QString normalizedKey(QStringView key);

}  // namespace tk::qt::ini
