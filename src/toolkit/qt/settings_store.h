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
// byte.

#include <QString>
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
  // failure() then tells why.
  bool write(const std::string& section, const std::vector<Setting>& settings);
  // Whether the file, as it is now, reads cleanly.
  bool readCleanly();
  // Why the last write failed, in words for the player; empty after a success.
  const std::string& failure() const { return failure_; }
  QString fileName() const { return fileName_; }

  // Where a store that did not read cleanly is copied to: the file's name
  // followed by ".unreadable", or ".unreadable-2", ... when that name holds
  // a different earlier copy.
  static QString copyName(const QString& storeFile, int number);

  // What tells the file apart from itself at another moment: a changed or
  // replaced file has another.
  struct FileStamp {
    long long inode = 0, size = -1, modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp stampOf(const QString& fileName);

 private:
  void refresh();
  void load();
  bool changes(const IniFile::Values& values) const;
  static IniFile::Values valuesOf(const std::string& section, const std::vector<Setting>& settings);
  bool writeLocked(const IniFile::Values& values);
  bool keepUnreadableCopy() const;
  const char* whyNoFileIsMade() const;
  bool fail(const char* reason);

  QString fileName_;
  IniFile file_;
  FileStamp known_;       // the file as the game last read it
  bool loaded_ = false;   // file_ holds the file as known_
  bool unsure_ = false;   // known_ was taken too soon after a change to tell the next one
  bool readable_ = true;  // the file could be read (or is not there)
  bool isFile_ = true;    // what stands in the file's place is a file (or nothing)
  bool copied_ = false;     // the unclean file as known is copied aside
  bool unwritten_ = false;  // the last write failed
  std::string failure_;
};

}  // namespace tk::qt
