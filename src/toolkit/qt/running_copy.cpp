#include "toolkit/qt/running_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <optional>

#include "toolkit/qt/file_kind.h"

namespace tk::qt {

namespace {

const QByteArray kToFront = "front\n";
const QByteArray kDone = "done\n";
// The running copy may be inside a long step that lets no event run (the
// reels turning at their slowest): the answer may take that long.
constexpr int kAnswerWaitMs = 8000;
// A copy that has just taken its lock listens a moment later; one that is
// ending gives its lock up a moment after it stopped listening.
constexpr int kMeetWaitMs = 2000;
constexpr int kRetryMs = 20;
// A lock file that names no running copy (empty, or unreadable: its writer
// died before it wrote) is taken for stale once this old. A running copy's
// lock is never taken, however old: the copy holds a native lock on the
// file, and QLockFile removes no file so held.
constexpr int kNamelessLockStaleMs = 10000;
// A lock that vanishes each time it is looked at belongs to copies that end
// as fast as they start; past this many tries it is taken for held.
constexpr int kStoreLockTries = 50;

// A folder nobody but this user can reach: a folder itself (not a link to
// one), owned by the user, with no rights for anyone else.
bool isPrivateFolder(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

QString socketNameOf(const QString& storeFile) {
  const QByteArray storeHash =
      QCryptographicHash::hash(QFileInfo(storeFile).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("/zorrin-") + QString::fromLatin1(storeHash.toHex().left(24));
}

bool fitsASocketAddress(const QString& path) {
  return static_cast<size_t>(QFile::encodeName(path).size()) < sizeof(sockaddr_un::sun_path);
}

// Where the copies of one user meet: the runtime folder of the user's
// session, or else a folder of the user's own in /tmp (not $TMPDIR, which two
// starts may see differently), also when the runtime folder lies too deep for
// a socket's address. A folder there that another user made, or that others
// may use, is refused: nothing meets then.
QString socketFileOf(const QString& storeFile) {
  const QString name = socketNameOf(storeFile);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime) && fitsASocketAddress(runtime + name))
    return runtime + name;
  const QString own = QStringLiteral("/tmp/zorrin-%1").arg(::geteuid());
  ::mkdir(QFile::encodeName(own).constData(), 0700);
  return isPrivateFolder(own) ? own + name : QString();
}

// Whether the process runs another program than the one named, by the
// name anyone may read (cut to the kernel's 15 bytes). A process whose name
// cannot be read is taken to run it.
bool runsAnotherProgram(qint64 pid, const QString& program) {
  QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
  if (!name.open(QIODevice::ReadOnly)) return false;
  const QByteArray running = name.readLine(64).trimmed();
  return !running.isEmpty() && running != QFile::encodeName(program).left(15);
}

// Whether no process holds a native lock on the file, as a running copy's
// QLockFile holds one on its lock. A shared lock is asked for, as a file
// opened only for reading allows everywhere.
bool nobodyHoldsNatively(const QString& fileName) {
  const int file = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (file < 0) return false;
  const bool free = ::flock(file, LOCK_SH | LOCK_NB) == 0;
  ::close(file);
  return free;
}

// Whether the copy that a lock file names has ended: its lock then holds
// nobody, even where it cannot be removed. So has one whose process number
// now belongs to another program that does not hold the lock (after a
// restart); a copy that is ending holds it no more either, but still runs the
// game. A copy on another machine (a shared home) cannot be looked at, so it
// is taken to run.
bool holderIsGone(const QLockFile& lock) {
  qint64 pid = 0;
  QString host, program;
  if (!lock.getLockInfo(&pid, &host, &program)) {
    const QDateTime written = QFileInfo(lock.fileName()).lastModified();
    return written.isValid() && qAbs(written.msecsTo(QDateTime::currentDateTime())) > kNamelessLockStaleMs;
  }
  if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
  return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ||
         (runsAnotherProgram(pid, program) && nobodyHoldsNatively(lock.fileName()));
}

}  // namespace

RunningCopy::RunningCopy(const QString& storeFile)
    : socketFile_(socketFileOf(storeFile)), storeLock_(lockFileOf(storeFile)) {
  if (!socketFile_.isEmpty()) {
    socketLock_ = std::make_unique<QLockFile>(socketFile_ + QStringLiteral(".lock"));
    socketLock_->setStaleLockTime(kNamelessLockStaleMs);
  }
  storeLock_.setStaleLockTime(kNamelessLockStaleMs);
}

RunningCopy::~RunningCopy() {
  // A later start that finds the socket's lock free finds everything free.
  server_.reset();
  storeLock_.unlock();
  if (storeFolder_ >= 0) ::close(storeFolder_);
}

QString RunningCopy::lockFileOf(const QString& storeFile) { return storeFile + QStringLiteral(".running"); }

void RunningCopy::setToFront(std::function<void()> toFront) { toFront_ = std::move(toFront); }

RunningCopy::Start RunningCopy::start() {
  if (const std::optional<Start> met = takeSocketLock()) return *met;
  // Held by a copy out of reach: one whose session has another runtime
  // folder, or on another machine.
  if (claimStore() == Claim::Held) return Start::AlreadyRunning;
  if (socketLock_ && socketLock_->isLocked()) listen();
  return Start::Alone;
}

// Takes the lock that lets this copy listen, or meets the copy that holds
// it; nothing when this start goes on (with the lock, or with none to take).
std::optional<RunningCopy::Start> RunningCopy::takeSocketLock() {
  if (!socketLock_ || isOtherThanAFile(socketLock_->fileName())) return std::nullopt;
  const QDeadlineTimer waiting(kMeetWaitMs);
  while (!socketLock_->tryLock(0)) {
    if (socketLock_->error() != QLockFile::LockFailedError) return std::nullopt;
    switch (askRunningCopyToFront()) {
      case Answer::CameToFront:
        return Start::HandedOver;
      case Answer::Silent:
        return Start::AlreadyRunning;
      case Answer::Nobody:
        break;
    }
    if (waiting.hasExpired()) {
      if (holderIsGone(*socketLock_)) return std::nullopt;
      return Start::AlreadyRunning;
    }
    QThread::msleep(kRetryMs);
  }
  return std::nullopt;
}

RunningCopy::Claim RunningCopy::claimStore() {
  const QString fileName = storeLock_.fileName();
  QDir().mkpath(QFileInfo(fileName).path());
  for (int attempt = 0; attempt < kStoreLockTries; ++attempt) {
    // Looked at before QLockFile reads it: only a file can be a lock, and a
    // pipe or a device there would hold the start.
    if (isOtherThanAFile(fileName)) return claimStoreFolder();
    if (storeLock_.tryLock(0)) return Claim::Taken;
    // No lock can be made here at all (a folder that cannot be written).
    if (storeLock_.error() != QLockFile::LockFailedError) return claimStoreFolder();
    // One look at what is there: gone since the lock was tried, its copy has
    // just ended.
    struct stat lock {};
    if (::lstat(QFile::encodeName(fileName).constData(), &lock) != 0) continue;
    if (!S_ISREG(lock.st_mode) || holderIsGone(storeLock_)) return claimStoreFolder();
    return Claim::Held;
  }
  return Claim::Held;
}

// In place of a lock file that cannot be had, a native lock on the store's
// folder, which needs nothing written: copies that cannot meet on a socket
// still find each other there.
RunningCopy::Claim RunningCopy::claimStoreFolder() {
  const QByteArray folder = QFile::encodeName(QFileInfo(storeLock_.fileName()).path());
  storeFolder_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (storeFolder_ < 0) return Claim::Unavailable;
  if (::flock(storeFolder_, LOCK_EX | LOCK_NB) == 0) return Claim::Taken;
  const Claim claim = errno == EWOULDBLOCK ? Claim::Held : Claim::Unavailable;
  ::close(storeFolder_);
  storeFolder_ = -1;
  return claim;
}

void RunningCopy::listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a copy that died: the lock says no copy listens on it.
  QLocalServer::removeServer(socketFile_);
  if (!server_->listen(socketFile_)) return;
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) return;
        if (socket->readLine() == kToFront && toFront_) toFront_();
        socket->write(kDone);
        socket->disconnectFromServer();
      });
    }
  });
}

RunningCopy::Answer RunningCopy::askRunningCopyToFront() const {
  QLocalSocket socket;
  socket.connectToServer(socketFile_);
  if (!socket.waitForConnected(kMeetWaitMs)) return Answer::Nobody;
  socket.write(kToFront);
  const QDeadlineTimer answering(kAnswerWaitMs);
  while (!socket.canReadLine()) {
    // Let go without a word: the copy ended while it was asked.
    if (socket.state() != QLocalSocket::ConnectedState) return Answer::Nobody;
    if (answering.hasExpired()) return Answer::Silent;
    socket.waitForReadyRead(static_cast<int>(answering.remainingTime()));
  }
  return socket.readLine() == kDone ? Answer::CameToFront : Answer::Silent;
}

}  // namespace tk::qt
