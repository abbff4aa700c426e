#pragma once
// One running copy of the game per settings store, with what Qt provides: the
// first start holds a lock file beside the store (QLockFile, which takes a
// lock left by a copy that died for stale) and listens on a local socket; a
// later start finds the lock held, asks the running copy to come to the front
// over that socket, and ends. Keyed on the store's path, so other users and
// other stores are not held up.

#include <QLockFile>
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
    AlreadyRunning,  // another copy runs and did not answer
  };
  // `toFront` runs in the running copy each time a later start asks for it.
  Start start(std::function<void()> toFront);

  static QString lockFileOf(const QString& storeFile);

 private:
  void listen();
  bool askRunningCopyToFront() const;

  QLockFile lock_;
  QString serverName_;
  std::function<void()> toFront_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tk::qt
