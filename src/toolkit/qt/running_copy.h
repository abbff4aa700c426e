#pragma once
// One running copy of the game per settings store, with what Qt provides.
//
// A copy makes two claims. The first is a lock file in a folder only this
// user can write (the runtime folder, or a private folder of the user's in
// /tmp); its holder alone listens on a local socket beside it, so a later
// start can always ask it to come to the front, and a socket left by a copy
// that died is replaced safely. The second is a lock file beside the store
// (QLockFile, which takes a lock left by a copy that died for stale): it
// holds even between copies that see different runtime folders. A lock that
// cannot be made or taken (a folder in its place, a folder that cannot be
// written, a dead copy's lock that cannot be removed) does not let a second
// copy run: the first claim still stands, and a native lock on the store's
// folder stands in for the second. Both are keyed on the store's path, so
// other users and other stores are not held up.

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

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
    AlreadyRunning,  // another copy runs and did not answer
  };
  // Claims the store for this copy, or asks the copy that has it to come to
  // the front. Nothing of Qt but a QCoreApplication is needed.
  Start start();
  // Runs in the running copy each time a later start asks for it.
  void setToFront(std::function<void()> toFront);

  static QString lockFileOf(const QString& storeFile);
  // Where the copies of this store meet: a socket in a folder that only this
  // user can write; empty when the user has no such folder.
  const QString& socketFile() const { return socketFile_; }

 private:
  enum class Claim {
    Taken,
    Held,         // by a copy that runs (or may run) elsewhere
    Unavailable,  // nobody can have it: no lock can be made or taken there
  };
  enum class Answer { Nobody, CameToFront, Silent };

  std::optional<Start> takeSocketLock();
  Claim claimStore();
  Claim claimStoreFolder();
  void listen();
  Answer askRunningCopyToFront() const;

  const QString socketFile_;
  // Given up last, when nothing of this copy is left for a later start to
  // meet.
  std::unique_ptr<QLockFile> socketLock_;
  QLockFile storeLock_;
  // Open, with a native lock on it, while this copy runs without the store's
  // lock.
  int storeFolder_ = -1;
  std::function<void()> toFront_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tk::qt
