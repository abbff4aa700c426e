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
#include <climits>
#include <cstdlib>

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
const QString kRunning = QStringLiteral(".running");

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

// The path with its folder resolved as the system resolves it; as given
// while that folder cannot be resolved.
QString inRealFolder(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const std::unique_ptr<char, decltype(&std::free)> folder(
      ::realpath(encoded(slash > 0 ? path.left(slash) : QStringLiteral("/")).constData(), nullptr), &std::free);
  if (!folder) return path;
  const QString real = QFile::decodeName(folder.get());
  return (real == u'/' ? QString() : real) + path.mid(slash);
}

// What a link holds, as written; empty for anything but a link.
QString linkTarget(const QString& path) {
  char target[PATH_MAX];
  const ssize_t size = ::readlink(encoded(path).constData(), target, sizeof target);
  return size > 0 && static_cast<size_t>(size) < sizeof target ? QFile::decodeName(QByteArray(target, size))
                                                               : QString();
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
  QString path = QFileInfo(file).absoluteFilePath();
  // A link to a store not made yet leads to where it will be made: each
  // relative target is taken from the link's real folder, as the system
  // follows it.
  for (int link = 0; link < kMostLinks; ++link) {
    path = inRealFolder(path);
    if (QFileInfo::exists(path)) return QFileInfo(path).canonicalFilePath();
    const QString target = linkTarget(path);
    if (target.isEmpty()) break;
    path = QDir::isAbsolutePath(target) ? target : path.left(path.lastIndexOf(u'/') + 1) + target;
  }
  return inRealFolder(path);
}

RunningCopy::Start RunningCopy::start() {
  // The folders are made first, so that the locks are taken where the first
  // save will make the store.
  QDir().mkpath(QFileInfo(storeFile_).absolutePath());
  QDir().mkpath(QFileInfo(realFileOf(storeFile_)).absolutePath());
  realStoreFile_ = realFileOf(storeFile_);
  real_.lockFile = realStoreFile_ + kRunning;
  // The store as given may be a link laid while a copy that started on the
  // file there runs, and now saves through it: its lock is taken too.
  const QString given = inRealFolder(QFileInfo(storeFile_).absoluteFilePath());
  given_.lockFile = given == realStoreFile_ ? QString() : given + kRunning;
  // A folder is locked once: this copy's two locks on it would hold each
  // other up.
  const bool givenFolderApart = QFileInfo(given).path() != QFileInfo(realStoreFile_).path();
  socketName_ = socketNameOf(realStoreFile_);
  const QDeadlineTimer meeting(kMeetWaitMs);
  for (;;) {
    const Claim claimed = claim(real_, true);
    const bool alsoGiven = !isHeld(claimed) && !given_.lockFile.isEmpty();
    const Claim linked = alsoGiven ? claim(given_, givenFolderApart) : Claim::Nothing;
    const Place& holder = isHeld(linked) ? given_ : real_;
    switch (isHeld(linked) ? linked : claimed) {
      case Claim::LockFile:
        publish();
        return Start::Alone;
      case Claim::FolderAlone:
        publish();
        return real_.lockFileNotOpened ? Start::LockFileNotOpened : Start::Alone;
      case Claim::LockFileBlind:  // later starts still meet this copy through its lock file
      case Claim::Nothing:
        publish();
        return Start::Unguarded;
      case Claim::HeldByHolder:
        if (const Answer answer = askHolderToFront(holder); answer != Answer::Nobody) {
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

bool RunningCopy::isHeld(Claim claim) { return claim == Claim::HeldByHolder || claim == Claim::HeldInFolder; }

RunningCopy::Claim RunningCopy::claim(Place& place, bool withFolder) {
  if (withFolder)
    place.folder = ::open(encoded(QFileInfo(place.lockFile).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  openLockFile(place);
  if (place.lock < 0) return claimFolderAlone(place);
  if (::flock(place.lock, LOCK_EX | LOCK_NB) == 0) {
    // A folder this user may write but not read: a copy holding its lock
    // alone cannot be seen from here.
    if (place.folder < 0) return Claim::LockFileBlind;
    // Shared with the copies of the other stores in the folder; refused
    // while a copy that has no lock file holds it.
    const bool heldInFolder = ::flock(place.folder, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    return heldInFolder ? Claim::HeldInFolder : Claim::LockFile;
  }
  if (errno == EWOULDBLOCK) return Claim::HeldByHolder;
  // A file system that keeps no lock on a file: the folder's stands in.
  ::close(place.lock);
  place.lock = -1;
  return claimFolderAlone(place);
}

RunningCopy::Claim RunningCopy::claimFolderAlone(Place& place) {
  if (place.folder < 0) return Claim::Nothing;
  if (::flock(place.folder, LOCK_EX | LOCK_NB) == 0) return Claim::FolderAlone;
  return errno == EWOULDBLOCK ? Claim::HeldInFolder : Claim::Nothing;
}

// Only a file of one name can be the lock: a link in its place is not
// followed, neither a pipe nor a device there is waited on or kept open, and
// a file with other names (a hard link of the store) is never written over.
void RunningCopy::openLockFile(Place& place) {
  const QByteArray name = encoded(place.lockFile);
  place.lock = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  const int error = errno;
  struct stat status {};
  if (place.lock < 0) {
    // A file there that this user may not open, rather than none that
    // could be made.
    place.lockFileNotOpened = (error == EACCES || error == EPERM) && ::lstat(name.constData(), &status) == 0 &&
                              S_ISREG(status.st_mode);
    return;
  }
  place.lockFileNotOpened = false;
  if (::fstat(place.lock, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1) return;
  ::close(place.lock);
  place.lock = -1;
}

void RunningCopy::letGo() {
  for (Place* place : {&real_, &given_}) {
    if (place->lock >= 0) ::close(place->lock);
    if (place->folder >= 0) ::close(place->folder);
    place->lock = place->folder = -1;
  }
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

// Into each lock file this copy holds, for a later start to read, in place
// of what an earlier holder wrote: the address this copy listens at, ended by
// a NUL, which no path holds, so that one read while it is written is not
// taken whole; nothing when it cannot listen. A disk too full for it leaves
// later starts nobody to ask.
void RunningCopy::publish() {
  if (real_.lock < 0 && given_.lock < 0) return;
  const QByteArray address = [&] {
    const QString socketFile = listen();
    return socketFile.isEmpty() ? QByteArray() : encoded(socketFile) + '\0';
  }();
  for (const Place* place : {&real_, &given_}) {
    if (place->lock < 0 || ::ftruncate(place->lock, 0) != 0) continue;
    [[maybe_unused]] const ssize_t written =
        ::pwrite(place->lock, address.constData(), static_cast<size_t>(address.size()), 0);
  }
}

QString RunningCopy::publishedSocket(const Place& place) {
  char text[sizeof(sockaddr_un::sun_path) + 1];
  const ssize_t got = ::pread(place.lock, text, sizeof text, 0);
  if (got <= 0) return {};
  const QByteArray read(text, got);
  const qsizetype end = read.indexOf('\0');
  return end > 0 ? QFile::decodeName(read.left(end)) : QString();
}

// Asks the copy that holds the lock file, at the address it wrote there,
// when nobody but this user can have put a socket at that address.
RunningCopy::Answer RunningCopy::askHolderToFront(const Place& place) {
  const QString socketFile = publishedSocket(place);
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
