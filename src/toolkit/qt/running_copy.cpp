#include "toolkit/qt/running_copy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace tk::qt {

namespace {

const QByteArray kToFront = "front\n";
const QByteArray kDone = "done\n";
// The running copy may be inside a long step that lets no event run (the
// reels turning at their slowest): the answer may take that long.
constexpr int kAnswerWaitMs = 8000;
// A copy that has just taken the lock listens a moment later.
constexpr int kConnectWaitMs = 2000;
constexpr int kConnectRetryMs = 50;
// A lock file that names no running copy (empty, or unreadable: its writer
// died before it wrote) is taken for stale once this old. A running copy's
// lock is never taken, however old: the copy holds a native lock on the
// file, and QLockFile removes no file so held.
constexpr int kNamelessLockStaleMs = 10000;

}  // namespace

RunningCopy::RunningCopy(const QString& storeFile)
    : lock_(lockFileOf(storeFile)),
      serverName_(QStringLiteral("zorrin-") +
                  QString::fromLatin1(QCryptographicHash::hash(QFileInfo(storeFile).absoluteFilePath().toUtf8(),
                                                               QCryptographicHash::Sha256)
                                          .toHex()
                                          .left(24))) {
  lock_.setStaleLockTime(kNamelessLockStaleMs);
}

RunningCopy::~RunningCopy() = default;

QString RunningCopy::lockFileOf(const QString& storeFile) { return storeFile + QStringLiteral(".running"); }

RunningCopy::Start RunningCopy::start(std::function<void()> toFront) {
  toFront_ = std::move(toFront);
  QDir().mkpath(QFileInfo(lock_.fileName()).path());
  if (lock_.tryLock(0)) {
    listen();
    return Start::Alone;
  }
  // No lock can be made here at all (a folder that cannot be written): the
  // game still runs, and its saves will tell what is wrong.
  if (lock_.error() != QLockFile::LockFailedError) return Start::Alone;
  // Nor is anything but a file a lock (a folder of its name cannot be removed).
  if (!QFileInfo(lock_.fileName()).isFile()) return Start::Alone;
  return askRunningCopyToFront() ? Start::HandedOver : Start::AlreadyRunning;
}

void RunningCopy::listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left by a copy that died: the lock says no copy listens on it.
  QLocalServer::removeServer(serverName_);
  if (!server_->listen(serverName_)) return;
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

bool RunningCopy::askRunningCopyToFront() const {
  QLocalSocket socket;
  QDeadlineTimer connecting(kConnectWaitMs);
  for (;;) {
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(kConnectWaitMs)) break;
    if (connecting.hasExpired()) return false;
    QThread::msleep(kConnectRetryMs);
  }
  socket.write(kToFront);
  QDeadlineTimer answering(kAnswerWaitMs);
  while (!socket.canReadLine()) {
    if (answering.hasExpired() || !socket.waitForReadyRead(static_cast<int>(answering.remainingTime()))) return false;
  }
  return socket.readLine() == kDone;
}

}  // namespace tk::qt
