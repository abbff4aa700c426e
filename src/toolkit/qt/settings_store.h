#pragma once
// One application's per-user settings store: QSettings in native format, kept
// open for the whole run so the file is read once. A save of several keys
// reaches the file in one atomic replace of it. A file that did not read
// cleanly (another text encoding, bytes that are no UTF-8, lines QSettings
// cannot parse) would be rewritten with only what could be read, so it is
// first copied beside itself, byte for byte.

#include <QSettings>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/host.h"

namespace tk::qt {

class SettingsStore {
 public:
  explicit SettingsStore(const std::string& app);

  std::string read(const std::string& section, const std::string& key);
  // False when the file could not be replaced (nothing of it was written).
  bool write(const std::string& section, const std::vector<Setting>& settings);
  // Whether the file read cleanly when the store was opened.
  bool readCleanly() const { return readCleanly_; }

  // Where a store that did not read cleanly is copied to: the file's name
  // followed by ".unreadable", or ".unreadable-2", ... when that name holds
  // a different earlier copy.
  static QString copyName(const QString& storeFile, int number);

 private:
  bool changes(const std::string& section, const std::vector<Setting>& settings);
  bool keepUnreadableCopy();
  bool lockFree() const;

  QString app_;
  std::unique_ptr<QSettings> settings_;
  bool readCleanly_ = true;
  bool copied_ = false;
  bool unwritten_ = false;  // the last write failed
};

}  // namespace tk::qt
