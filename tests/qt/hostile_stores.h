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
#include "toolkit/qt/ini_codec.h"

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

// A streamed value whose count its bytes cannot meet, which QSettings would
// make room for before it found out, and its tame twin, whose count is too
// large by one: QSettings reads the twin as it would read the value given
// all the memory it asks for, without the asking.
struct TamedValue {
  QByteArray hostile, tame;  // as the file holds them
  // As read inside the text of another value (after a line's escaped end).
  QString hostileText, tameText;
};

inline TamedValue tamedValue(const QByteArray& hostile, const QByteArray& tame) {
  const auto textOf = [](const QByteArray& text) { return tk::qt::ini::unescapedText(text).strings.value(0); };
  return {hostile, tame, textOf(hostile), textOf(tame)};
}

// The store as QSettings is given it to read: with every hostile value tamed.
inline QByteArray tamed(QByteArray bytes, const std::vector<TamedValue>& values) {
  for (const TamedValue& value : values) bytes.replace(value.hostile, value.tame);
  return bytes;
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

  // The streamed values with hostile counts made so far.
  const std::vector<TamedValue>& tamedValues() const { return tamed_; }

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
  // list claim a billion entries, which QSettings would allocate at once
  // (hostile counts are made on purpose, with a twin QSettings can read).
  void addNoise(QByteArray& text) {
    auto at = static_cast<qsizetype>(below(static_cast<uint64_t>(text.size()) + 1));
    const QByteArrayView before = QByteArrayView(text).first(at);
    const qsizetype lineStart = std::max(before.lastIndexOf('\n'), before.lastIndexOf('\r')) + 1;
    const QByteArrayView line = before.sliced(lineStart);
    if (line.contains("@Variant(") || line.contains("@DateTime(")) at = lineStart;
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
        return chance(25) ? hostileVariant() : variant();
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

  // A list QSettings would write, in up to two lists or maps, its count
  // edited past what the bytes after it can meet: tens of GB, or little.
  QByteArray hostileVariant() {
    const bool dateTime = chance(20);
    std::vector<QMetaType::Type> around;
    for (int n = static_cast<int>(below(3)); n > 0; --n)
      around.push_back(pick({QMetaType::QVariantList, QMetaType::QVariantMap, QMetaType::QVariantHash}));
    const QMetaType::Type list = pick({QMetaType::QStringList, QMetaType::QByteArrayList, QMetaType::QVariantList});
    const auto entries = static_cast<quint32>(below(3));
    // No byte of a count may mean something where the value is taken for a
    // key or a section's name (0x5D000000 holds a ']'): there its tame twin
    // would read otherwise than by its count alone.
    const quint32 count = pick<quint32>({0x5E000000, 0xFFFFFFFF, 0x7FFFFFFF, 0x10000000, 0x00400000, 1000});
    const auto textOf = [&](quint32 claimed) {
      const QByteArray stream = listStream(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0, around, list,
                                           claimed, entries);
      const QString text = QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QString::fromLatin1(stream) + u')';
      // As the store writes it, so that a line written anew keeps its bytes.
      return tk::qt::ini::escapedText({{text}, false});
    };
    tamed_.push_back(tamedValue(textOf(count), textOf(entries + 1)));
    return tamed_.back().hostile;
  }

  static QByteArray listStream(QDataStream::Version version, const std::vector<QMetaType::Type>& around,
                               QMetaType::Type list, quint32 claimed, quint32 entries) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    const auto type = [&](QMetaType::Type id) {
      out << quint32(id);
      if (version >= QDataStream::Qt_4_2) out << qint8(0);
    };
    for (const QMetaType::Type outer : around) {
      type(outer);
      if (outer == QMetaType::QVariantList) {
        out << quint32(2);
        type(QMetaType::Int);
        out << qint32(5);
      } else {
        out << quint32(1) << QStringLiteral("a");
      }
    }
    type(list);
    out << claimed;
    for (quint32 n = 0; n < entries; ++n) {
      if (list == QMetaType::QStringList) out << QStringLiteral("s");
      if (list == QMetaType::QByteArrayList) out << QByteArray("b");
      if (list == QMetaType::QVariantList) {
        type(QMetaType::Int);
        out << qint32(n);
      }
    }
    return bytes;
  }

  std::mt19937_64 random_;
  uint64_t lineEnds_ = 0;  // LF, CRLF, CR or a mix
  std::vector<TamedValue> tamed_;
};

}  // namespace hostile
