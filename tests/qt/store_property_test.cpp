// The settings store against QSettings on hostile stores: every key the game
// reads reads what QSettings reads after a full read of the same bytes, and
// every save the store calls done reads back as written, through the store
// and through QSettings, with every other key as it was; a save it calls
// failed leaves the file's bytes as they were.
//
// Each run checks a fixed number of stores made from a fresh seed, printed
// with any failure: a failure under another seed is a fault of the store,
// not of the seed. Two environment variables drive it by hand:
//   ZORRIN_STORE_SEED=n     replays a run from seed n (a failure names the
//                           seed whose store is the first of its replay);
//   ZORRIN_STORE_SECONDS=s  runs fresh stores for s seconds instead, as a
//                           soak before a change to the store is merged.

#include <gtest/gtest.h>

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "qt/hostile_stores.h"
#include "qt/store_files.h"
#include "toolkit/host.h"
#include "toolkit/qt/settings_store.h"

namespace {

using storefiles::readFile;
using storefiles::writeFile;
using tk::qt::SettingsStore;

// Under ASan and UBSan about 10 s of processor time; each save's flush to
// the disk adds as much again when the disk is busy. Well within the suite's
// time limit on two busy cores.
constexpr int kStoresPerRun = 200;
constexpr size_t kFaultsShownPerStore = 6;
constexpr qint64 kShrinkMs = 4000;  // time given to cut the first failing store down

// One save the game makes: a section and its keys' new values.
struct Save {
  std::string section;
  std::vector<tk::Setting> settings;
};

// A property that did not hold: its cause, the same for every store it
// fails on, and what was seen.
struct Fault {
  std::string cause, detail;
};

// A value as the store turns it into text: a hand-edited file may hold a list.
std::string textOf(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1String(", ")).toStdString();
  return value.toString().toStdString();
}

QByteArray streamed(const QVariant& value) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << value;
  return bytes;
}

// QVariant equality, but a value equals itself even when it holds a NaN.
bool same(const QVariant& a, const QVariant& b) {
  if (a == b) return true;
  if (a.metaType() != b.metaType()) return false;
  return streamed(a) == streamed(b);
}

// Bytes as a C string literal, to paste into a table row.
std::string escaped(const QByteArray& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  bool afterHex = false;  // a digit after a \x escape would be read as part of it
  for (const char byte : bytes) {
    const auto u = static_cast<unsigned char>(byte);
    const bool hex = (u < 0x20 || u >= 0x7F) && byte != '\n' && byte != '\r' && byte != '\t';
    switch (byte) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      default:
        if (hex) {
          out += "\\x";
          out += kHex[u / 16];
          out += kHex[u % 16];
        } else {
          if (afterHex && std::isxdigit(u)) out += "\"\"";
          out += byte;
        }
    }
    afterHex = hex;
  }
  return out + "\"";
}

// A value as text, and what kind of value it is when not text.
std::string shown(const QVariant& value) {
  if (!value.isValid()) return "(none)";
  const std::string text = escaped(QByteArray::fromStdString(textOf(value)));
  if (value.typeId() == QMetaType::QString) return text;
  QString kind;
  QDebug(&kind).nospace() << value;
  return text + " " + kind.toStdString();
}

std::string fullKey(const std::string& section, const std::string& key) { return section + "/" + key; }

// Qt's warnings about the stores' broken lines, which are the point here,
// are left out of the test's output while this lives.
class QuietQt {
 public:
  QuietQt() : before_(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {})) {}
  ~QuietQt() { qInstallMessageHandler(before_); }
  QuietQt(const QuietQt&) = delete;
  QuietQt& operator=(const QuietQt&) = delete;

 private:
  QtMessageHandler before_;
};

// One store checked in a folder of its own, the game's settings folder while
// the check runs.
class StoreCheck {
 public:
  StoreCheck() : home_(folder_.path()), storeFile_(folder_.filePath("quillmere.conf")) {}

  // QSettings is given the store with each of `tamed` tamed.
  explicit StoreCheck(const std::vector<hostile::TamedValue>& tamed) : StoreCheck() { tamed_ = tamed; }

  std::vector<Fault> run(const QByteArray& bytes, const Save& first, const Save& second) {
    writeFile(storeFile_, bytes);
    SettingsStore store("quillmere");
    QMap<QString, QVariant> theirs = theirReading();
    expectSameReading(store, theirs, "read");
    if (save(store, first, theirs, "first save")) {
      const int copies = copiesAside();
      save(store, second, theirs, "second save");
      if (copiesAside() != copies) fault("second save copied the file aside", "");
    }
    return faults_;
  }

 private:
  // What a fresh QSettings reads from the store after a full read. Each
  // reading is of a copy under a name of its own: QSettings keeps what it
  // read of a file by the file's name, size and time.
  QMap<QString, QVariant> theirReading() {
    const QString copy = folder_.filePath(QStringLiteral("reading-%1.conf").arg(++readings_));
    writeFile(copy, hostile::tamed(readFile(storeFile_), tamed_));
    QMap<QString, QVariant> reading;
    {
      QSettings settings(copy, QSettings::IniFormat);
      // allKeys() may name a key by another form of it ("a//b", "/a"),
      // or by one value() does not find.
      for (const QString& listed : settings.allKeys()) {
        const QString key = QStringList(listed.split(u'/', Qt::SkipEmptyParts)).join(u'/');
        if (!key.isEmpty() && settings.contains(key)) reading.insert(tamedKey(key), tamedValue(settings.value(key)));
      }
    }
    QFile::remove(copy);
    return reading;
  }

  // (a) every game key reads through the store as QSettings reads it.
  void expectSameReading(SettingsStore& store, const QMap<QString, QVariant>& theirs, const std::string& when) {
    forEachGameKey([&](const std::string& section, const std::string& key) {
      const std::string ours = tamedText(store.read(section, key));
      const QVariant their = theirs.value(QString::fromStdString(fullKey(section, key)));
      if (ours != textOf(their))
        fault(when + ": a game key reads otherwise than through QSettings",
              fullKey(section, key) + " store " + escaped(QByteArray::fromStdString(ours)) + ", QSettings " +
                  shown(their));
    });
  }

  // The game goes on reading through the store that saved.
  void expectSameReading(SettingsStore& store, SettingsStore& fresh, const std::string& when) {
    forEachGameKey([&](const std::string& section, const std::string& key) {
      const std::string ours = store.read(section, key), theirs = fresh.read(section, key);
      if (ours != theirs)
        fault(when + ": the store that saved reads a game key otherwise than a fresh one",
              fullKey(section, key) + " " + escaped(QByteArray::fromStdString(ours)) + ", fresh " +
                  escaped(QByteArray::fromStdString(theirs)));
    });
  }

  // A value's text as QSettings reads it from the tamed store: a hostile
  // value may stand inside the text of another, and a save that writes that
  // text anew may write it otherwise, where the store is no longer tamed.
  std::string tamedText(std::string text) const {
    for (const hostile::TamedValue& value : tamed_) {
      const std::string hostile = value.hostileText.toStdString(), tame = value.tameText.toStdString();
      for (size_t at = 0; (at = text.find(hostile, at)) != std::string::npos; at += tame.size())
        text.replace(at, hostile.size(), tame);
    }
    return text;
  }
  QString tamedText(QString text) const {
    for (const hostile::TamedValue& value : tamed_) text.replace(value.hostileText, value.tameText);
    return text;
  }

  // And a key's, where the file's backslashes read as '/'.
  QString tamedKey(QString key) const {
    const auto keyForm = [](const QByteArray& text) { return QString::fromLatin1(text).replace(u'\\', u'/'); };
    for (const hostile::TamedValue& value : tamed_) key.replace(keyForm(value.hostile), keyForm(value.tame));
    return key;
  }

  QVariant tamedValue(const QVariant& value) const {
    if (value.typeId() == QMetaType::QString) return tamedText(value.toString());
    if (value.typeId() != QMetaType::QStringList) return value;
    QStringList strings = value.toStringList();
    for (QString& each : strings) each = tamedText(each);
    return strings;
  }

  template <typename Visit>
  static void forEachGameKey(const Visit& visit) {
    for (const hostile::GameSection& section : hostile::gameSections())
      for (const std::string& key : section.keys) visit(section.name, key);
  }

  // (b) and (c): one save and what it must leave. `theirs` is QSettings'
  // reading before, and after when the save was done.
  bool save(SettingsStore& store, const Save& save, QMap<QString, QVariant>& theirs, const std::string& which) {
    const QByteArray before = readFile(storeFile_);
    const int copies = copiesAside();
    if (!store.write(save.section, save.settings)) {
      if (readFile(storeFile_) != before) fault(which + ": a failed save changed the file", "");
      if (store.fault() == tk::StoreFault::None) fault(which + ": a failed save tells no cause", "");
      return false;
    }
    const QMap<QString, QVariant> after = theirReading();
    SettingsStore fresh("quillmere");
    expectReadAsWritten(save, fresh, after, which);
    expectOtherKeysKept(save, theirs, after, which);
    if (!fresh.readCleanly()) fault(which + ": the saved file does not read cleanly", "");
    if (copiesAside() > copies && readFile(SettingsStore::copyName(storeFile_, copiesAside())) != before)
      fault(which + ": the copy aside is not the file as it was", "");
    expectSameReading(fresh, after, which + ", then read");
    expectSameReading(store, fresh, which);
    theirs = after;
    return true;
  }

  void expectReadAsWritten(const Save& save, SettingsStore& fresh, const QMap<QString, QVariant>& after,
                           const std::string& which) {
    for (const tk::Setting& setting : save.settings) {
      const std::string key = fullKey(save.section, setting.key);
      const std::string ours = fresh.read(save.section, setting.key);
      if (ours != setting.value)
        fault(which + ": a written key reads otherwise through the store",
              key + " written " + escaped(QByteArray::fromStdString(setting.value)) + ", read " +
                  escaped(QByteArray::fromStdString(ours)));
      const QVariant their = after.value(QString::fromStdString(key));
      if (textOf(their) != setting.value)
        fault(which + ": a written key reads otherwise through QSettings",
              key + " written " + escaped(QByteArray::fromStdString(setting.value)) + ", read " + shown(their));
    }
  }

  // Every key QSettings read before but those written reads the same, and
  // no other comes.
  void expectOtherKeysKept(const Save& save, const QMap<QString, QVariant>& before,
                           const QMap<QString, QVariant>& after, const std::string& which) {
    QSet<QString> written;
    for (const tk::Setting& setting : save.settings)
      written.insert(QString::fromStdString(fullKey(save.section, setting.key)));
    for (auto key = before.cbegin(); key != before.cend(); ++key) {
      if (written.contains(key.key())) continue;
      if (!after.contains(key.key()))
        fault(which + ": a key QSettings read before is gone",
              escaped(key.key().toUtf8()) + " was " + shown(key.value()));
      else if (!same(after.value(key.key()), key.value()))
        fault(which + ": a key QSettings read before reads otherwise",
              escaped(key.key().toUtf8()) + " was " + shown(key.value()) + ", now " + shown(after.value(key.key())));
    }
    for (auto key = after.cbegin(); key != after.cend(); ++key)
      if (!before.contains(key.key()) && !written.contains(key.key()))
        fault(which + ": QSettings reads a key that was not there",
              escaped(key.key().toUtf8()) + " = " + shown(key.value()));
  }

  int copiesAside() const {
    return static_cast<int>(QDir(folder_.path()).entryList({"quillmere.conf.unreadable*"}, QDir::Files).size());
  }

  void fault(const std::string& cause, const std::string& detail) { faults_.push_back({cause, detail}); }

  QTemporaryDir folder_;
  storefiles::ConfigHome home_;
  QString storeFile_;
  int readings_ = 0;
  std::vector<Fault> faults_;
  std::vector<hostile::TamedValue> tamed_;
};

std::vector<Fault> check(const QByteArray& bytes, const Save& first, const Save& second,
                         const std::vector<hostile::TamedValue>& tamed) {
  return StoreCheck(tamed).run(bytes, first, second);
}

// Whether bytes from `at` on cut into a hostile value, which QSettings
// would then be given untamed.
bool cutsHostileValue(const QByteArray& bytes, qsizetype at, qsizetype length,
                      const std::vector<hostile::TamedValue>& tamed) {
  for (const hostile::TamedValue& value : tamed)
    for (qsizetype found = 0; (found = bytes.indexOf(value.hostile, found)) >= 0; ++found)
      if (found < at + length && at < found + value.hostile.size()) return true;
  return false;
}

bool hasCause(const std::vector<Fault>& faults, const std::string& cause) {
  for (const Fault& fault : faults)
    if (fault.cause == cause) return true;
  return false;
}

// The store cut down, a line and then a byte at a time, as long as it still
// fails for `cause`: what is left shows the fault.
QByteArray shrunk(QByteArray bytes, const Save& first, const Save& second, const std::string& cause,
                  const std::vector<hostile::TamedValue>& tamed) {
  QElapsedTimer timer;
  timer.start();
  const auto tryWithout = [&](qsizetype at, qsizetype length) {
    if (cutsHostileValue(bytes, at, length, tamed)) return false;
    QByteArray smaller = bytes;
    smaller.remove(at, length);
    if (timer.elapsed() > kShrinkMs || !hasCause(check(smaller, first, second, tamed), cause)) return false;
    bytes = smaller;
    return true;
  };
  for (bool cut = true; cut;) {
    cut = false;
    for (qsizetype at = 0; at < bytes.size();) {
      qsizetype end = at;
      while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
      if (end < bytes.size()) ++end;
      if (!tryWithout(at, end - at))
        at = end;
      else
        cut = true;
    }
    for (qsizetype at = 0; at < bytes.size();)
      if (!tryWithout(at, 1))
        ++at;
      else
        cut = true;
  }
  return bytes;
}

std::string report(const QByteArray& bytes, const std::vector<Fault>& faults, const Save& first) {
  std::ostringstream out;
  out << "store " << escaped(bytes) << "\n  saved [" << first.section << "]\n";
  for (size_t i = 0; i < faults.size() && i < kFaultsShownPerStore; ++i)
    out << "  " << faults[i].cause << (faults[i].detail.empty() ? "" : ": ") << faults[i].detail << "\n";
  if (faults.size() > kFaultsShownPerStore) out << "  ... " << faults.size() - kFaultsShownPerStore << " more\n";
  return out.str();
}

// The game's save of a slot (or of the autoplay notice) with values not
// stored before: numbers, and a name that needs quotes or escapes now and
// then.
Save gameSave(hostile::StoreGenerator& random, int round) {
  if (random.chance(10)) return {"notice", {{"autoplay", round == 0 ? "-1" : "0"}}};
  const int slot = random.chance(70) ? 1 + static_cast<int>(random.below(2)) : 1 + static_cast<int>(random.below(6));
  Save save{"player" + std::to_string(slot), {}};
  for (const char* key : storefiles::kKeys) {
    std::string value = std::to_string(static_cast<int64_t>(random.below(2'000'000)) - 1000 + round * 7'000'000);
    if (std::string(key) == "currentplayer")
      value = random.pick<std::string>({"Ann", "Bob Smith", " lead", "trail ", "a,b", "x=y", "semi;colon", "quo\"te",
                                        "back\\slash", "@at", "@@two", "Zoë", "東京", "tab\there", "%41", "[player1]",
                                        "line\nbreak", "end\\", ""}) +
              std::to_string(round);
    save.settings.push_back({key, value});
  }
  return save;
}

uint64_t numberFromEnvironment(const char* name, uint64_t otherwise) {
  bool ok = false;
  const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? value : otherwise;
}

// What a run of generated stores found.
class Findings {
 public:
  explicit Findings(uint64_t runSeed) : runSeed_(runSeed) {}

  // The first failing stores are shown whole, the first of them cut down too.
  void add(uint64_t seed, const QByteArray& bytes, const Save& first, const Save& second,
           const std::vector<hostile::TamedValue>& tamed, const std::vector<Fault>& faults) {
    for (const Fault& fault : faults) ++byCause_[fault.cause];
    failing_.push_back(seed - runSeed_);
    if (failing_.size() > kStoresShown) return;
    std::string shown = "ZORRIN_STORE_SEED=" + std::to_string(seed) + "\n" + report(bytes, faults, first);
    if (failing_.size() == 1) {
      const QByteArray cut = shrunk(bytes, first, second, faults.front().cause, tamed);
      shown += "cut down to " + report(cut, check(cut, first, second, tamed), first);
    }
    ADD_FAILURE() << shown;
  }

  void summarize(int stores) const {
    if (failing_.empty()) return;
    std::ostringstream out;
    out << failing_.size() << " of " << stores << " stores failed from ZORRIN_STORE_SEED=" << runSeed_
        << ", the stores at";
    for (size_t i = 0; i < failing_.size() && i < kStoresListed; ++i) out << (i ? ", +" : " +") << failing_[i];
    out << (failing_.size() > kStoresListed ? ", ...\n" : "\n");
    for (const auto& [cause, count] : byCause_) out << "  " << count << " x " << cause << "\n";
    ADD_FAILURE() << out.str();
  }

 private:
  static constexpr size_t kStoresShown = 5;  // printed in full; the rest are counted
  static constexpr size_t kStoresListed = 40;
  uint64_t runSeed_;
  std::vector<uint64_t> failing_;  // by their seeds' distance from the run's
  std::map<std::string, int> byCause_;
};

TEST(StoreProperty, EveryGameKeyReadsAsQSettingsReadsAndEverySaveReadsBackAsWritten) {
  const uint64_t fresh = (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  const uint64_t runSeed = numberFromEnvironment("ZORRIN_STORE_SEED", fresh);
  const auto soakMs = static_cast<qint64>(numberFromEnvironment("ZORRIN_STORE_SECONDS", 0) * 1000);
  const QuietQt quiet;
  Findings findings(runSeed);
  QElapsedTimer timer;
  timer.start();
  int stores = 0;
  for (; soakMs > 0 ? timer.elapsed() < soakMs : stores < kStoresPerRun; ++stores) {
    const uint64_t seed = runSeed + static_cast<uint64_t>(stores);
    hostile::StoreGenerator random(seed);
    const QByteArray bytes = random.store();
    const Save first = gameSave(random, 0), second = gameSave(random, 1);
    const std::vector<Fault> faults = check(bytes, first, second, random.tamedValues());
    if (!faults.empty()) findings.add(seed, bytes, first, second, random.tamedValues(), faults);
  }
  std::cout << stores << " stores from ZORRIN_STORE_SEED=" << runSeed << " in " << timer.elapsed() << " ms\n";
  findings.summarize(stores);
}

// Hand-made stores of the kinds a player's edit has cost a slot with.
struct Row {
  const char* name;
  QByteArray bytes;
  const char* saved;  // the section the game saves
  std::vector<hostile::TamedValue> tamed = {};
};

const QByteArray kSlot1 =
    "[player1]\nsoundonoff=-1\nmachinepay=4\nwinroll=1\nreelspeed=8\namountinvested=500\nwager=500\n"
    "total=500\nbank=500\ngames=12\ncurrentplayer=Ann\n";

const QByteArray kListOf37GB = "@Variant(\\0\\0\\0\\xb]\\0\\0\\0)";

const Row kRows[] = {
    // A section below the slot whose name sorts between the slot's and its keys'.
    {"SlotThenSubsection", kSlot1 + "[player1/A]\nx=1\n", "player1"},
    {"SlotThenSubsectionByBackslash", kSlot1 + "[player1\\A]\nx=1\n", "player1"},
    {"SlotThenSubsectionByEscape", kSlot1 + "[player1%2FA]\nx=1\n", "player1"},
    {"SlotThenHeaderCutByTheFilesEnd", kSlot1 + "[player1\\", "player1"},
    // The slot's keys outside any section.
    {"TopLevelKeys", "player1\\bank=900\nplayer1\\currentplayer=Ann\n", "player1"},
    {"TopLevelKeysUnderGeneral", "[General]\nplayer1\\bank=900\nplayer1\\currentplayer=Ann\n[player2]\nbank=5\n",
     "player1"},
    {"TopLevelKeysBesideTheSlot", "player1\\bank=900\n" + kSlot1, "player1"},
    // A last line that ends in an escaped line break.
    {"EscapedLineBreakAtTheEndLF", "[player1]\ncurrentplayer=Ann\nnote=C:\\dir\\\n", "player1"},
    {"EscapedLineBreakAtTheEndCRLF", "[player1]\r\ncurrentplayer=Ann\r\nnote=C:\\dir\\\r\n", "player1"},
    {"EscapedLineBreakAtTheEndCR", "[player1]\rcurrentplayer=Ann\rnote=C:\\dir\\\r", "player1"},
    {"EscapedLineBreakAtTheEndOfAnotherSection", "[notice]\nautoplay=-1\nnote=C:\\dir\\\r", "player1"},
    {"EscapedLineBreakBeforeANewSlot", kSlot1 + "note=C:\\dir\\\r", "player2"},
    // Values QSettings reads as a rectangle, a size and a point.
    {"GeometryValues", "[player1]\nbank=@Rect(1 2 3 4)\ngames=@Size(1 2)\nwager=@Point(1 2)\n", "player2"},
    // A list of strings whose count a player edited to 0x5D000000: 37 GB.
    {"StreamedListOf37GB",
     kSlot1 + "k=" + kListOf37GB + "\n[player2]\ncurrentplayer=" + kListOf37GB + "\nbank=" + kListOf37GB + "\n",
     "player1", {hostile::tamedValue(kListOf37GB, "@Variant(\\0\\0\\0\\xb\\0\\0\\0\\x1)")}},
};

// The game's save of a section in a row: every key with a new value.
Save rowSave(const std::string& section, int round) {
  Save save{section, {}};
  if (section == "notice") return {section, {{"autoplay", std::to_string(round)}}};
  for (const char* key : storefiles::kKeys)
    save.settings.push_back(
        {key, std::string(key) == "currentplayer" ? "Bea" + std::to_string(round) : std::to_string(700 + round)});
  return save;
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class StoreRow : public ::testing::TestWithParam<Row> {
  QuietQt quiet_;
};

TEST_P(StoreRow, ReadsAsQSettingsReadsAndSavesReadBackAsWritten) {
  const Row& row = GetParam();
  const Save first = rowSave(row.saved, 1), second = rowSave(row.saved, 2);
  const std::vector<Fault> faults = check(row.bytes, first, second, row.tamed);
  EXPECT_TRUE(faults.empty()) << report(row.bytes, faults, first);
}

INSTANTIATE_TEST_SUITE_P(HandMade, StoreRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
