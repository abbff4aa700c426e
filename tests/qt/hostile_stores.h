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
#include <array>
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

  uint64_t below(uint64_t n) { return random_() % n; }
  bool chance(int percent) { return below(100) < static_cast<uint64_t>(percent); }
  template <typename T>
  const T& pick(std::initializer_list<T> items) {
    return items.begin()[below(items.size())];
  }

  // Slots 1 and 2 most often, so that hostile lines meet the slot saved.
  QByteArray slot() {
    if (chance(70)) return "player" + QByteArray::number(1 + below(2));
    return pick<QByteArray>({"player3", "player6", "player7", "player0", "Player1", "player", "notice", "player10"});
  }

  QByteArray store() {
    lineEnds_ = below(4);
    QByteArray text;
    if (chance(15)) text += "\xEF\xBB\xBF";
    const int blocks = 1 + static_cast<int>(below(6));
    for (int block = 0; block < blocks; ++block) {
      if (chance(20)) {
        text += savedSlot();
        continue;
      }
      const QByteArray section = block > 0 || chance(60) ? header(text) : QByteArray();
      const int lines = static_cast<int>(below(7));
      for (int line = 0; line < lines; ++line) text += bodyLine(section) + lineEnd();
    }
    if (chance(30)) text.chop(text.endsWith("\r\n") ? 2 : (text.isEmpty() ? 0 : 1));
    if (chance(12))
      text += pick<QByteArray>({"\\", "\\\r", "\\\n", "\\\r\n", "x=C:\\dir\\", "x=C:\\dir\\\r", "\"", "x=\"open", "[",
                                "[player1\\", "[player1", "\r", "bank"});
    for (int noise = chance(20) ? 1 + static_cast<int>(below(3)) : 0; noise > 0; --noise) {
      const qsizetype at = static_cast<qsizetype>(below(static_cast<uint64_t>(text.size()) + 1));
      text.insert(at, pick<QByteArray>({"\\", "\"", "[", "]", "=", ";", ",", "\r", "\n", QByteArray(1, '\0'), "\xFF",
                                        "%", "@", " ", "/", "\xEF\xBB\xBF"}));
    }
    return text;
  }

  // A slot as the game writes it.
  QByteArray savedSlot() {
    QByteArray text = "[" + slot() + "]" + lineEnd();
    for (const char* key : storefiles::kKeys) text += QByteArray(key) + "=" + gameValue(key) + lineEnd();
    return text;
  }

  QByteArray lineEnd() {
    switch (lineEnds_) {
      case 0:
        return "\n";
      case 1:
        return "\r\n";
      case 2:
        return "\r";
      default:
        return pick<QByteArray>({"\n", "\r\n", "\r", "\n\r", "\n\n"});
    }
  }

  // A header line (and its line end); returns the slot it names, if any.
  QByteArray header(QByteArray& text) {
    const QByteArray name = slot();
    QByteArray line;
    switch (below(10)) {
      case 0:
      case 1:
      case 2:
        line = "[" + name + "]";
        break;
      case 3:
        line = "[" + name + pick<QByteArray>({"/A", "\\A", "%2FA", "\\", "/", "/bank", "\\bank", "%2F", "%5C"}) + "]";
        break;
      case 4:
        line = pick<QByteArray>({"[]", "[", "[General]", "[general]", "[%General]", "[%general]", "[ ]", "[]]"});
        break;
      case 5:
        line = pick<QByteArray>({"[" + name, "[" + name + "\\", "[" + name + "] trailing", "[" + name + "]]",
                                 "[ " + name + " ]", "[" + name + "]x=1", "[" + name + "];c"});
        break;
      case 6:
        line = pick<QByteArray>({"[player%31]", "[player%U0031]", "[%70layer1]", "[player1%]", "[\"player1\"]",
                                 "[player1 ]", "[pl\\ayer1]"});
        break;
      case 7:
        line = pick<QByteArray>({"[notice]", "[notice\\x]", "[a]", "[zz]", "[player1\\A\\B]", "[\xFF]",
                                 QByteArray("[pl\0ayer1]", 10), "[\xEF\xBB\xBFplayer1]"});
        break;
      default:
        line = "[" + name + "]";
        break;
    }
    text += line + lineEnd();
    return name;
  }

  // A key line, a comment, a blank or junk, for the section named.
  QByteArray bodyLine(const QByteArray& section) {
    switch (below(12)) {
      case 0:
        return pick<QByteArray>({"; a comment", ";[player1]", "#bank=1", "", "   ", "\t", ";bank=5"});
      case 1:
        return pick<QByteArray>({"bank", "junk line", "[", "\"bank=1\"", "=", "==", "=5"});
      default:
        break;
    }
    const QByteArray key = keyText(section);
    const QByteArray equals = pick<QByteArray>({"=", "=", "=", " = ", "= ", " =", "=="});
    QByteArray name = key;
    const qsizetype slash = name.lastIndexOf('\\');
    return key + equals + gameValue(name.sliced(slash + 1));
  }

  QByteArray keyText(const QByteArray& section) {
    const QByteArray key = gameKey();
    switch (below(10)) {
      case 0:
        return slot() + pick<QByteArray>({"\\", "/", "%2F", "\\\\"}) + key;
      case 1:
        return pick<QByteArray>(
            {"notice\\autoplay", "player1\\bank", "player1\\currentplayer", "General\\bank", "player1\\A\\bank"});
      case 2:
        return pick<QByteArray>({"b%61nk", "%62ank", "%U0062ank", "ban%6B", "bank%", "bank%G1", "bank%U12",
                                 "player%31\\bank", "\\bank", "bank\\", "bank/", " bank ", "\"bank\"", "BANK",
                                 "b\xFFnk",
                                 "\xEF\xBB\xBF"
                                 "bank",
                                 QByteArray("ba\0nk", 5)});
      case 3:
        return pick<QByteArray>({"note", "x", "a\\b\\c", "k/", "k\\", "%", "%%", "@", section});
      default:
        return key;
    }
  }

  QByteArray gameKey() {
    if (chance(10)) return "autoplay";
    return storefiles::kKeys[below(storefiles::kKeys.size())];
  }

  // A value for `key`: most often one the game would write there.
  QByteArray gameValue(const QByteArray& key) {
    if (chance(50)) return key == "currentplayer" ? pick<QByteArray>({"Ann", "Bob", "Zoë"}) : number();
    switch (below(8)) {
      case 0:
        return number() + pick<QByteArray>({"", " ", "\t", ".5", "x", "e3", "99999999999"});
      case 1:
        return pick<QByteArray>({"\"Ann\"", " Ann ", "\"Ann", "Ann\"", "\"a,b\"", "a, b", "a,b,c", ",", "a,", "\"\"",
                                 "\"a\" b", "a;b", ";c", "a=b", "\"a\nb\"", "\"a\r\nb\""});
      case 2:
        return pick<QByteArray>({"@ByteArray(Ann)", "@Invalid()", "@@Ann", "@String(Ann)", "@", "@Variant(",
                                 "@ByteArray(", "@Invalid()x", "@Invalid(), 5", "@@a, @@b", "@ByteArray(a), b",
                                 "@String(a\\0b)", "@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0)", "@Rect(1 2 3 4)"});
      case 3:
        return variant();
      case 4:
        return pick<QByteArray>({"C:\\dir\\", "\\", "x\\", "\\\\", "\\x41nn", "\\101", "\\n", "\\0", "\\t", "\\q",
                                 "\\x", "\\x4", "\\u0041", "\\\"", "a\\ ", "\\ a"});
      case 5:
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
    for (const char byte : streamed) {
      text += "\\x";
      text += QByteArray::number(static_cast<uchar>(byte), 16);
    }
    return chance(90) ? text + ")" : text;
  }

 private:
  std::mt19937_64 random_;
  uint64_t lineEnds_ = 0;  // LF, CRLF, CR or a mix
};

}  // namespace hostile
