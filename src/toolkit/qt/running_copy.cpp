#include "toolkit/qt/running_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>

namespace tk::qt {

namespace {

const QByteArray kToFront = "front\n";
const QByteArray kDone = "done\n";
// The running copy may be inside a long step that lets no event run (the
// reels turning at their slowest): the answer may take that long.
constexpr int kAnswerWaitMs = 8000;
// A copy that has just taken its lock tells its address a moment later; one
// that is ending gives its locks up a moment after it stopped listening.
constexpr int kMeetWaitMs = 1000;
constexpr int kRetryMs = 20;
// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool fitsASocketAddress(const QString& path) {
  return static_cast<size_t>(encoded(path).size()) < sizeof(sockaddr_un::sun_path);
}

// A folder nobody but this user can reach: a folder itself (not a link to
// one), owned by the user, with no rights for anyone else.
bool isPrivateFolder(const QString& path) {
  struct stat status {};
  return ::lstat(encoded(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// A socket of this user's in a folder only this user can reach: nobody else
// can have put it there.
bool isOwnSocket(const QString& path) {
  struct stat status {};
  return QDir::isAbsolutePath(path) && fitsASocketAddress(path) && isPrivateFolder(QFileInfo(path).path()) &&
         ::lstat(encoded(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == ::geteuid();
}

QString socketNameOf(const QString& realStore) {
  const QByteArray hash = QCryptographicHash::hash(realStore.toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("/zorrin-") + QString::fromLatin1(hash.toHex().left(24));
}

// The socket's name in a folder of the copy's own.
const QString kOwnSocket = QStringLiteral("/socket");

// A fresh folder, made by mkdtemp under a new name that nobody can have
// taken first: in $TMPDIR, or in /tmp when that is unset, missing or too deep
// for a socket's address.
QString freshFolder() {
  for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
    QByteArray folder = encoded(base + QStringLiteral("/zorrin-XXXXXX"));
    if (base.isEmpty() || !fitsASocketAddress(QFile::decodeName(folder) + kOwnSocket)) continue;
    if (::mkdtemp(folder.data())) return QFile::decodeName(folder);
  }
  return {};
}

}  // namespace

RunningCopy::RunningCopy(const QString& storeFile) : storeFile_(storeFile), realStoreFile_(storeFile) {}

RunningCopy::~RunningCopy() {
  // Nothing of this copy is left for a later start to meet once its locks
  // are free.
  server_.reset();
  if (!ownFolder_.isEmpty()) ::rmdir(encoded(ownFolder_).constData());
  letGo();
}

void RunningCopy::setToFront(std::function<void()> toFront) { toFront_ = std::move(toFront); }

QString RunningCopy::realFileOf(const QString& file) {
  QFileInfo info(file);
  // A link to a store not made yet leads to where it will be made.
  for (int link = 0; link < kMostLinks && !info.exists() && info.isSymLink(); ++link)
    info.setFile(info.symLinkTarget());
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
}

RunningCopy::Start RunningCopy::start() {
  QDir().mkpath(QFileInfo(storeFile_).absolutePath());
  realStoreFile_ = realFileOf(storeFile_);
  lockFile_ = realStoreFile_ + QStringLiteral(".running");
  socketName_ = socketNameOf(realStoreFile_);
  const QDeadlineTimer meeting(kMeetWaitMs);
  for (;;) {
    switch (claim()) {
      case Claim::LockFile:
        publish(listen());
        return Start::Alone;
      case Claim::LockFileBlind:
        // Later starts still meet this copy through its lock file.
        publish(listen());
        return Start::Unguarded;
      case Claim::FolderAlone:
        return lockFileNotOpened_ ? Start::LockFileNotOpened : Start::Alone;
      case Claim::Nothing:
        return Start::Unguarded;
      case Claim::HeldByHolder:
        if (const Answer answer = askHolderToFront(); answer != Answer::Nobody) {
          letGo();
          return answer == Answer::CameToFront ? Start::HandedOver : Start::AlreadyRunning;
        }
        break;
      case Claim::HeldInFolder:
        break;
    }
    letGo();
    // Its holder may be starting, before it told its address, or ending.
    if (meeting.hasExpired()) return Start::AlreadyRunning;
    QThread::msleep(kRetryMs);
  }
}

RunningCopy::Claim RunningCopy::claim() {
  folder_ = ::open(encoded(QFileInfo(lockFile_).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  openLockFile();
  if (lock_ < 0) return claimFolderAlone();
  if (::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
    // A folder this user may write but not read: a copy holding its lock
    // alone cannot be seen from here.
    if (folder_ < 0) return Claim::LockFileBlind;
    // Shared with the copies of the other stores in the folder; refused
    // while a copy that has no lock file holds it.
    const bool heldInFolder = ::flock(folder_, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    return heldInFolder ? Claim::HeldInFolder : Claim::LockFile;
  }
  if (errno == EWOULDBLOCK) return Claim::HeldByHolder;
  // A file system that keeps no lock on a file: the folder's stands in.
  ::close(lock_);
  lock_ = -1;
  return claimFolderAlone();
}

RunningCopy::Claim RunningCopy::claimFolderAlone() {
  if (folder_ < 0) return Claim::Nothing;
  if (::flock(folder_, LOCK_EX | LOCK_NB) == 0) return Claim::FolderAlone;
  return errno == EWOULDBLOCK ? Claim::HeldInFolder : Claim::Nothing;
}

// Only a file of one name can be the lock: a link in its place is not
// followed, neither a pipe nor a device there is waited on or kept open, and
// a file with other names (a hard link of the store) is never written over.
void RunningCopy::openLockFile() {
  const QByteArray name = encoded(lockFile_);
  lock_ = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  const int error = errno;
  struct stat status {};
  if (lock_ < 0) {
    // A file there that this user may not open, rather than none that
    // could be made.
    lockFileNotOpened_ = (error == EACCES || error == EPERM) && ::lstat(name.constData(), &status) == 0 &&
                         S_ISREG(status.st_mode);
    return;
  }
  lockFileNotOpened_ = false;
  if (::fstat(lock_, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1) return;
  ::close(lock_);
  lock_ = -1;
}

void RunningCopy::letGo() {
  if (lock_ >= 0) ::close(lock_);
  if (folder_ >= 0) ::close(folder_);
  lock_ = folder_ = -1;
}

// The socket this copy listens on; empty when it cannot listen.
QString RunningCopy::listen() {
  const QString socketFile = listeningSocket();
  if (socketFile.isEmpty()) return {};
  server_ = std::make_unique<QLocalServer>();
  // Left by a copy of this store that was killed: none listens there now
  // that this one holds the lock.
  QLocalServer::removeServer(socketFile);
  if (!server_->listen(socketFile)) {
    server_.reset();
    return {};
  }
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
  return socketFile;
}

// In the runtime folder of the user's session, under the store's name, when
// only the user can reach that folder and it is not too deep for a socket's
// address; else in a folder made for this copy alone.
QString RunningCopy::listeningSocket() {
  const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
  const QString inRuntime = runtime + socketName_;
  if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime) && fitsASocketAddress(inRuntime)) return inRuntime;
  ownFolder_ = freshFolder();
  return ownFolder_.isEmpty() ? QString() : ownFolder_ + kOwnSocket;
}

// Into the lock file this copy holds, for a later start to read, in place of
// what an earlier holder wrote: ended by a NUL, which no path holds, so that
// one read while it is written is not taken whole; nothing when this copy
// does not listen. A disk too full for it leaves later starts nobody to ask.
void RunningCopy::publish(const QString& socketFile) const {
  if (::ftruncate(lock_, 0) != 0 || socketFile.isEmpty()) return;
  const QByteArray address = encoded(socketFile) + '\0';
  [[maybe_unused]] const ssize_t written = ::pwrite(lock_, address.constData(), static_cast<size_t>(address.size()), 0);
}

QString RunningCopy::publishedSocket() const {
  char text[sizeof(sockaddr_un::sun_path) + 1];
  const ssize_t got = ::pread(lock_, text, sizeof text, 0);
  if (got <= 0) return {};
  const QByteArray read(text, got);
  const qsizetype end = read.indexOf('\0');
  return end > 0 ? QFile::decodeName(read.left(end)) : QString();
}

// Asks the copy that holds the lock file, at the address it wrote there,
// when nobody but this user can have put a socket at that address.
RunningCopy::Answer RunningCopy::askHolderToFront() const {
  const QString socketFile = publishedSocket();
  if (!isOwnSocket(socketFile)) return Answer::Nobody;
  QLocalSocket socket;
  socket.connectToServer(socketFile);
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
