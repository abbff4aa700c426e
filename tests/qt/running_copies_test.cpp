// One running copy of the game per settings store: a second start for the
// same store opens no second machine (each would save over what the other
// saved), and a lock left by a copy that was killed does not hold up the
// next start. The copies are the save driver's "copy" mode, started as the
// game starts; the starts that only ask who runs are made within the test.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QLocalServer>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "qt/store_files.h"
#include "running_copy_start.h"
#include "support/wait_until.h"
#include "toolkit/qt/running_copy.h"

namespace {

using namespace storefiles;

// Long enough for a sanitizer build to start on a loaded machine.
constexpr int kWaitMs = 60000;

class Copy {
 public:
  explicit Copy(const QString& home) {
    process_.setProcessEnvironment(driverEnvironment(home));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(ZORRIN_SAVE_DRIVER, {"copy"});
  }
  ~Copy() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(kWaitMs);
  }

  // Whether the copy printed the line `word` within the wait.
  bool said(const std::string& word) {
    for (;;) {
      while (process_.canReadLine()) {
        const std::string line = process_.readLine().trimmed().toStdString();
        heard_ += line + " ";
        if (line == word) return true;
      }
      if (!process_.waitForReadyRead(kWaitMs)) return false;
    }
  }
  void tell(const char* command) {
    process_.write(QByteArray(command) + "\n");
    process_.waitForBytesWritten(kWaitMs);
  }
  // Whether it ended by itself with exit code 0.
  bool endsCleanly() {
    return process_.waitForFinished(kWaitMs) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
  }
  void kill() {
    process_.kill();
    process_.waitForFinished(kWaitMs);
  }
  // All it printed, once it has ended.
  std::string heard() {
    said("");
    return heard_;
  }

 private:
  QProcess process_;
  std::string heard_;
};

class RunningCopies : public ::testing::Test {
 protected:
  QString storeFile() const { return home_.filePath("quillmere.conf"); }
  QString lockFile() const { return tk::qt::RunningCopy::lockFileOf(storeFile()); }

  QTemporaryDir home_;
};

TEST_F(RunningCopies, ASecondStartHandsOverAndTheFirstCopysMoneyIsKept) {
  Copy first(home_.path());
  ASSERT_TRUE(first.said("ready"));
  for (int coin = 0; coin < 3; ++coin) first.tell("coin");

  Copy second(home_.path());
  EXPECT_TRUE(second.endsCleanly());
  EXPECT_EQ(second.heard(), "refused ") << "no second machine";
  EXPECT_TRUE(first.said("front")) << "the running copy came to the front";

  first.tell("close");
  EXPECT_TRUE(first.endsCleanly());
  const Slot slot = readBack(storeFile()).profiles[1];
  ASSERT_FALSE(slot.empty());
  EXPECT_EQ(slot[4], "75") << "money put in";
  EXPECT_EQ(slot[7], "75") << "credit";
  EXPECT_FALSE(QFile::exists(lockFile())) << "a copy that ends frees its lock";
}

TEST_F(RunningCopies, ALockLeftByAKilledCopyDoesNotHoldUpTheNextStart) {
  Copy killed(home_.path());
  ASSERT_TRUE(killed.said("ready"));
  killed.kill();
  ASSERT_TRUE(QFile::exists(lockFile())) << "the killed copy left its lock";

  Copy next(home_.path());
  EXPECT_TRUE(next.said("ready"));
  next.tell("close");
  EXPECT_TRUE(next.endsCleanly());
}

// What is in the lock's place names no running copy: an empty or garbled
// file (its writer died before it wrote) once it is old, or a folder.
TEST_F(RunningCopies, ALockThatNamesNoCopyDoesNotHoldUpTheStart) {
  const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
  const QByteArray files[] = {"", "\x01\xff garbled\n"};
  for (const QByteArray& bytes : files) {
    writeFile(lockFile(), bytes);
    QFile lock(lockFile());
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    lock.close();
    Copy copy(home_.path());
    EXPECT_TRUE(copy.said("ready")) << bytes.size() << " bytes: " << copy.heard();
    copy.tell("close");
    EXPECT_TRUE(copy.endsCleanly());
  }
  ASSERT_TRUE(QDir().mkpath(lockFile()));
  Copy copy(home_.path());
  EXPECT_TRUE(copy.said("ready")) << "a folder: " << copy.heard();
  copy.tell("close");
  EXPECT_TRUE(copy.endsCleanly());
}

// However old the running copy's lock, a later start does not take it.
TEST_F(RunningCopies, ALongRunningCopysLockIsNeverTakenForStale) {
  Copy first(home_.path());
  ASSERT_TRUE(first.said("ready"));
  QFile lock(lockFile());
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTimeUtc().addDays(-2), QFileDevice::FileModificationTime));
  lock.close();

  Copy second(home_.path());
  EXPECT_TRUE(second.endsCleanly());
  EXPECT_EQ(second.heard(), "refused ");
  first.tell("close");
  EXPECT_TRUE(first.endsCleanly());
}

TEST_F(RunningCopies, CopiesOnTwoStoresRunSideBySide) {
  QTemporaryDir otherHome;
  Copy mine(home_.path()), theirs(otherHome.path());
  EXPECT_TRUE(mine.said("ready"));
  EXPECT_TRUE(theirs.said("ready"));
  for (Copy* copy : {&mine, &theirs}) {
    copy->tell("close");
    EXPECT_TRUE(copy->endsCleanly());
  }
}

// A copy holds the lock but does not answer (it is stuck, or is no game at
// all): the later start tells the player and ends.
TEST_F(RunningCopies, ARunningCopyThatDoesNotAnswerIsToldOf) {
  const storefiles::ConfigHome configHome(home_.path());
  QLockFile holder(lockFile());
  ASSERT_TRUE(holder.tryLock(0));
  QString told;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  EXPECT_FALSE(startAsTheRunningCopy("quillmere"));
  EXPECT_EQ(told, QStringLiteral("The game is already running."));
}

// ------------------------------------------------ starts within one process

}  // namespace

namespace tk::qt {
void PrintTo(RunningCopy::Start start, std::ostream* out) {
  const char* const names[] = {"Alone", "HandedOver", "AlreadyRunning"};
  *out << names[static_cast<int>(start)];
}
}  // namespace tk::qt

namespace {

using namespace storefiles;
using Start = tk::qt::RunningCopy::Start;

// A later start, made on a thread of its own while this one lets the
// running copy answer.
Start startBeside(const QString& storeFile) {
  std::atomic<bool> done = false;
  Start started = Start::Alone;
  std::thread later([&] {
    tk::qt::RunningCopy copy(storeFile);
    started = copy.start();
    done = true;
  });
  waitUntil([&] { return done.load(); }, kWaitMs);
  later.join();
  return started;
}

// A folder that no one may write into, the user running the test included:
// read-only for a user, immutable for root, whom no mode stops.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& path) : path_(QFile::encodeName(path)) {
    made_ = ::geteuid() == 0 ? setImmutable(true) : ::chmod(path_.constData(), 0500) == 0;
  }
  ~UnwritableFolder() {
    if (!made_) return;
    if (::geteuid() == 0)
      setImmutable(false);
    else
      ::chmod(path_.constData(), 0700);
  }
  bool made() const { return made_; }

 private:
  bool setImmutable(bool on) const {
    const int folder = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool set = folder >= 0 && ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = set && ::ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0;
    if (folder >= 0) ::close(folder);
    return set;
  }

  QByteArray path_;
  bool made_ = false;
};

// A lock as QLockFile writes it, naming a process that is not the test.
QByteArray lockNaming(pid_t process) {
  return QByteArray::number(process) + "\nzorrin\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

QByteArray lockOfAnEndedCopy() {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  return lockNaming(ended);
}

// A lock that QLockFile cannot remove: it does so only once it holds the
// lock's ".rmlock", and a folder there keeps the lock in place for any user,
// as an immutable file or a read-only folder would.
bool lockKeptInPlace(const QString& storeFile, const QByteArray& lock) {
  const QString fileName = tk::qt::RunningCopy::lockFileOf(storeFile);
  writeFile(fileName, lock);
  return QDir().mkpath(fileName + ".rmlock");
}

struct LockInTheWay {
  const char* name;
  const char* what;
  // Puts it in the way of the store's lock; false when this user cannot.
  std::function<bool(const QString& storeFile, std::unique_ptr<UnwritableFolder>& unwritable)> make;
};

void PrintTo(const LockInTheWay& lock, std::ostream* out) { *out << lock.what; }

class LockInTheWayOfStarts : public RunningCopies, public ::testing::WithParamInterface<LockInTheWay> {};

// Whatever stands where the lock should be, one copy runs: the first start
// runs at once, and a second hands over to it.
TEST_P(LockInTheWayOfStarts, OneCopyRuns) {
  std::unique_ptr<UnwritableFolder> unwritable;
  if (!GetParam().make(storeFile(), unwritable))
    GTEST_SKIP() << "this user cannot make " << GetParam().what << " (root needs CAP_LINUX_IMMUTABLE and a file "
                 << "system with immutable files)";
  int broughtToFront = 0;
  tk::qt::RunningCopy first(storeFile());
  first.setToFront([&] { ++broughtToFront; });
  ASSERT_EQ(first.start(), Start::Alone) << "nobody else runs";
  EXPECT_EQ(startBeside(storeFile()), Start::HandedOver) << "never two machines";
  EXPECT_EQ(broughtToFront, 1);
}

// Neither can the copies meet (their runtime folder cannot be written, as
// when it is full): the second start is refused, and once the first has
// ended the next runs.
TEST_P(LockInTheWayOfStarts, WithNowhereToMeetOneCopyRuns) {
  QTemporaryDir runtime;
  const storefiles::EnvironmentSetting runtimeFolder("XDG_RUNTIME_DIR", runtime.path());
  const UnwritableFolder nowhereToMeet(runtime.path());
  std::unique_ptr<UnwritableFolder> unwritable;
  if (!nowhereToMeet.made() || !GetParam().make(storeFile(), unwritable))
    GTEST_SKIP() << "this user cannot make a folder it cannot write";
  {
    tk::qt::RunningCopy first(storeFile());
    ASSERT_EQ(first.start(), Start::Alone) << "nobody else runs";
    EXPECT_EQ(startBeside(storeFile()), Start::AlreadyRunning) << "never two machines";
  }
  EXPECT_EQ(startBeside(storeFile()), Start::Alone);
}

INSTANTIATE_TEST_SUITE_P(
    RunningCopies, LockInTheWayOfStarts,
    ::testing::Values(
        LockInTheWay{"Folder", "a folder in the lock's place",
                     [](const QString& store, auto&) {
                       return QDir().mkpath(tk::qt::RunningCopy::lockFileOf(store));
                     }},
        LockInTheWay{"UnwritableFolder", "a store folder that cannot be written",
                     [](const QString& store, auto& unwritable) {
                       unwritable = std::make_unique<UnwritableFolder>(QFileInfo(store).path());
                       return unwritable->made();
                     }},
        LockInTheWay{"EndedCopysLockKeptInPlace", "a lock naming an ended copy, that cannot be removed",
                     [](const QString& store, auto&) { return lockKeptInPlace(store, lockOfAnEndedCopy()); }},
        // As after a restart, when the number of a copy that was running is
        // another program's.
        LockInTheWay{"OtherProgramsLockKeptInPlace", "a lock naming a live process that is no copy, kept in place",
                     [](const QString& store, auto&) { return lockKeptInPlace(store, lockNaming(::getppid())); }},
        // QLockFile reads a lock it cannot make, and reading either of these
        // would never end.
        LockInTheWay{"Pipe", "a named pipe in the lock's place",
                     [](const QString& store, auto&) {
                       return ::mkfifo(QFile::encodeName(tk::qt::RunningCopy::lockFileOf(store)).constData(),
                                       0600) == 0;
                     }},
        LockInTheWay{"LinkToAnEndlessDevice", "a link to /dev/zero in the lock's place",
                     [](const QString& store, auto&) {
                       return QFile::link("/dev/zero", tk::qt::RunningCopy::lockFileOf(store));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy that ends gives its lock up between a start's two looks at it: the
// start never runs without the lock while another holds it.
TEST_F(RunningCopies, AStartBesideALockTakenAndFreedRunsOnlyWithTheLock) {
  std::atomic<bool> going = true, oneRuns = false, twoRan = false;
  std::atomic<int> tries = 0;
  std::thread other([&] {
    QLockFile lock(lockFile());
    for (; going; ++tries) {
      if (!lock.tryLock(0)) continue;
      if (oneRuns) twoRan = true;
      lock.unlock();
    }
  });
  for (int start = 0; start < 200 && !twoRan; ++start) {
    tk::qt::RunningCopy copy(storeFile());
    if (copy.start() != Start::Alone) continue;
    oneRuns = true;
    // Time for the other to try the lock twice while this copy runs.
    for (const int seen = tries; tries < seen + 2;) std::this_thread::yield();
    oneRuns = false;
  }
  going = false;
  other.join();
  EXPECT_FALSE(twoRan);
}

// The name the copies of a store once met at, in /tmp where anyone may
// take it.
QString sharedTmpSocket(const QString& storeFile) {
  const QByteArray hash =
      QCryptographicHash::hash(QFileInfo(storeFile).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256);
  return "/tmp/zorrin-" + QString::fromLatin1(hash.toHex().left(24));
}

// Another program listening where the copies once met hears nothing, and
// starts that see different temporary folders still meet.
TEST_F(RunningCopies, AnotherProgramAtTheOldMeetingPlaceIsNeverAsked) {
  const struct {
    const char* what;
    bool squatted;
    const char* laterTmpDir;
  } cases[] = {{"another program at the old name", true, nullptr}, {"another TMPDIR", false, "elsewhere"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int broughtToFront = 0, squatterAsked = 0;
    tk::qt::RunningCopy first(storeFile());
    first.setToFront([&] { ++broughtToFront; });
    ASSERT_EQ(first.start(), Start::Alone);
    QLocalServer squatter;
    if (c.squatted) {
      QLocalServer::removeServer(sharedTmpSocket(storeFile()));
      ASSERT_TRUE(squatter.listen(sharedTmpSocket(storeFile())));
      QObject::connect(&squatter, &QLocalServer::newConnection, [&] { ++squatterAsked; });
    }
    const QByteArray tmpDir = qgetenv("TMPDIR");
    if (c.laterTmpDir) qputenv("TMPDIR", home_.filePath(c.laterTmpDir).toUtf8());
    const Start later = startBeside(storeFile());
    qputenv("TMPDIR", tmpDir);
    EXPECT_EQ(later, Start::HandedOver);
    EXPECT_EQ(broughtToFront, 1);
    EXPECT_EQ(squatterAsked, 0);
  }
}

// The socket is in a folder that only the user can reach: the session's
// runtime folder when it is one, else a folder of the user's own.
TEST_F(RunningCopies, TheCopiesMeetInAFolderOnlyTheUserCanReach) {
  QTemporaryDir open;
  ASSERT_TRUE(QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777)));
  QTemporaryDir others;
  const bool canGiveAway = ::chown(QFile::encodeName(others.path()).constData(), 65534, 65534) == 0;
  QTemporaryDir runtime;  // made 0700, as a session's runtime folder is
  // No socket's address is longer than 107 bytes.
  const QString deep = runtime.filePath(QString(100, u'd'));
  ASSERT_EQ(::mkdir(QFile::encodeName(deep).constData(), 0700), 0);
  const struct {
    const char* what;
    QString folder;
    bool used;
  } cases[] = {{"the session's runtime folder", runtime.path(), true},
               {"a runtime folder anyone may write", open.path(), false},
               {"another user's runtime folder", canGiveAway ? others.path() : QStringLiteral("/"), false},
               {"no runtime folder", QString(), false},
               {"a runtime folder too deep for a socket", deep, false}};
  const QByteArray ownRuntime = qgetenv("XDG_RUNTIME_DIR");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qputenv("XDG_RUNTIME_DIR", c.folder.toUtf8());
    const QFileInfo socket(tk::qt::RunningCopy(storeFile()).socketFile());
    qputenv("XDG_RUNTIME_DIR", ownRuntime);
    ASSERT_FALSE(socket.filePath().isEmpty());
    EXPECT_EQ(socket.path() == c.folder, c.used) << socket.path().toStdString();
    struct stat folder {};
    ASSERT_EQ(::lstat(QFile::encodeName(socket.path()).constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_uid, ::geteuid());
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
  }
}

}  // namespace
