#pragma once
// Settings stores as a player's text editor may leave them: a seeded mix of
// the game's own sections and keys with every shape of line QSettings reads
// (or drops), so that the game's keys often meet a hostile neighbour. The
// same seed makes the same bytes.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "qt/store_files.h"

namespace hostile {

// A section the game reads and saves, with its keys.
struct GameSection {
  std::string name;
  std::vector<std::string> keys;
};

// The six slots of ten keys, and the autoplay notice.
inline std::vector<GameSection> gameSections() {
  std::vector<GameSection> sections;
  for (int n = 1; n <= 6; ++n)
    sections.push_back({"player" + std::to_string(n), {storefiles::kKeys.begin(), storefiles::kKeys.end()}});
  sections.push_back({"notice", {"autoplay"}});
  return sections;
}

class StoreGenerator {
 public:
  explicit StoreGenerator(uint64_t seed) : random_(seed) {}

  // Sections of lines, some as the game writes them, some as an editor
  // leaves them, and stray bytes anywhere.
  QByteArray store() {
    lineEnds_ = below(4);
    QByteArray text;
    if (chance(15)) text += "\xEF\xBB\xBF";
    for (int block = 1 + static_cast<int>(below(6)); block > 0; --block) {
      if (chance(20)) {
        text += savedSlot();
        continue;
      }
      if (!text.isEmpty() || chance(60)) text += header() + lineEnd();
      for (int line = static_cast<int>(below(7)); line > 0; --line) text += bodyLine() + lineEnd();
    }
    if (chance(30)) text.chop(text.endsWith("\r\n") ? 2 : std::min<qsizetype>(text.size(), 1));
    if (chance(12))
      text += pick<QByteArray>({"\\", "\\\r", "\\\n", "\\\r\n", "x=C:\\dir\\", "x=C:\\dir\\\r", "\"", "x=\"open", "[",
                                "[player1\\", "[player1", "\r", "bank", "x=\\x4"});
    for (int noise = chance(20) ? 1 + static_cast<int>(below(3)) : 0; noise > 0; --noise) addNoise(text);
    return text;
  }

  uint64_t below(uint64_t n) { return random_() % n; }
  bool chance(int percent) { return below(100) < static_cast<uint64_t>(percent); }
  template <typename T>
  const T& pick(std::initializer_list<T> items) {
    return items.begin()[below(items.size())];
  }

 private:
  // Slots 1 and 2 most often, so that hostile lines meet the slot saved.
  QByteArray slot() {
    if (chance(70)) return "player" + QByteArray::number(1 + below(2));
    return pick<QByteArray>({"player3", "player6", "player7", "player0", "Player1", "player", "notice", "player10"});
  }

  // A stray byte anywhere but in a streamed value: one there can make its
  // list claim a billion entries, which QSettings (and the store) would
  // allocate at once.
  void addNoise(QByteArray& text) {
    auto at = static_cast<qsizetype>(below(static_cast<uint64_t>(text.size()) + 1));
    const QByteArrayView before = QByteArrayView(text).first(at);
    const qsizetype lineStart = std::max(before.lastIndexOf('\n'), before.lastIndexOf('\r')) + 1;
    if (before.sliced(lineStart).contains("@Variant(")) at = lineStart;
    text.insert(at, pick<QByteArray>({"\\", "\"", "[", "]", "=", ";", ",", "\r", "\n", QByteArray(1, '\0'), "\xFF", "%",
                                      "@", " ", "/", "\xEF\xBB\xBF"}));
  }

  // A slot as the game writes it.
  QByteArray savedSlot() {
    QByteArray text = "[" + slot() + "]" + lineEnd();
    for (const char* key : storefiles::kKeys) text += QByteArray(key) + "=" + value(key) + lineEnd();
    return text;
  }

  QByteArray lineEnd() {
    if (lineEnds_ == 0) return "\n";
    if (lineEnds_ == 1) return "\r\n";
    if (lineEnds_ == 2) return "\r";
    return pick<QByteArray>({"\n", "\r\n", "\r", "\n\r", "\n\n"});
  }

  QByteArray header() {
    const QByteArray name = slot();
    switch (below(10)) {
      case 0:  // a section below the slot's, by name or by an escape
        return "[" + name +
               pick<QByteArray>({"/A", "\\A", "%2FA", "%2fA", "%U002FA", "\\", "/", "/bank", "\\bank", "%2F", "%5C"}) +
               "]";
      case 1:
        return pick<QByteArray>(
            {"[]", "[", "[General]", "[general]", "[%General]", "[%general]", "[ ]", "[]]", "[%2F]", "[\\]"});
      case 2:  // cut, or text after its ']'
        return pick<QByteArray>({"[" + name, "[" + name + "\\", "[" + name + "] trailing", "[" + name + "]]",
                                 "[ " + name + " ]", "[" + name + "]x=1", "[" + name + "];c", " [" + name + "]",
                                 "\t[" + name + "]", "[" + name + "\\\n]"});
      case 3:  // the slot's name escaped
        return pick<QByteArray>({"[player%31]", "[player%U0031]", "[%70layer1]", "[player1%]", "[\"player1\"]",
                                 "[player1 ]", "[pl\\ayer1]"});
      case 4:
        return pick<QByteArray>({"[notice]", "[notice\\x]", "[a]", "[zz]", "[player1\\A\\B]", "[\xFF]",
                                 QByteArray("[pl\0ayer1]", 10), "[\xEF\xBB\xBFplayer1]"});
      default:
        return "[" + name + "]";
    }
  }

  // A key line most often; else a comment, a blank or a line QSettings drops.
  QByteArray bodyLine() {
    switch (below(12)) {
      case 0:
        return pick<QByteArray>({"; a comment", ";[player1]", "#bank=1", "", "   ", "\t", ";bank=5"});
      case 1:
        return pick<QByteArray>({"bank", "junk line", "[", "\"bank=1\"", "=", "==", "=5"});
      default:
        break;
    }
    const QByteArray key = keyText();
    const QByteArray equals = pick<QByteArray>({"=", "=", "=", " = ", "= ", " =", "=="});
    return key + equals + value(key.sliced(key.lastIndexOf('\\') + 1));
  }

  // One of the game's keys, in the section, under a path or escaped; now
  // and then another.
  QByteArray keyText() {
    const QByteArray key = gameKey();
    switch (below(10)) {
      case 0:
        return slot() + pick<QByteArray>({"\\", "/", "%2F", "%U002F", "\\\\"}) + key;
      case 1:
        return pick<QByteArray>({"notice\\autoplay", "player1\\bank", "player1\\currentplayer", "General\\bank",
                                 "player1\\A\\bank", "A\\bank"});
      case 2:
        return pick<QByteArray>({"b%61nk", "%62ank", "%U0062ank", "ban%6B", "bank%", "bank%G1", "bank%U12",
                                 "player%31\\bank", "\\bank", "bank\\", "bank/", " bank ", "\"bank\"", "BANK",
                                 "b\xFFnk",
                                 "\xEF\xBB\xBF"
                                 "bank",
                                 QByteArray("ba\0nk", 5), "ba\\\nnk"});
      case 3:
        return pick<QByteArray>({"note", "x", "a\\b\\c", "k/", "k\\", "%", "%%", "@", ""});
      default:
        return key;
    }
  }

  QByteArray gameKey() {
    if (chance(10)) return "autoplay";
    return storefiles::kKeys[below(storefiles::kKeys.size())];
  }

  // A value for `key`: most often one the game would write there.
  QByteArray value(const QByteArray& key) {
    if (chance(50)) return key == "currentplayer" ? pick<QByteArray>({"Ann", "Bob", "Zoë"}) : number();
    switch (below(8)) {
      case 0:
        return number() + pick<QByteArray>({"", " ", "\t", ".5", "x", "e3", "99999999999"});
      case 1:  // quotes, lists, comments
        return pick<QByteArray>({"\"Ann\"", " Ann ", "\"Ann", "Ann\"", "\"a,b\"", "a, b", "a,b,c", ",", "a,", "\"\"",
                                 "\"a\" b", "a;b", ";c", "a=b", "\"a\nb\"", "\"a\r\nb\"", "\"a\\\"b\""});
      case 2:
        return pick<QByteArray>({"@ByteArray(Ann)", "@Invalid()", "@@Ann", "@String(Ann)", "@", "@Variant(",
                                 "@ByteArray(", "@Invalid()x", "@Invalid(), 5", "@@a, @@b", "@ByteArray(a), b",
                                 "@String(a\\0b)", "@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0)", "@Rect(1 2 3 4)",
                                 "@Size(1 2)", "@Point(1 2)"});
      case 3:
        return variant();
      case 4:  // escapes, and backslashes at the end
        return pick<QByteArray>({"C:\\dir\\", "\\", "x\\", "\\\\", "\\x41nn", "\\101", "\\n", "\\0", "\\t", "\\q",
                                 "\\x", "\\x4", "\\u0041", "\\\"", "a\\ ", "\\ a"});
      case 5:  // NUL, bytes that are no UTF-8, a BOM
        return pick<QByteArray>({QByteArray("a\0b", 3), QByteArray(1, '\0'), "\xFF\xFE", "\xC3",
                                 "\xEF\xBB\xBF"
                                 "Ann",
                                 "\xC3\xA9", "\xE2\x82", "\xF0\x9F\x8D\xBA"});
      case 6:
        return "";
      default:
        return pick<QByteArray>({"Ann", "-1", "0", "1", "2147483647", "-2147483648", "2147483648", "+5", " 7"});
    }
  }

  QByteArray number() { return QByteArray::number(static_cast<qint64>(below(20001)) - 1000); }

  // A value QSettings itself would write for a non-string, whole or cut short.
  QByteArray variant() {
    const QVariant value = pick<QVariant>({QVariant(QPoint(1, 2)), QVariant(QSize(3, 4)), QVariant(QRect(1, 2, 3, 4)),
                                           QVariant(5), QVariant(1.5), QVariant(QStringLiteral("Ann")),
                                           QVariant(QStringList{"a", "b"}), QVariant(true)});
    QByteArray streamed;
    QDataStream stream(&streamed, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << value;
    if (chance(20)) streamed.truncate(static_cast<qsizetype>(below(static_cast<uint64_t>(streamed.size()))));
    QByteArray text = "@Variant(";
    for (const char byte : streamed) text += "\\x" + QByteArray::number(static_cast<uchar>(byte), 16);
    return chance(90) ? text + ")" : text;
  }

  std::mt19937_64 random_;
  uint64_t lineEnds_ = 0;  // LF, CRLF, CR or a mix
};

}  // namespace hostile
