#pragma once
// One running copy of the game per settings store, decided by locks that the
// kernel keeps and drops when their copy ends, however it ends.
//
// Everything is keyed on the store's real file, links resolved as the system
// follows them, so starts that reach one store by different paths meet. A
// copy holds an exclusive lock on the lock file beside the store and a shared
// lock on the store's folder; a copy that cannot have the lock file
// (something else in its place, a folder that cannot be written, a full
// disk) holds the folder's lock alone, exclusively. Every start takes one of
// the two, so a later start meets a running copy whichever it holds, and
// stores in one folder do not hold each other up. A start that cannot open
// the folder cannot see its lock, and says that it cannot keep a second copy
// out. A start on a link takes the same locks beside the link too: a copy
// that started on a file there, before the link was laid, saves through it.
//
// The holder of a lock file listens on a local socket in a folder only this
// user could have made, and writes the socket's address into each lock file
// it holds: a later start reads it there and asks that copy to come to the
// front.

#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace tk::qt {

class RunningCopy {
 public:
  explicit RunningCopy(const QString& storeFile);
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  enum class Start {
    Alone,           // this is the running copy now
    HandedOver,      // another copy runs and came to the front
    AlreadyRunning,  // another copy holds a lock, and cannot be asked or did not answer
    // This is the running copy, kept apart by the folder's lock alone: the
    // lock file is there but this user may not open it (lockFile() names
    // it). A later start cannot bring this copy to the front.
    LockFileNotOpened,
    // This copy runs, but cannot keep every second copy out: it holds no
    // lock, or it could not open the store's folder to see the lock that a
    // copy without a lock file holds there.
    Unguarded,
  };
  // Claims the store for this copy, or asks the copy that has it to come to
  // the front. Nothing of Qt but a QCoreApplication is needed.
  Start start();
  // Runs in the running copy each time a later start asks for it.
  void setToFront(std::function<void()> toFront);

  // The store's file with every link resolved as the system follows it; for
  // a file not made yet, its resolved folder and its name.
  static QString realFileOf(const QString& file);
  // Where the lock of the store is kept, once start() has looked.
  const QString& lockFile() const { return real_.lockFile; }
  // The store as given, and the real file its lock was taken for, resolved
  // once by start() (as given until then): the file this copy is to save
  // to, wherever a link on the way is pointed later.
  const QString& storeFile() const { return storeFile_; }
  const QString& realStoreFile() const { return realStoreFile_; }

 private:
  enum class Claim {
    LockFile,       // the lock file, and the folder shared
    LockFileBlind,  // the lock file, with the folder's lock out of sight
    FolderAlone,    // the folder, with no lock file to be had
    Nothing,        // no lock at all can be had
    HeldByHolder,   // the lock file's: its address may be read
    HeldInFolder,   // the folder's, by a copy that has no lock file
  };
  enum class Answer { Nobody, CameToFront, Silent };

  // A lock file and its folder, as this copy holds them.
  struct Place {
    QString lockFile;
    int lock = -1;
    int folder = -1;
    bool lockFileNotOpened = false;
  };

  static bool isHeld(Claim claim);
  static Claim claim(Place& place, bool withFolder);
  static Claim claimFolderAlone(Place& place);
  static void openLockFile(Place& place);
  void letGo();
  QString listen();
  QString listeningSocket();
  void publish();
  static QString publishedSocket(const Place& place);
  static Answer askHolderToFront(const Place& place);

  const QString storeFile_;
  QString realStoreFile_;
  // Beside the store's real file, and beside the store as given when that
  // is a link (with no lock file named otherwise).
  Place real_;
  Place given_;
  QString socketName_;
  // A folder of this copy's own for its socket, removed as it ends.
  QString ownFolder_;
  std::function<void()> toFront_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tk::qt
