// The settings file's own reader and writer against QSettings itself: what
// QSettings wrote reads the same through ours, what ours writes reads back
// through QSettings exactly, and a file reads cleanly exactly when QSettings
// would keep every line of it as written.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "qt/store_files.h"
#include "toolkit/qt/ini_file.h"
#include "toolkit/qt/save_proof.h"

namespace {

using storefiles::readFile;
using storefiles::writeFile;
using tk::qt::IniFile;

std::string shown(const QVariant& value) {
  return value.typeId() == QMetaType::QStringList ? value.toStringList().join("|").toStdString()
                                                  : value.toString().toStdString();
}

class IniFileTest : public ::testing::Test {
 protected:
  // QSettings keeps what it read of a file by the file's size and time:
  // each case gets a file of its own.
  QString file() const { return folder_.filePath(QString("store%1.conf").arg(files_)); }
  void nextFile() { ++files_; }

  // What QSettings reads from the file, key by key.
  std::vector<std::pair<QString, QVariant>> theirReading() const {
    QSettings settings(file(), QSettings::IniFormat);
    std::vector<std::pair<QString, QVariant>> reading;
    for (const QString& key : settings.allKeys()) reading.emplace_back(key, settings.value(key));
    return reading;
  }

  // Each key QSettings reads reads the same through ours, and keys the
  // hostile lines below could make are there for ours only if for QSettings.
  void expectSameReading(const IniFile& ours) const {
    for (const auto& [key, value] : theirReading()) {
      const QVariant mine = ours.value(IniFile::keyOf("", key)).value_or(QVariant());
      EXPECT_EQ(mine, value) << key.toStdString() << ": " << shown(mine) << " | " << shown(value);
    }
    const QSettings settings(file(), QSettings::IniFormat);
    for (const QString key : {"player1/name", "player3/x", "x"})
      EXPECT_EQ(ours.value(key).has_value(), settings.contains(key)) << key.toStdString();
  }

  static QByteArray written(const IniFile& file, const IniFile::Values& values) { return file.withValues(values); }

  QTemporaryDir folder_;
  int files_ = 0;
};

const QString kHostileTexts[] = {
    "plain",
    "",
    "semi;colon",
    "com,ma",
    "one, two",
    "a=b",
    "\"quoted\"",
    "back\\slash",
    "  spaced  ",
    "\ttab",
    "two\nlines",
    "cr\rlf\r\n",
    "Zoë Ångström Ωμέγα 東京 🍺",
    "@at",
    "@@two",
    "@Invalid()",
    "@ByteArray(x)",
    "nul\u0000in it",
    "\u0001\u001f digits 0123 after \u0002af",
    "\\x41 \\101",
    "12",
    "-3.5e2",
    "[player2]",
    "x\n[player2]\nbank=99999",
    "%41 %U0041",
    "trailing backslash\\",
};

TEST_F(IniFileTest, ReadsWhatQSettingsWrote) {
  {
    QSettings settings(file(), QSettings::IniFormat);
    int n = 0;
    for (const QString& text : kHostileTexts) {
      settings.setValue(QString("player1/text%1").arg(n), text);
      settings.setValue(QString("root%1").arg(n), text);
      settings.setValue(text.isEmpty() ? QString("empty") : QString("keys/") + text, n);
      settings.setValue(QString("General/text%1").arg(n++), text);
    }
    settings.setValue("list/strings", QStringList{"a", " b ", "c,d", "@e", ""});
    settings.setValue("list/values", QVariantList{1, "two", QVariant()});
    settings.setValue("bytes/raw", QByteArray("\xFF\x00\x01zz", 5));
    settings.setValue("a/b/c/nested", "deep");
    settings.setValue("a/b", "beside");
    settings.setValue("invalid/value", QVariant());
    settings.setValue("number/int", 42);
    settings.setValue("geometry/point", QPoint(1, -2));
    settings.setValue("geometry/rect", QRect(1, 2, 3, 4));
    settings.setValue("geometry/size", QSize(5, 6));
  }
  const IniFile ours(readFile(file()));
  EXPECT_TRUE(ours.clean());
  expectSameReading(ours);
}

TEST_F(IniFileTest, QSettingsReadsWhatItWrites) {
  // Into an empty file, then over it: values replaced in place, keys added
  // to a section that exists, and a section added.
  IniFile::Values first, second;
  int n = 0;
  for (const QString& text : kHostileTexts) {
    const QString name = text.isEmpty() ? QString("empty") : text;
    first.emplace_back(IniFile::keyOf("player1", QString("text%1").arg(n)), text);
    first.emplace_back(IniFile::keyOf(name, "value"), text);
    second.emplace_back(IniFile::keyOf("player1", QString("text%1").arg(n)), text + "!");
    second.emplace_back(IniFile::keyOf("player1", name), text);
    second.emplace_back(IniFile::keyOf("section" + QString::number(n++), "value"), text);
  }
  for (const QString group : {"General", "general", "GENERAL", "", "a/b"}) {
    first.emplace_back(IniFile::keyOf(group, "key"), group);
    second.emplace_back(IniFile::keyOf(group, "c/d"), group);
  }
  QByteArray bytes;
  for (const IniFile::Values* values : {&first, &second}) {
    bytes = written(IniFile(bytes), *values);
    nextFile();
    writeFile(file(), bytes);
    QSettings settings(file(), QSettings::IniFormat);
    for (const auto& [key, text] : *values) {
      SCOPED_TRACE(key.toStdString());
      EXPECT_EQ(settings.value(key), QVariant(text)) << bytes.toStdString();
    }
    EXPECT_TRUE(IniFile(bytes).clean());
  }
  // The values written first and not since are still there.
  QSettings settings(file(), QSettings::IniFormat);
  EXPECT_EQ(settings.value("Zoë Ångström Ωμέγα 東京 🍺/value"), "Zoë Ångström Ωμέγα 東京 🍺");
  EXPECT_EQ(settings.value("player1/text0"), "plain!");
}

// A store as a player may leave it: comments, blank lines, foreign sections,
// carriage returns, no last line break. A save changes the slot's lines only.
TEST_F(IniFileTest, AWriteKeepsEveryOtherByte) {
  const QByteArray before =
      "; kept\r\n[other]\r\nx = \"1, 2\" ; note\r\n\r\n[player1]\r\nbank=5\r\nname=Ann ; hers\r\n[tail]\r\nend=1";
  const QByteArray after = written(IniFile(before), {{"player1/bank", "75"},
                                                     {"player1/name", "Bo"},
                                                     {"player1/games", "3"},
                                                     {"tail/new", "n"},
                                                     {"player2/bank", "9"}});
  EXPECT_EQ(after,
            "; kept\r\n[other]\r\nx = \"1, 2\" ; note\r\n\r\n[player1]\r\nbank=75\r\nname=Bo; hers\r\ngames=3\n"
            "[tail]\r\nend=1\nnew=n\n\n[player2]\nbank=9\n");
}

struct Hostile {
  const char* what;
  QByteArray line;
  bool clean;
};

// Each line stands between two slots; what QSettings reads of the file,
// ours reads too, and a write of the file leaves it clean with every key
// QSettings read still reading the same.
TEST_F(IniFileTest, ReadsCleanlyExactlyWhenQSettingsKeepsEveryLine) {
  const Hostile cases[] = {
      {"key line", "name=Zo\xC3\xAB", true},
      {"blanks around", "  name  =  x  ", true},
      {"comment", "; note", true},
      {"comment after a value", "name=x ; note", true},
      {"quoted line break", "name=\"two\nlines\"", true},
      {"continued line", "name=1\\\nx", true},
      {"four-byte character", "name=\xF0\x9F\x8D\xBA", true},
      {"byte-order mark after a list's commas", "name=a,\xEF\xBB\xBF b,\xEF\xBB\xBF c", true},
      {"encoded key", "n%61me=x", true},
      {"key with backslash", "a\\b=x", true},
      {"empty key", "=x", true},
      {"empty value", "name=", true},
      {"header with blanks", "  [ player3 ]  ", true},
      {"header and comment", "[player3] ; note", true},
      {"line without equals", "bank is 200", false},
      {"equals only in quotes", "\"odd=line\"", false},
      {"header without its bracket", "[player3\nx=1", false},
      {"key after a header", "[player3] x=1", false},
      {"quote in a header", "[notes \"x]", false},
      {"quoted line break after a header", "[player3] x=\"1\n2\"", false},
      {"text after a header", "[player3] x", false},
      {"Latin-1 byte", "name=Ren\xE9", false},
      {"Latin-1 key", "n\xE9=x", false},
      {"NUL", QByteArray("name=1\0", 7), false},
      {"overlong form", "name=\xC0\xAF", false},
      {"characters cut by a list's commas", "name=\xC3,\xA9,\xC3,\xA9", false},
      {"surrogate", "name=\xED\xA0\x80", false},
      {"past U+10FFFF", "name=\xF4\x90\x80\x80", false},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = "[player1]\nbank=1\n" + c.line + "\n[player2]\nbank=2\n";
    nextFile();
    writeFile(file(), bytes);
    const IniFile ours(bytes);
    EXPECT_EQ(ours.clean(), c.clean);
    if (QSettings(file(), QSettings::IniFormat).status() == QSettings::FormatError) {
      EXPECT_FALSE(ours.clean()) << "QSettings itself finds it unreadable";
    }
    expectSameReading(ours);

    const auto reading = theirReading();
    const QByteArray repaired = written(ours, {{"player1/bank", "3"}, {"player4/bank", "4"}});
    nextFile();
    writeFile(file(), repaired);
    EXPECT_TRUE(IniFile(repaired).clean()) << repaired.toStdString();
    QSettings after(file(), QSettings::IniFormat);
    for (const auto& [key, value] : reading) {
      if (key != "player1/bank") {
        EXPECT_EQ(after.value(key), value) << key.toStdString();
      }
    }
    EXPECT_EQ(after.value("player1/bank"), "3");
    EXPECT_EQ(after.value("player4/bank"), "4");
  }
}

TEST_F(IniFileTest, EndingsQSettingsReadsOtherwiseAreNotClean) {
  const Hostile cases[] = {
      {"no last line break", "[a]\nk=1", true},
      {"byte-order mark", "\xEF\xBB\xBF[a]\nk=1\n", true},
      {"half a byte-order mark", "\xEF\xBB[a]\nk=1\n", false},
      {"cut-off character", "[a]\nk=\xC3", false},
      {"cut inside quotes", "[a]\nk=\"1\n", false},
      {"cut inside an escape", "[a]\nk=1\\", false},
      {"UTF-16", QByteArray("\xFF\xFE[\0a\0]\0\n\0k\0=\0" "1\0\n\0", 18), false},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    nextFile();
    writeFile(file(), c.line);
    const IniFile ours(c.line);
    EXPECT_EQ(ours.clean(), c.clean);
    expectSameReading(ours);
    const QByteArray repaired = written(ours, {{"b/k", "2"}});
    EXPECT_TRUE(IniFile(repaired).clean()) << repaired.toStdString();
    nextFile();
    writeFile(file(), repaired);
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value("b/k"), "2");
  }
}

}  // namespace

// A store and a save of it.
struct Save {
  const char* what;
  QByteArray before;
  IniFile::Values values;
};

void PrintTo(const Save& save, std::ostream* out) { *out << save.what; }

// The value QSettings keeps for a key and writes as the given text, under
// a key whose name has a byte that is no UTF-8, so that the line is written
// anew by the next save.
QByteArray typedLineToRepair(const QVariant& value) {
  QTemporaryDir folder;
  const QString name = folder.filePath("typed.conf");
  QSettings(name, QSettings::IniFormat).setValue("typed", value);
  QByteArray bytes = readFile(name);
  return bytes.replace("typed=", "typ\xFF" "ed=");
}

const IniFile::Values kSlotSave = {{"player1/bank", "7"}, {"player1/name", "Bo"}};
const IniFile::Values kRootSave = {{"currentplayer", "Ann"}, {"soundonoff", "0"}};

const Save kSaves[] = {
    // Sections below the slot whose names begin with its own.
    {"subsection below", "[player1]\nbank=5\nname=Ann\n[player1/A]\nx=1\n", kSlotSave},
    {"escaped subsection below", "[player1]\nbank=5\nname=Ann\n[player1\\A]\nx=1\n", kSlotSave},
    {"encoded subsection below", "[player1]\nbank=5\nname=Ann\n[player1%2FA]\nx=1\n", kSlotSave},
    {"broken subsection at the end", "[player1]\nbank=5\nname=Ann\n[player1\\", kSlotSave},
    {"subsection key over the section's", "[player1]\nA\\x=1\nbank=5\n[player1/A]\nx=2\n", kSlotSave},
    // The slot's keys at the top level, alone and beside its section.
    {"top-level keys", "player1\\bank=900\nplayer1\\name=Ann\n[other]\nx=1\n", kSlotSave},
    {"top-level keys under [General]", "[other]\nx=1\n[General]\nplayer1\\bank=900\nplayer1\\name=Ann\n", kSlotSave},
    {"section over top-level keys", "player1\\bank=900\n[player1]\nbank=5\n", kSlotSave},
    {"section twice", "[player1]\nbank=5\n[other]\nx=1\n[player1]\nbank=6\n", kSlotSave},
    // A last line that ends inside an escape.
    {"escaped LF at the end", "[General]\nnote=C:\\dir\\\n", kRootSave},
    {"escaped CRLF at the end", "[General]\r\nnote=C:\\dir\\\r\n", kRootSave},
    {"escaped CR at the end", "[General]\rnote=C:\\dir\\\r", kRootSave},
    {"escaped LF before a new section", "[notice]\nnote=C:\\dir\\\n", kSlotSave},
    {"escaped CR before a new section", "[notice]\rnote=C:\\dir\\\r", kSlotSave},
    {"escaped CR after the slot", "[player1]\nbank=5\nnote=x\\\r", {{"player2/bank", "9"}}},
    {"backslash at the very end", "[General]\nnote=C:\\dir\\", kRootSave},
    // Lines written anew.
    {"repaired key ending in '/'", "k/=\xFF\nx=1\n", kRootSave},
    {"repaired @Variant", typedLineToRepair(QDate(2024, 2, 29)), kRootSave},
    {"repaired @DateTime", typedLineToRepair(QDateTime(QDate(2024, 2, 29), QTime(13, 5))), kRootSave},
    {"repaired '[' before CR", "k=top\n[\rk=hidden\n", kRootSave},
    // A value's first UTF-8 byte-order mark is dropped: one read from an escape is written as one.
    {"repaired value beginning with U+FEFF", "[a]\nk\xFF=\\xfeffv\n", kRootSave},
};

class IniFileSave : public IniFileTest, public ::testing::WithParamInterface<Save> {
 protected:
  // Every key QSettings holds after reading the whole file, with its value.
  std::map<QString, QVariant> allValues(const QByteArray& bytes) {
    nextFile();
    writeFile(file(), bytes);
    QSettings settings(file(), QSettings::IniFormat);
    std::map<QString, QVariant> values;
    for (const QString& key : settings.allKeys()) values[key] = settings.value(key);
    return values;
  }
};

// Ours reads every key as QSettings does after reading the whole file, and
// a save changes the line QSettings reads: the next read, ours and
// QSettings', gives what was written and every other key as before.
TEST_P(IniFileSave, ReadsAndWritesWhereQSettingsReads) {
  const Save& save = GetParam();
  nextFile();
  writeFile(file(), save.before);
  const IniFile ours(save.before);
  expectSameReading(ours);
  {
    QSettings settings(file(), QSettings::IniFormat);
    settings.allKeys();
    for (const auto& [key, text] : save.values)
      EXPECT_EQ(ours.value(key).value_or(QVariant()), settings.value(key)) << key.toStdString();
  }
  const std::map<QString, QVariant> before = allValues(save.before);

  const QByteArray after = written(ours, save.values);
  SCOPED_TRACE(after.toStdString());
  EXPECT_TRUE(IniFile(after).clean());
  std::map<QString, QVariant> reading = allValues(after);
  expectSameReading(IniFile(after));
  QSettings settings(file(), QSettings::IniFormat);
  for (const auto& [key, text] : save.values) {
    EXPECT_EQ(settings.value(key), text) << key.toStdString();
    EXPECT_EQ(IniFile(after).value(key), text) << key.toStdString();
    reading.erase(key);
  }
  for (const auto& [key, value] : before) {
    if (std::none_of(save.values.begin(), save.values.end(), [&](const auto& v) { return v.first == key; })) {
      EXPECT_EQ(reading[key], value) << key.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(IniFileTest, IniFileSave, ::testing::ValuesIn(kSaves), [](const auto& info) {
  std::string name;
  for (const char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

struct Proof {
  const char* what;
  QByteArray after;
  bool proven;
};

// The proof a save gives against the faults a writer could make: each
// changed file below is what a save of player1/bank=7 might have written
// over the store.
TEST(SaveProof, ProvesExactlyTheFilesThatReadBackAsWritten) {
  const QByteArray before = "; kept\n[player1]\nbank=5\nA\\x=1\n[other]\ny=2\n[General]\nz=3\n";
  const IniFile::Values values = {{"player1/bank", "7"}};
  const Proof cases[] = {
      {"the value changed in place", "; kept\n[player1]\nbank=7\nA\\x=1\n[other]\ny=2\n[General]\nz=3\n", true},
      {"a comment dropped", "[player1]\nbank=7\nA\\x=1\n[other]\ny=2\n[General]\nz=3\n", true},
      {"laid out afresh", "[General]\nz=3\n\n[other]\ny=2\n\n[player1]\nA\\x=1\nbank=7\n", true},
      {"the value not written", before, false},
      {"the value written twice, the first last", "; kept\n[player1]\nbank=7\nA\\x=1\nbank=5\n[other]\ny=2\n", false},
      {"another value changed", "; kept\n[player1]\nbank=7\nA\\x=1\n[other]\ny=3\n[General]\nz=3\n", false},
      {"another key dropped", "; kept\n[player1]\nbank=7\nA\\x=1\n[other]\ny=2\n", false},
      {"another key moved to another group", "; kept\n[player1]\nbank=7\nA\\x=1\n[General]\ny=2\nz=3\n", false},
      {"a key added over one read before", "; kept\n[player1]\nbank=7\nA\\x=1\n[player1/A]\nx=9\n[other]\ny=2\n"
                                           "[General]\nz=3\n", false},
      {"a key glued onto another", "; kept\n[player1]\nbank=7\nA\\x=1\\\n[other]\ny=2\n[General]\nz=3\n", false},
      {"a line that does not read cleanly", "; kept\n[player1]\nbank=7\nA\\x=1\n[other]\ny=2\n[General]\nz=3\nw\n",
       false},
  };
  const IniFile old(before);
  for (const Proof& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tk::qt::saveReadsBack(old, IniFile(c.after), values), c.proven);
  }
}

// The lines between two changes are passed by their bytes: a bulk of keys
// between them is proven as quickly, and a change inside it still found.
TEST(SaveProof, FindsAChangeInsideABulkOfKeys) {
  QByteArray bulk;
  for (int n = 0; n < 5000; ++n) bulk += "key" + QByteArray::number(n) + "=" + QByteArray::number(n) + "\n";
  const QByteArray before = "[player1]\nbank=5\n" + bulk + "[other]\n" + bulk;
  const IniFile::Values values = {{"player1/bank", "7"}};
  const IniFile old(before);
  const QByteArray after = old.withValues(values);
  EXPECT_TRUE(tk::qt::saveReadsBack(old, IniFile(after), values));
  for (const qsizetype at : {after.indexOf("key2500="), after.lastIndexOf("key4999=")}) {
    QByteArray changed = after;
    changed[at + 3] = '9';  // the key read before is gone
    EXPECT_FALSE(tk::qt::saveReadsBack(old, IniFile(changed), values)) << at;
  }
}

// The line of a key read is its last, however far the lines the save kept
// moved: a bulk of keys between a key's lines is passed, not read again.
TEST(SaveProof, ReadsTheLastLineOfAKeyAcrossABulkOfKeys) {
  QByteArray bulk;
  for (int n = 0; n < 5000; ++n) bulk += "key" + QByteArray::number(n) + "=" + QByteArray::number(n) + "\n";
  const QByteArray before = "[player1]\nbank=1\n" + bulk + "bank=5\n[other]\nx=1\n";
  const Proof cases[] = {
      {"the last line changed", "[player1]\nbank=1\n" + bulk + "bank=7\n[other]\nx=1\n", true},
      {"the last line changed, the bulk moved", "[player1]\n; moved\nbank=1\n" + bulk + "bank=7\n[other]\nx=1\n",
       true},
      {"a line added after the last", "[player1]\nbank=1\n" + bulk + "bank=5\nbank=7\n[other]\nx=1\n", true},
      {"the last line dropped, the first changed", "[player1]\nbank=7\n" + bulk + "[other]\nx=1\n", true},
      {"the first line changed, the last kept", "[player1]\nbank=7\n" + bulk + "bank=5\n[other]\nx=1\n", false},
      {"a line added before the last", "[player1]\nbank=7\nbank=1\n" + bulk + "bank=5\n[other]\nx=1\n", false},
      {"a line added just before the last, the bulk moved",
       "[player1]\n; moved\nbank=1\n" + bulk + "bank=7\nbank=5\n[other]\nx=1\n", false},
      {"the last line changed, a subsection over it added",
       "[player1]\nbank=1\n" + bulk + "bank=7\n[other]\nx=1\n[player1/bank]\n", true},
      {"written at the top, where the section's lines win", "player1\\bank=7\n[player1]\nbank=1\n" + bulk +
       "bank=5\n[other]\nx=1\n", false},
  };
  const IniFile old(before);
  for (const Proof& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tk::qt::saveReadsBack(old, IniFile(c.after), {{"player1/bank", "7"}}), c.proven);
  }
}
