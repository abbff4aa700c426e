#include "toolkit/qt/ini_codec.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <iterator>

#include "toolkit/qt/streamed_value.h"

namespace tk::qt::ini {

namespace {

bool isBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }
// The bytes a line's reading stops at, by a table: the store is read a
// byte at a time.
constexpr auto kSpecial = [] {
  std::array<bool, 256> special{};
  for (const unsigned char byte : {'\n', '\r', '"', ';', '=', '\\'}) special[byte] = true;
  return special;
}();
bool isSpecial(char byte) { return kSpecial[static_cast<unsigned char>(byte)]; }
bool isLineBreak(char byte) { return byte == '\n' || byte == '\r'; }

int digitOf(char byte, int base) {
  int digit = -1;
  if (byte >= '0' && byte <= '9') digit = byte - '0';
  if (byte >= 'a' && byte <= 'f') digit = byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') digit = byte - 'A' + 10;
  return digit < base ? digit : -1;
}

constexpr char16_t kByteOrderMark = 0xFEFF;

bool isHexDigit(char16_t ch) { return ch < 0x80 && digitOf(static_cast<char>(ch), 16) >= 0; }

// The text after a value's '=', read as QSettings reads it: blanks around an
// unquoted piece go, quotes hold commas and blanks, escapes are taken, and an
// unquoted comma starts the next string of a list.
class ValueReader {
 public:
  explicit ValueReader(QByteArrayView text) : text_(text) {}

  Text read() {
    // Text that ends inside an escape keeps its trailing blanks.
    if (readAll() && !quoted_) chopBlanks();
    result_.strings.append(current_);
    return std::move(result_);
  }

 private:
  bool readAll() {
    skipBlanks();
    while (at_ < text_.size()) {
      const char byte = text_[at_];
      if (byte == '\\') {
        if (!escape()) return false;
      } else if (byte == '"') {
        ++at_;
        quoted_ = true;
        inQuotes_ = !inQuotes_;
        if (!inQuotes_) skipBlanks();
      } else if (byte == ',' && !inQuotes_) {
        nextString();
      } else {
        plainRun();
      }
    }
    return true;
  }

  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    chopLimit_ = current_.size();
  }

  void chopBlanks() {
    while (current_.size() > chopLimit_ && (current_.back() == u' ' || current_.back() == u'\t')) current_.chop(1);
  }

  // Up to the next byte that means something; bytes are UTF-8 across runs.
  void plainRun() {
    qsizetype end = at_ + 1;
    while (end < text_.size() && text_[end] != '\\' && text_[end] != '"' && text_[end] != ',') ++end;
    current_ += utf8_(text_.sliced(at_, end - at_));
    at_ = end;
  }

  void nextString() {
    if (!quoted_) chopBlanks();
    result_.isList = true;
    result_.strings.append(current_);
    current_.clear();
    quoted_ = false;
    ++at_;
    skipBlanks();
  }

  // After a backslash. False when the text ends inside the escape.
  bool escape() {
    if (++at_ >= text_.size()) return false;
    const char byte = text_[at_++];
    static constexpr char kSimple[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                          {'v', '\v'}, {'"', '"'},  {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
    for (const auto& simple : kSimple) {
      if (byte != simple[0]) continue;
      current_ += QLatin1Char(simple[1]);
      chopLimit_ = current_.size();
      return true;
    }
    if (byte == 'x') {
      if (at_ >= text_.size()) return false;
      if (digitOf(text_[at_], 16) >= 0) return number(16, 0);
    } else if (digitOf(byte, 8) >= 0) {
      return number(8, static_cast<char16_t>(byte - '0'));
    } else if (isLineBreak(byte) && at_ < text_.size()) {
      // "\r\n" and "\n\r" are one line break
      if (isLineBreak(text_[at_]) && text_[at_] != byte) ++at_;
    }
    // any other escaped byte is dropped
    chopLimit_ = current_.size();
    return true;
  }

  // A character by its number; it wraps at 16 bits as QSettings' does.
  bool number(int base, char16_t value) {
    for (int digit; at_ < text_.size() && (digit = digitOf(text_[at_], base)) >= 0; ++at_)
      value = static_cast<char16_t>(value * base + digit);
    current_ += QChar(value);
    chopLimit_ = current_.size();
    return at_ < text_.size();
  }

  QByteArrayView text_;
  qsizetype at_ = 0;
  QStringDecoder utf8_{QStringDecoder::Utf8};
  QString current_;
  Text result_;
  qsizetype chopLimit_ = 0;
  bool inQuotes_ = false, quoted_ = false;
};

QVariant streamed(QStringView text, qsizetype offset, QDataStream::Version version) {
  return streamedValue(text.sliced(offset).toLatin1(), version);
}

// The numbers of "@Point(1 2)" and its kind: a blank ends one, and a ')'
// before the last ends one without starting the next.
QList<int> numbersOf(QStringView text, qsizetype open) {
  QList<int> numbers;
  QString item;
  for (const QChar ch : text.sliced(open + 1)) {
    if (ch == u')' || ch == u' ') numbers.append(item.toInt());
    if (ch == u' ') item.clear();
    if (ch != u')' && ch != u' ') item += ch;
  }
  return numbers;
}

QVariant geometryOf(const QString& text) {
  const QList<int> n = numbersOf(text, text.indexOf(u'('));
  if (text.startsWith(QLatin1String("@Rect(")) && n.size() == 4) return QRect(n[0], n[1], n[2], n[3]);
  if (text.startsWith(QLatin1String("@Size(")) && n.size() == 2) return QSize(n[0], n[1]);
  if (text.startsWith(QLatin1String("@Point(")) && n.size() == 2) return QPoint(n[0], n[1]);
  return {};
}

QVariant stringToVariant(const QString& text) {
  if (!text.startsWith(u'@')) return text;
  if (text.endsWith(u')')) {
    if (text.startsWith(QLatin1String("@ByteArray("))) return QStringView(text).sliced(11).chopped(1).toLatin1();
    if (text.startsWith(QLatin1String("@String("))) return QStringView(text).sliced(8).chopped(1).toString();
    if (text.startsWith(QLatin1String("@Variant("))) return streamed(text, 9, QDataStream::Qt_4_0);
    if (text.startsWith(QLatin1String("@DateTime("))) return streamed(text, 10, QDataStream::Qt_5_6);
    if (text == QLatin1String("@Invalid()")) return {};
    if (const QVariant geometry = geometryOf(text); geometry.isValid()) return geometry;
  }
  if (text.startsWith(QLatin1String("@@"))) return text.sliced(1);
  return text;
}

// A list is of strings unless one of them names another kind of value.
QVariant listToVariant(const QStringList& list) {
  QStringList strings = list;
  for (QString& text : strings) {
    if (!text.startsWith(u'@')) continue;
    if (!text.startsWith(QLatin1String("@@"))) {
      QVariantList values;
      for (const QString& each : list) values.append(stringToVariant(each));
      return values;
    }
    text.remove(0, 1);
  }
  return strings;
}

// A string's text before it is escaped: one that begins with '@' would be
// taken for another kind of value, and a NUL only survives inside @String().
QString textOfString(const QString& value) {
  if (value.contains(QChar::Null)) return QLatin1String("@String(") + value + u')';
  if (value.startsWith(u'@')) return u'@' + value;
  return value;
}

void appendEscaped(QStringView text, QByteArray& out) {
  const qsizetype start = out.size();
  const bool raw = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant(")) ||
                   text.startsWith(QLatin1String("@DateTime("));
  QStringEncoder utf8(QStringEncoder::Utf8);
  bool needsQuotes = false, escapeNextIfDigit = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i].unicode();
    needsQuotes = needsQuotes || ch == ';' || ch == ',' || ch == '=';
    // A digit after a numbered escape would be read as part of it.
    if (escapeNextIfDigit && isHexDigit(ch)) {
      out += "\\x" + QByteArray::number(ch, 16);
      continue;
    }
    escapeNextIfDigit = false;
    static constexpr char kNamed[][2] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'},
                                         {'\t', 't'}, {'\v', 'v'}, {'"', '"'},  {'\\', '\\'}};
    const auto named = std::find_if(std::begin(kNamed), std::end(kNamed), [ch](const auto& n) { return n[0] == ch; });
    if (named != std::end(kNamed)) {
      out += '\\';
      out += (*named)[1];
    } else if (ch == 0) {
      out += "\\0";
      escapeNextIfDigit = true;
    } else if (ch <= 0x1F || (ch >= 0x7F && raw) || ch == kByteOrderMark) {
      // A value's first UTF-8 may not begin with a byte-order mark: it is dropped.
      out += "\\x" + QByteArray::number(ch, 16);
      escapeNextIfDigit = true;
    } else if (!raw && QChar::isSurrogate(ch)) {
      // A pair is one character; half of one only reads back by its number.
      const bool paired = QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
      if (paired) {
        out += utf8(text.sliced(i++, 2));
      } else {
        out += "\\x" + QByteArray::number(ch, 16);
        escapeNextIfDigit = true;
      }
    } else if (!raw) {
      out += utf8(text.sliced(i, 1));
    } else {
      out += static_cast<char>(ch);
    }
  }
  if (needsQuotes || (start < out.size() && (out[start] == ' ' || out.back() == ' '))) {
    out.insert(start, '"');
    out += '"';
  }
}

}  // namespace

bool readLine(QByteArrayView bytes, qsizetype& pos, Line& line) {
  const qsizetype size = bytes.size();
  qsizetype start = pos;
  while (start < size && isBlank(bytes[start])) ++start;
  qsizetype equals = -1;
  bool inQuotes = false, open = false;
  qsizetype i = start;
  for (bool ended = false; i < size && !ended;) {
    while (i < size && !isSpecial(bytes[i])) ++i;
    if (i == size) break;
    const char byte = bytes[i++];
    if (byte == '=') {
      if (!inQuotes && equals < 0) equals = i - 1;
    } else if (byte == '"') {
      inQuotes = !inQuotes;
    } else if (byte == '\\') {
      open = i == size;
      if (i < size) {
        const char next = bytes[i++];
        if (i < size && isLineBreak(next) && isLineBreak(bytes[i]) && bytes[i] != next) ++i;
      }
    } else if (i == start + 1) {
      // A comment (or a stray line break) where the line would begin.
      if (byte == ';') {
        while (i < size && !isLineBreak(bytes[i])) ++i;
        while (i < size && isBlank(bytes[i])) ++i;
      }
      start = i;
    } else if (!inQuotes) {
      ended = true;
      --i;
    }
  }
  pos = i;
  line = {start, i - start, equals < 0 ? -1 : equals - start, open || inQuotes};
  return line.length > 0;
}

QString unescapedKey(QByteArrayView key) {
  const QString text = QString::fromUtf8(key);
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const QChar ch = text[i];
    if (ch == u'\\') {
      result += u'/';
      ++i;
      continue;
    }
    if (ch != u'%' || i == text.size() - 1) {
      result += ch;
      ++i;
      continue;
    }
    const bool wide = text[i + 1] == u'U';
    const qsizetype first = i + (wide ? 2 : 1), digits = wide ? 4 : 2;
    bool ok = false;
    const ushort code = first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
    if (!ok) {
      result += u'%';
      ++i;
      continue;
    }
    result += QChar(code);
    i = first + digits;
  }
  return result;
}

QByteArray escapedKey(QStringView key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  QByteArray out;
  out.reserve(key.size());
  for (qsizetype i = 0; i < key.size(); ++i) {
    const char16_t ch = key[i].unicode();
    // A '\\' before the '=' would take the '=' with it.
    if (ch == '/' && i + 1 < key.size()) {
      out += '\\';
    } else if (isHexDigit(ch) || (ch >= 'g' && ch <= 'z') || (ch >= 'G' && ch <= 'Z') || ch == '_' || ch == '-' ||
               ch == '.') {
      out += static_cast<char>(ch);
    } else if (ch <= 0xFF) {
      out += '%';
      out += kHex[ch / 16];
      out += kHex[ch % 16];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(ch >> shift) & 0xF];
    }
  }
  return out;
}

Text unescapedText(QByteArrayView text) { return ValueReader(text).read(); }

QVariant valueOf(const Text& text) {
  return text.isList ? listToVariant(text.strings) : stringToVariant(text.strings.value(0));
}

QByteArray escapedText(const Text& text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.strings.size(); ++i) {
    if (i > 0) out += ", ";
    appendEscaped(text.strings[i], out);
  }
  return out;
}

QByteArray escapedValue(const QString& value) {
  QByteArray out;
  appendEscaped(textOfString(value), out);
  return out;
}

QString normalizedKey(QStringView key) {
  QString result;
  result.reserve(key.size());
  for (const QStringView part : key.tokenize(u'/', Qt::SkipEmptyParts)) {
    if (!result.isEmpty()) result += u'/';
    result += part;
  }
  return result;
}

}  // namespace tk::qt::ini
