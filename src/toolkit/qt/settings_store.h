#pragma once
// One application's per-user settings store: QSettings in native format. A
// save of several keys reaches the file in one atomic replace of it. The file
// is looked at again before every read and write: when another program has
// changed it since the game last read or wrote it, it is read afresh and
// checked again. A file that does not read cleanly (another text encoding,
// bytes that are no UTF-8, lines QSettings cannot parse) would be rewritten
// with only what could be read, so it is first copied beside itself, byte
// for byte.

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
  // False when the file could not be replaced (nothing of it was written);
  // failure() then tells why.
  bool write(const std::string& section, const std::vector<Setting>& settings);
  // Whether the file, as it is now, reads cleanly.
  bool readCleanly();
  // Why the last write failed, in words for the player; empty after a success.
  const std::string& failure() const { return failure_; }
  QString fileName() const { return settings_->fileName(); }
  // The file of an application's store, known without opening it.
  static QString fileNameFor(const std::string& app);

  // Where a store that did not read cleanly is copied to: the file's name
  // followed by ".unreadable", or ".unreadable-2", ... when that name holds
  // a different earlier copy.
  static QString copyName(const QString& storeFile, int number);
  // Whether a file reads cleanly: UTF-8 without NULs, and every line a
  // section's name, a comment or a key with its value. Read in pieces, so a
  // large file is never held twice.
  static bool readsCleanly(const QString& fileName);

  // What tells the file apart from itself at another moment: a changed or
  // replaced file has another.
  struct FileStamp {
    long long inode = 0, size = -1, modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp stampOf(const QString& fileName);

 private:
  void refresh();
  bool changes(const std::string& section, const std::vector<Setting>& settings);
  bool keepUnreadableCopy();
  bool lockFree() const;
  bool fail(const char* reason);

  QString app_;
  std::unique_ptr<QSettings> settings_;
  FileStamp known_;  // the file as the game last read or wrote it
  bool reread_ = false;  // a failed write leaves the file to be read again
  bool clean_ = true;
  bool copied_ = false;     // the unclean file as known is copied aside
  bool unwritten_ = false;  // the last write failed
  std::string failure_;
};

}  // namespace tk::qt
