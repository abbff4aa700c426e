#pragma once
// Settings-store files for the store tests: stores of a given size, and what
// a fresh run of the game would read back from one.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <vector>

#include "toolkit/qt/settings_store.h"

namespace storefiles {

// A slot's ten values in the order they are saved; empty when never saved.
using Slot = std::vector<std::string>;

inline const std::array<const char*, 10> kKeys = {"soundonoff", "machinepay", "winroll", "reelspeed",
                                                  "amountinvested", "wager", "total", "bank",
                                                  "games", "currentplayer"};

inline QByteArray readFile(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Slots 3 to 6 as every store below holds them; a save of another slot must
// leave them so.
inline Slot otherSlot(int n) {
  const std::string v = std::to_string(n * 1000);
  return {"0", "6", "0", "1", v, v, v, v, v, "Player " + std::to_string(n)};
}

constexpr int kFillerKeysPerSection = 100;
const QByteArray kFillerValue(90, 'x');

inline int fillerKeys(int megabytes) { return megabytes * 100 * kFillerKeysPerSection; }

// Slots 3 to 6, then sections of keys no slot uses (as a hand-made or
// long-lived store holds), about `megabytes` MB of them.
inline QByteArray fillerStore(int megabytes) {
  QByteArray text;
  for (int n = 3; n <= 6; ++n) {
    text += "[player" + QByteArray::number(n) + "]\n";
    const Slot slot = otherSlot(n);
    for (size_t k = 0; k < kKeys.size(); ++k) text += QByteArray(kKeys[k]) + "=" + slot[k].c_str() + "\n";
  }
  for (int section = 0; section < fillerKeys(megabytes) / kFillerKeysPerSection; ++section) {
    text += "[filler" + QByteArray::number(section) + "]\n";
    for (int key = 0; key < kFillerKeysPerSection; ++key)
      text += "key" + QByteArray::number(key) + "=" + kFillerValue + "\n";
  }
  return text;
}

// The environment of a driver (or the game) run on the store in `home`.
inline QProcessEnvironment driverEnvironment(const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", home);
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

// An environment variable set to `value` while this lives, then as it was.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, const QString& value)
      : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
    qputenv(name, value.toUtf8());
  }
  ~EnvironmentSetting() { wasSet_ ? qputenv(name_, before_) : qunsetenv(name_); }
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  const char* name_;
  bool wasSet_;
  QByteArray before_;
};

// Points the game's settings store at a folder while it lives, as
// XDG_CONFIG_HOME does for a run of the game.
class ConfigHome : public EnvironmentSetting {
 public:
  explicit ConfigHome(const QString& folder) : EnvironmentSetting("XDG_CONFIG_HOME", folder) {}
};

struct Reading {
  bool clean = false;
  std::array<Slot, 7> profiles;  // by slot number; 0 unused
  int fillerKeys = 0;         // filler keys holding their value
};

// What a fresh run reads from `file`, by the game's own store, and the
// filler keys QSettings reads from it.
inline Reading readBack(const QString& file) {
  Reading reading;
  QTemporaryDir copy;
  QFile::copy(file, copy.filePath("quillmere.conf"));
  {
    const ConfigHome home(copy.path());
    tk::qt::SettingsStore store("quillmere");
    reading.clean = store.readCleanly();
    for (int n = 1; n <= 6; ++n) {
      const std::string section = "player" + std::to_string(n);
      Slot slot;
      for (const char* key : kKeys) slot.push_back(store.read(section, key));
      if (slot != Slot(kKeys.size())) reading.profiles[static_cast<size_t>(n)] = slot;
    }
  }
  QSettings filler(copy.filePath("quillmere.conf"), QSettings::IniFormat);
  for (const QString& key : filler.allKeys())
    if (key.startsWith("filler") && filler.value(key).toByteArray() == kFillerValue) ++reading.fillerKeys;
  return reading;
}

}  // namespace storefiles
