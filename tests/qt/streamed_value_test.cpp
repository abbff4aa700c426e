// Streamed values ("@Variant(...)", "@DateTime(...)") read as QSettings reads
// them, except where a count the stream claims would make QDataStream ask for
// more memory than the bytes could fill: those read as QSettings would read
// them given the memory, without the asking. Under ASan a count let through
// aborts the test at its allocation.

#include <gtest/gtest.h>

#include <QBitArray>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QLine>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <string>

#include "toolkit/qt/ini_file.h"
#include "toolkit/qt/save_proof.h"
#include "toolkit/qt/streamed_value.h"

namespace {

using tk::qt::IniFile;
using tk::qt::ini::isDecoded;
using tk::qt::ini::streamedValue;

constexpr QDataStream::Version kVersions[] = {QDataStream::Qt_4_0, QDataStream::Qt_5_6};

QByteArray streamOf(const QVariant& value, QDataStream::Version version) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream.setVersion(version);
  stream << value;
  return bytes;
}

// What QDataStream itself reads: only for streams that ask for little.
QVariant decoded(QByteArray bytes, QDataStream::Version version) {
  QDataStream stream(&bytes, QIODevice::ReadOnly);
  stream.setVersion(version);
  QVariant value;
  stream >> value;
  return value;
}

QByteArray withLastCount(QByteArray bytes, quint32 count) {
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(count >> (24 - 8 * i));
  return bytes;
}

// One value of every type walked, in both versions QSettings streams with.
QVariantList walkedValues() {
  return {QVariant(),
          QVariant::fromValue(true),
          QVariant::fromValue(-5),
          QVariant::fromValue(5u),
          QVariant::fromValue(Q_INT64_C(-1) << 40),
          QVariant::fromValue(Q_UINT64_C(1) << 40),
          QVariant::fromValue(2.5),
          QVariant::fromValue(1.5f),
          QVariant::fromValue(short(-3)),
          QVariant::fromValue(ushort(3)),
          QVariant::fromValue(char('c')),
          QVariant::fromValue(static_cast<signed char>(-2)),
          QVariant::fromValue(uchar(2)),
          QVariant::fromValue(long(-7)),
          QVariant::fromValue(ulong(7)),
          QVariant::fromValue(nullptr),
          QVariant::fromValue(QChar(u'é')),
          QVariant::fromValue(QStringLiteral("Zoë")),
          QVariant::fromValue(QString()),
          QVariant::fromValue(QByteArray("a\0b", 3)),
          QVariant::fromValue(QBitArray(13, true)),
          QVariant::fromValue(QDate(2024, 2, 29)),
          QVariant::fromValue(QTime(13, 5, 7, 9)),
          QVariant::fromValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5), Qt::LocalTime)),
          QVariant::fromValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5), Qt::UTC)),
          QVariant::fromValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5), QTimeZone(3600))),
          QVariant::fromValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5), QTimeZone("Europe/Berlin"))),
          QVariant::fromValue(QUrl("https://example.org/a?b=c")),
          QVariant::fromValue(QLocale(QLocale::German, QLocale::Austria)),
          QVariant::fromValue(QUuid::fromString(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"))),
          QVariant::fromValue(QPoint(1, -2)),
          QVariant::fromValue(QPointF(1.5, -2.5)),
          QVariant::fromValue(QSize(3, 4)),
          QVariant::fromValue(QSizeF(3.5, 4.5)),
          QVariant::fromValue(QRect(1, 2, 3, 4)),
          QVariant::fromValue(QRectF(1.5, 2.5, 3.5, 4.5)),
          QVariant::fromValue(QLine(1, 2, 3, 4)),
          QVariant::fromValue(QLineF(1.5, 2.5, 3.5, 4.5)),
          QVariant::fromValue(QStringList{"a", "", QString()}),
          QVariant::fromValue(QByteArrayList{"a", ""}),
          QVariantList{1, QVariantList{"two"}},
          QVariantMap{{"a", 1}, {"b", QStringList{"c"}}},
          QVariantHash{{"a", 1}}};
}

// Each walked type is stepped over exactly: what follows it is checked, and
// a stream of it alone reads as QDataStream reads it.
TEST(StreamedValue, WalksEveryTypeItDecodesExactly) {
  for (const QDataStream::Version version : kVersions) {
    for (const QVariant& value : walkedValues()) {
      // Before Qt 5 a QUuid is streamed by its type's name, as a user type.
      if (value.typeId() == QMetaType::QUuid && version < QDataStream::Qt_5_0) continue;
      const QByteArray stream = streamOf(QVariantList{value, QStringList()}, version);
      SCOPED_TRACE(std::string(value.typeName() ? value.typeName() : "invalid") + " at version " +
                   std::to_string(version) + ": " + stream.toHex().toStdString());
      EXPECT_TRUE(isDecoded(stream, version));
      EXPECT_EQ(streamedValue(stream, version), decoded(stream, version));
      // A count after it that the bytes cannot meet, by little and by much.
      EXPECT_FALSE(isDecoded(withLastCount(stream, 1), version));
      EXPECT_EQ(streamedValue(withLastCount(stream, 1), version), decoded(withLastCount(stream, 1), version));
      EXPECT_EQ(streamedValue(withLastCount(stream, 0x5D000000), version), QVariant(QVariantList()));
    }
  }
}

struct Hostile {
  const char* what;
  QByteArray text;  // after "k=", as a player's editor leaves it
  QVariant reads;
};

// A stream of `levels` lists, each the only entry of the one around it.
QByteArray nestedLists(int levels) {
  QByteArray text = "@Variant(";
  for (int level = 0; level < levels; ++level) text += "\\0\\0\\0\\t\\0\\0\\0\\x1";
  return text + "\\0\\0\\0\\x2\\0\\0\\0\\x5)";
}

// Hand-edited counts, where QSettings would ask for the memory they claim
// (or recurse as deep as the lists nest); each reads as it would read given
// the memory.
TEST(StreamedValue, ACountTheBytesCannotMeetReadsWithoutItsMemory) {
  const Hostile cases[] = {
      {"a list of 0x5D000000 strings: 37 GB", "@Variant(\\0\\0\\0\\xb]\\0\\0\\0)", QStringList()},
      {"a list of 2^32 - 1 strings", "@Variant(\\0\\0\\0\\xb\\xff\\xff\\xff\\xff)", QStringList()},
      {"a list of byte arrays", "@Variant(\\0\\0\\0\\x31]\\0\\0\\0)", QVariant::fromValue(QByteArrayList())},
      {"a list of values", "@Variant(\\0\\0\\0\\t]\\0\\0\\0)", QVariantList()},
      {"in a list of values", "@Variant(\\0\\0\\0\\t\\0\\0\\0\\x2\\0\\0\\0\\x2\\0\\0\\0\\x5\\0\\0\\0\\xb]\\0\\0\\0)",
       QVariantList()},
      {"in a map", "@Variant(\\0\\0\\0\\b\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\x61\\0\\0\\0\\t]\\0\\0\\0)", QVariantMap()},
      {"as a date's stream", "@DateTime(\\0\\0\\0\\xb\\0]\\0\\0\\0)", QStringList()},
      {"in a list of a quoted list", "\"@Variant(\\0\\0\\0\\xb]\\0\\0\\0)\", x", QVariantList{QStringList(), "x"}},
      {"lists nested deeper than a stack holds", nestedLists(200'000), QVariantList()},
      {"a gui type, whose own lists are not walked", "@Variant(\\0\\0\\0G\\0\\0\\0\\x1)", QVariant()},
      {"a user type by its name", "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\fQStringList\\0]\\0\\0\\0)", QVariant()},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    const IniFile file("[a]\nk=" + c.text + "\n");
    EXPECT_TRUE(file.clean());
    EXPECT_EQ(file.value("a/k"), c.reads);
  }
  // Nested as deep as a program would, a list still reads.
  EXPECT_EQ(IniFile("k=" + nestedLists(8) + "\n").value("k")->typeId(), QMetaType::QVariantList);
}

// The player's value is kept as written: a save around it leaves its line's
// bytes, and proves itself.
TEST(StreamedValue, ASaveKeepsAHostileLineAsWritten) {
  const QByteArray line = "k=@Variant(\\0\\0\\0\\xb]\\0\\0\\0)\n";
  const IniFile before("[player1]\nbank=5\n" + line + "[player2]\n" + line);
  const IniFile::Values values = {{"player1/bank", "7"}, {"player1/games", "1"}, {"player2/bank", "8"}};
  const QByteArray after = before.withValues(values);
  EXPECT_EQ(after.count(line), 2) << after.toStdString();
  EXPECT_TRUE(tk::qt::saveReadsBack(before, IniFile(after), values));
}

}  // namespace
