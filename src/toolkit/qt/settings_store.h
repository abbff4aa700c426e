#pragma once
// One application's per-user settings store: an INI file in the user's
// configuration folder, in the format QSettings reads and writes (the same
// file it would use for the application). A save of several keys reaches the
// file in one atomic replace of it, under the lock file QSettings takes, so
// a save by another program that uses QSettings never interleaves with ours.
// The file is looked at again before every read and write: when another
// program has changed or replaced it since the game last read it, it is
// read afresh. A file that does not read cleanly would lose what could not
// be read at the next save, so it is first copied beside itself, byte for
// byte. A file larger than kLargestStore is none the game wrote: it is
// neither read nor written over.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/host.h"
#include "toolkit/qt/ini_file.h"

namespace tk::qt {

class SettingsStore {
 public:
  // Reads nothing yet: the file is read when it is first needed.
  explicit SettingsStore(const std::string& app);
  // The store in the file `fileName`, as given. (A view, so that a name in
  // quotes still means an application.)
  explicit SettingsStore(QStringView fileName);

  // The store's file for an application: where QSettings keeps the
  // user-scope settings of the organisation `app` in native format.
  static QString fileNameFor(const std::string& app);

  std::string read(const std::string& section, const std::string& key);
  // False when the file was not replaced (nothing of it was written);
  // fault() then tells why.
  bool write(const std::string& section, const std::vector<Setting>& settings);
  // Whether the file, as it is now, reads cleanly.
  bool readCleanly();
  // Why the last write failed; None after a success.
  StoreFault fault() const { return fault_; }
  QString fileName() const { return fileName_; }

  // Where a store that did not read cleanly is copied to: the file's name
  // followed by ".unreadable", or ".unreadable-2", ... when that name holds
  // a different earlier copy.
  static QString copyName(const QString& storeFile, int number);

  // What tells the file apart from itself at another moment: a changed or
  // replaced file has another.
  struct FileStamp {
    long long inode = 0, size = -1, modifiedNs = 0, changedNs = 0;
    // Why the file could not be looked at; 0 when it could, or is not there.
    int unseen = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp stampOf(const QString& fileName);

  // The whole of an open file, or nothing when it holds more than `most`
  // bytes, however large it says it is or grows while it is read.
  static std::optional<QByteArray> readAtMost(QFile& file, qint64 most);

  // For tests: a fault of the writer, put into every new file before it is
  // proven (`fresh` for the store laid out afresh); none by default.
  using WriterFault = QByteArray (*)(const QByteArray& bytes, bool fresh);
  static void setWriterFault(WriterFault fault);

 private:
  void refresh();
  void load();
  bool changes(const IniFile::Values& values) const;
  static IniFile::Values valuesOf(const std::string& section, const std::vector<Setting>& settings);
  bool writeLocked(const IniFile::Values& values);
  bool provenBytes(const IniFile::Values& values, QByteArray& bytes, bool fresh = false) const;
  bool keepUnreadableCopy() const;
  StoreFault whyNoFileIsMade() const;
  bool fail(StoreFault fault);

  QString fileName_;
  IniFile file_;
  FileStamp known_;       // the file as the game last read it
  bool loaded_ = false;   // file_ holds the file as known_
  bool unsure_ = false;   // known_ was taken too soon after a change to tell the next one
  // Why the file as known could not be read; None when it was (or is not there).
  StoreFault unread_ = StoreFault::None;
  bool copied_ = false;     // the unclean file as known is copied aside
  bool unwritten_ = false;  // the last write failed
  StoreFault fault_ = StoreFault::None;
};

}  // namespace tk::qt
