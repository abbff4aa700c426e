// One running copy of the game per settings store. Whatever stands where the
// lock goes, whichever runtime folder each start sees and whichever path
// leads to the store, a second start opens no second machine, and brings the
// first copy to the front wherever that copy listens; once that copy has been
// killed, the next start runs. The copies are child processes that start as
// the game does: the start driver, or the save driver's "copy" mode for the
// whole game. When the tests run as root, the start driver plays a player
// whom modes stop, in folders made for it inside the test's own, which is
// made where that player can reach it.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qt/store_files.h"
#include "toolkit/qt/running_copy.h"

namespace {

using namespace storefiles;

// Long enough for a sanitizer build to start on a loaded machine.
constexpr int kWaitMs = 60000;

const bool kAsRoot = ::geteuid() == 0;
const uid_t kPlayer = kAsRoot ? 65534 : ::geteuid();
const gid_t kPlayersGroup = kAsRoot ? 65534 : ::getegid();

const std::string kAlreadyRunning = "told: The game is already running. / refused";

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool fitsASocketAddress(const QString& path) {
  return static_cast<size_t>(encoded(path).size()) < sizeof(sockaddr_un::sun_path);
}

// Whether a copy's own folder in TMPDIR `tmp` leaves room for its socket's
// address: else it listens in /tmp, outside the test's folder.
bool roomForASocketIn(const QString& tmp) { return fitsASocketAddress(tmp + "/zorrin-XXXXXX/socket"); }

constexpr const char* kNoRoom = "the test's folder lies too deep for a socket's address: run with a shorter TMPDIR";

// Whether the player may pass through every folder on the way to `path`.
bool playerPassesThrough(const QString& path) {
  for (QFileInfo at(path);; at.setFile(at.path())) {
    struct stat status {};
    if (::stat(encoded(at.filePath()).constData(), &status) != 0) return false;
    const mode_t pass = status.st_uid == kPlayer ? S_IXUSR : status.st_gid == kPlayersGroup ? S_IXGRP : S_IXOTH;
    if ((status.st_mode & pass) == 0) return false;
    if (at.isRoot()) return true;
  }
}

// Where a test makes its folder: in TMPDIR, unless the player cannot pass
// through it (a run as root may have a TMPDIR only root can enter), then in
// /tmp, which anyone can.
QString placeThePlayerReaches() {
  const QString tmp = QFileInfo(QDir::tempPath()).canonicalFilePath();
  return playerPassesThrough(tmp) ? tmp : QStringLiteral("/tmp");
}

class Copy {
 public:
  Copy(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
  }
  ~Copy() { kill(); }

  // The next line it printed; empty once it has ended without another.
  std::string nextLine() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(kWaitMs)) return {};
    lines_.push_back(process_.readLine().trimmed().toStdString());
    return lines_.back();
  }
  // Whether it printed the line `word` within the wait.
  bool said(const std::string& word) {
    for (std::string line; !(line = nextLine()).empty();)
      if (line == word) return true;
    return false;
  }
  // What the start driver's start told the player, then whether it runs:
  // its lines up to "runs" or "refused", joined by " / ".
  std::string started() {
    std::string lines;
    for (std::string line; !(line = nextLine()).empty();) {
      lines += lines.empty() ? line : " / " + line;
      if (line == "runs" || line == "refused") break;
    }
    return lines;
  }
  // How many times it printed the line in all, once it has ended.
  long timesSaid(const std::string& line) {
    while (!nextLine().empty()) {
    }
    return std::count(lines_.begin(), lines_.end(), line);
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
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(kWaitMs);
  }

 private:
  QProcess process_;
  std::vector<std::string> lines_;
};

bool runs(const std::string& started) { return started.ends_with("runs"); }

// A tiny disk mounted at a folder in a mount namespace of its own, which a
// child process keeps: the machine's mount table never has it, and it goes
// with the last process in that namespace. The test reaches it through the
// keeper's root; the copies join the keeper's namespace.
class PrivateDisk {
 public:
  PrivateDisk(const QString& at, const char* options) {
    const QByteArray folder = encoded(at);
    int ready[2], hold[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    if (::pipe2(hold, O_CLOEXEC) == 0) {
      keeper_ = ::fork();
      if (keeper_ == 0) keep(folder.constData(), options, ready, hold);
      ::close(hold[0]);
      hold_ = hold[1];
    }
    ::close(ready[1]);
    char mounted = 0;
    mounted_ = keeper_ > 0 && ::read(ready[0], &mounted, 1) == 1 && mounted == 1;
    ::close(ready[0]);
  }
  ~PrivateDisk() {
    if (hold_ >= 0) ::close(hold_);
    if (keeper_ > 0) ::waitpid(keeper_, nullptr, 0);
  }
  bool mounted() const { return mounted_; }
  // How this process reaches `path` as the copies see it.
  QString reached(const QString& path) const { return QStringLiteral("/proc/%1/root%2").arg(keeper_).arg(path); }
  QString mountNamespace() const { return QStringLiteral("/proc/%1/ns/mnt").arg(keeper_); }

 private:
  // Mounts the disk, says whether it could and keeps it until the test lets
  // go (or ends), with nothing but system calls, as a child forked from a
  // process with threads may.
  [[noreturn]] static void keep(const char* at, const char* options, const int ready[2], const int hold[2]) {
    ::close(ready[0]);
    ::close(hold[1]);
    const char mounted = ::unshare(CLONE_NEWNS) == 0 &&
                         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         ::mount("zorrin-disk", at, "tmpfs", 0, options) == 0;
    [[maybe_unused]] const ssize_t told = ::write(ready[1], &mounted, 1);
    char end = 0;
    [[maybe_unused]] const ssize_t heard = ::read(hold[0], &end, 1);
    ::_exit(0);
  }

  pid_t keeper_ = -1;
  int hold_ = -1;
  bool mounted_ = false;
};

// The player's folders, in the test's folder or on a disk of their own:
//   home      HOME
//   config    the store's folder (XDG_CONFIG_HOME)
//   linked    another XDG_CONFIG_HOME, whose store is a link to the first
//   run1/2    two runtime folders
//   tmp       TMPDIR
class RunningCopies : public ::testing::Test {
 protected:
  RunningCopies() : place_(QFileInfo(top_.path()).canonicalFilePath() + QStringLiteral("/player")) {
    // The player may pass through the test's folder to its own.
    ::chmod(encoded(top_.path()).constData(), 0711);
    ::mkdir(encoded(place_).constData(), 0711);
  }
  ~RunningCopies() override {
    // A store's folder left without rights for its owner would stay behind.
    ::chmod(encoded(reached(folder("config"))).constData(), 0700);
  }

  void SetUp() override {
    if (!roomForASocketIn(folder("tmp"))) GTEST_SKIP() << kNoRoom;
  }

  // Puts the player's folders on a disk of their own; false when this user
  // cannot mount one.
  bool onADiskOfTheirOwn(const char* options) {
    disk_ = std::make_unique<PrivateDisk>(place_, options);
    return disk_->mounted();
  }
  void layOut() {
    for (const char* name : {"home", "config", "linked", "run1", "run2", "tmp"}) makeFolder(folder(name));
    ASSERT_NO_FATAL_FAILURE(writeFile(reached(store()), "[player1]\n"));
    ASSERT_EQ(::chown(encoded(reached(store())).constData(), kPlayer, kPlayersGroup), 0);
    ASSERT_TRUE(QFile::link(store(), reached(folder("linked") + "/quillmere.conf")));
  }

  QString folder(const QString& name) const { return place_ + u'/' + name; }
  QString store() const { return folder("config/quillmere.conf"); }
  QString lockFile() const { return store() + ".running"; }
  // How the test reaches a path of the player's.
  QString reached(const QString& path) const { return disk_ ? disk_->reached(path) : path; }

  // A folder of the player's own, with no rights for anyone else.
  void makeFolder(const QString& path) const {
    const QByteArray name = encoded(reached(path));
    ASSERT_EQ(::mkdir(name.constData(), 0700), 0) << path.toStdString();
    ASSERT_EQ(::chown(name.constData(), kPlayer, kPlayersGroup), 0);
  }

  // A start of the game by the player, on the store in `configHome`, in a
  // session whose runtime folder is `runtime` (none when empty), with TMPDIR
  // `tmp` (the player's "tmp" folder when empty).
  std::unique_ptr<Copy> startIn(const QString& configHome, const QString& runtime, const QString& tmp = {}) const {
    QProcessEnvironment environment = driverEnvironment(configHome);
    environment.insert("HOME", folder("home"));
    environment.insert("TMPDIR", tmp.isEmpty() ? folder("tmp") : tmp);
    if (runtime.isEmpty())
      environment.remove("XDG_RUNTIME_DIR");
    else
      environment.insert("XDG_RUNTIME_DIR", runtime);
    if (kAsRoot) environment.insert("ZORRIN_DRIVER_USER", QString::number(kPlayer));
    if (disk_) environment.insert("ZORRIN_DRIVER_MOUNTS", disk_->mountNamespace());
    return std::make_unique<Copy>(ZORRIN_START_DRIVER, QStringList(), environment);
  }

  QTemporaryDir top_{placeThePlayerReaches() + QStringLiteral("/running-copies-XXXXXX")};
  const QString place_;
  std::unique_ptr<PrivateDisk> disk_;
};

// ------------------------------------------------------------ orders of starts

// What stands where the lock goes at the first start.
enum class Obstacle {
  Nothing,
  Folder,
  ReadOnlyFolder,  // the store's folder, which the player may not write
  ForeignLock,     // a lock file the player may not open, as a run as root leaves
  FullDisk,        // under the store and the runtime folders
};
// The second start's runtime folder, against the first's.
enum class Runtime {
  Same,
  Another,
  MadeMeanwhile,  // missing at the first start, made before the second
  None,           // neither start has one
};
// What is written over the lock file while the first copy runs.
enum class Rewrite { Nothing, Garbage, AnotherUsersSocket };

struct Order {
  const char* name;
  Obstacle obstacle;
  bool obstacleGone;  // before the second start
  Runtime runtime;
  bool throughALink;  // the second start's store is a link to the first's
  Rewrite rewrite;
};

void PrintTo(const Order& order, std::ostream* out) { *out << order.name; }

class OrdersOfStarts : public RunningCopies, public ::testing::WithParamInterface<Order> {
 protected:
  void putInTheWay(Obstacle obstacle) {
    const QByteArray lock = encoded(reached(lockFile()));
    switch (obstacle) {
      case Obstacle::Nothing:
        return;
      case Obstacle::Folder:
        ASSERT_EQ(::mkdir(lock.constData(), 0700), 0);
        return;
      case Obstacle::ReadOnlyFolder:
        ASSERT_EQ(::chmod(encoded(reached(folder("config"))).constData(), 0500), 0);
        return;
      case Obstacle::ForeignLock:
        // Root's own when the tests run as root; else one without rights.
        ASSERT_NO_FATAL_FAILURE(writeFile(reached(lockFile()), ""));
        ASSERT_EQ(::chmod(lock.constData(), kAsRoot ? 0400 : 0), 0);
        return;
      case Obstacle::FullDisk:
        return fillTheDisk();
    }
  }

  void takeAway(Obstacle obstacle) {
    const QByteArray lock = encoded(reached(lockFile()));
    switch (obstacle) {
      case Obstacle::Nothing:
        return;
      case Obstacle::Folder:
        ASSERT_EQ(::rmdir(lock.constData()), 0);
        return;
      case Obstacle::ReadOnlyFolder:
        ASSERT_EQ(::chmod(encoded(reached(folder("config"))).constData(), 0700), 0);
        return;
      case Obstacle::ForeignLock:
        ASSERT_EQ(::unlink(lock.constData()), 0);
        return;
      case Obstacle::FullDisk:
        ASSERT_TRUE(QDir(reached(folder("filler"))).removeRecursively());
        return;
    }
  }

  // Every block, then every file the disk can hold.
  void fillTheDisk() {
    const QString filler = reached(folder("filler"));
    ASSERT_EQ(::mkdir(encoded(filler).constData(), 0700), 0);
    QFile blocks(filler + "/blocks");
    ASSERT_TRUE(blocks.open(QIODevice::WriteOnly));
    while (blocks.write(QByteArray(4096, 'x')) > 0 && blocks.flush()) {
    }
    blocks.close();
    for (int file = 0;; ++file) {
      const int made = ::open(encoded(filler + "/" + QString::number(file)).constData(), O_CREAT | O_WRONLY, 0600);
      if (made < 0) break;
      ::close(made);
    }
  }

  void rewriteTheLock(Rewrite rewrite, QLocalServer& anotherUsers) {
    switch (rewrite) {
      case Rewrite::Nothing:
        return;
      case Rewrite::Garbage:
        return writeFile(reached(lockFile()), "\x01\xff garbled\n");
      case Rewrite::AnotherUsersSocket: {
        // In a folder anyone may write, so anyone may have put it there.
        const QString open = top_.filePath("open");
        ASSERT_TRUE(QDir().mkpath(open));
        ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::Permissions(0x7777)));
        anotherUsers.setSocketOptions(QLocalServer::WorldAccessOption);
        ASSERT_TRUE(anotherUsers.listen(open + "/zorrin-socket"));
        return writeFile(reached(lockFile()), encoded(anotherUsers.fullServerName()) + '\0');
      }
    }
  }

  QString runtimeFolder(Runtime runtime, bool second) const {
    switch (runtime) {
      case Runtime::Same:
        return folder("run1");
      case Runtime::Another:
        return folder(second ? "run2" : "run1");
      case Runtime::MadeMeanwhile:
        return folder("later/run");
      case Runtime::None:
        break;
    }
    return {};
  }
};

TEST_P(OrdersOfStarts, NeverGiveTwoMachines) {
  const Order& order = GetParam();
  if (order.obstacle == Obstacle::FullDisk && !onADiskOfTheirOwn("size=128k,nr_inodes=32,mode=0711"))
    GTEST_SKIP() << "this user cannot mount a disk in a mount namespace of its own";
  ASSERT_NO_FATAL_FAILURE(layOut());
  ASSERT_NO_FATAL_FAILURE(putInTheWay(order.obstacle));

  const auto first = startIn(folder("config"), runtimeFolder(order.runtime, false));
  const std::string firstStarted = first->started();
  ASSERT_TRUE(runs(firstStarted)) << firstStarted;
  if (order.obstacle == Obstacle::ForeignLock) {
    EXPECT_NE(firstStarted.find(lockFile().toStdString()), std::string::npos) << "told of the lock it cannot open";
  } else {
    EXPECT_EQ(firstStarted, "runs");
  }

  QLocalServer anotherUsers;
  ASSERT_NO_FATAL_FAILURE(rewriteTheLock(order.rewrite, anotherUsers));
  if (order.obstacleGone) {
    ASSERT_NO_FATAL_FAILURE(takeAway(order.obstacle));
  }
  if (order.runtime == Runtime::MadeMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(makeFolder(folder("later")));
    ASSERT_NO_FATAL_FAILURE(makeFolder(folder("later/run")));
  }
  const bool listensAtItsAddress = order.obstacle == Obstacle::Nothing && order.rewrite == Rewrite::Nothing;
  const auto second = startIn(folder(order.throughALink ? "linked" : "config"), runtimeFolder(order.runtime, true));
  EXPECT_EQ(second->started(), listensAtItsAddress ? "refused" : kAlreadyRunning) << "never two machines";
  first->kill();
  EXPECT_EQ(first->timesSaid("front"), listensAtItsAddress ? 1 : 0) << "brought to the front wherever it listens";
  anotherUsers.waitForNewConnection(0);
  EXPECT_FALSE(anotherUsers.hasPendingConnections()) << "another user's socket is never asked";

  // The kernel let the killed copy's locks go, whatever it left behind.
  const auto next = startIn(folder("config"), runtimeFolder(order.runtime, false));
  EXPECT_TRUE(runs(next->started()));
  next->tell("close");
  EXPECT_TRUE(next->endsCleanly());
}

INSTANTIATE_TEST_SUITE_P(
    RunningCopies, OrdersOfStarts,
    ::testing::Values(
        Order{"OneRuntimeFolder", Obstacle::Nothing, false, Runtime::Same, false, Rewrite::Nothing},
        Order{"AnotherRuntimeFolder", Obstacle::Nothing, false, Runtime::Another, false, Rewrite::Nothing},
        Order{"RuntimeFolderMadeMeanwhile", Obstacle::Nothing, false, Runtime::MadeMeanwhile, false,
              Rewrite::Nothing},
        Order{"NoRuntimeFolder", Obstacle::Nothing, false, Runtime::None, false, Rewrite::Nothing},
        Order{"ThroughALink", Obstacle::Nothing, false, Runtime::Same, true, Rewrite::Nothing},
        Order{"ThroughALinkFromAnotherSession", Obstacle::Nothing, false, Runtime::Another, true, Rewrite::Nothing},
        Order{"LockRewrittenWithGarbage", Obstacle::Nothing, false, Runtime::Same, false, Rewrite::Garbage},
        Order{"LockNamingAnotherUsersSocket", Obstacle::Nothing, false, Runtime::Same, false,
              Rewrite::AnotherUsersSocket},
        Order{"FolderInItsPlace", Obstacle::Folder, false, Runtime::Same, false, Rewrite::Nothing},
        Order{"FolderGoneAnotherRuntimeFolder", Obstacle::Folder, true, Runtime::Another, false, Rewrite::Nothing},
        Order{"FolderGoneThroughALinkWithoutRuntimeFolder", Obstacle::Folder, true, Runtime::None, true,
              Rewrite::Nothing},
        Order{"ReadOnlyFolder", Obstacle::ReadOnlyFolder, false, Runtime::Same, false, Rewrite::Nothing},
        Order{"ReadOnlyFolderMadeWritable", Obstacle::ReadOnlyFolder, true, Runtime::Another, false,
              Rewrite::Nothing},
        Order{"ForeignLock", Obstacle::ForeignLock, false, Runtime::Same, false, Rewrite::Nothing},
        Order{"ForeignLockRemovedThroughALink", Obstacle::ForeignLock, true, Runtime::Another, true,
              Rewrite::Nothing},
        Order{"FullDisk", Obstacle::FullDisk, false, Runtime::Same, false, Rewrite::Nothing},
        Order{"FullDiskFreedWithoutRuntimeFolder", Obstacle::FullDisk, true, Runtime::None, false,
              Rewrite::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- other starts

// The whole game: the second start hands over, and the first copy goes on to
// save its money; once it has closed, the next start runs.
TEST_F(RunningCopies, ASecondStartOfTheGameHandsOverAndTheFirstCopysMoneyIsKept) {
  const QString home = top_.filePath("game");
  ASSERT_TRUE(QDir().mkpath(home));
  const auto startTheGame = [&] {
    return std::make_unique<Copy>(ZORRIN_SAVE_DRIVER, QStringList{"copy"}, driverEnvironment(home));
  };
  const auto first = startTheGame();
  ASSERT_TRUE(first->said("ready"));
  for (int coin = 0; coin < 3; ++coin) first->tell("coin");

  const auto second = startTheGame();
  EXPECT_TRUE(second->endsCleanly());
  EXPECT_TRUE(second->said("refused")) << "no second machine";
  EXPECT_TRUE(first->said("front")) << "the running copy came to the front";

  first->tell("close");
  EXPECT_TRUE(first->endsCleanly());
  const Slot slot = readBack(home + "/quillmere.conf").profiles[1];
  ASSERT_FALSE(slot.empty());
  EXPECT_EQ(slot[4], "75") << "money put in";
  EXPECT_EQ(slot[7], "75") << "credit";

  const auto next = startTheGame();
  EXPECT_TRUE(next->said("ready"));
  next->tell("close");
  EXPECT_TRUE(next->endsCleanly());
}

// The store's folder reached through a link that is pointed elsewhere while
// the first copy runs: the first copy keeps saving into the store it locked,
// so the second start, which runs on the other store, never shares one with
// it, and each copy's money lands in its own store.
TEST_F(RunningCopies, AFolderLinkPointedElsewhereMeanwhileKeepsEachCopysMoneyInItsOwnStore) {
  const QString one = top_.filePath("one"), other = top_.filePath("other"), linked = top_.filePath("linked");
  ASSERT_TRUE(QDir().mkpath(one));
  ASSERT_TRUE(QDir().mkpath(other));
  ASSERT_TRUE(QFile::link(one, linked));
  const auto startTheGame = [&] {
    return std::make_unique<Copy>(ZORRIN_SAVE_DRIVER, QStringList{"copy"}, driverEnvironment(linked));
  };
  const auto first = startTheGame();
  ASSERT_TRUE(first->said("ready"));
  ASSERT_TRUE(QFile::remove(linked));
  ASSERT_TRUE(QFile::link(other, linked));
  const auto second = startTheGame();
  ASSERT_TRUE(second->said("ready"));
  for (int coin = 0; coin < 3; ++coin) first->tell("coin");
  second->tell("coin");
  for (const auto& copy : {&first, &second}) {
    (*copy)->tell("close");
    EXPECT_TRUE((*copy)->endsCleanly());
  }
  const Slot mine = readBack(one + "/quillmere.conf").profiles[1];
  const Slot theirs = readBack(other + "/quillmere.conf").profiles[1];
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(theirs[7], "25") << "the second copy's credit";
  ASSERT_FALSE(mine.empty()) << "the first copy saved into the store it locked";
  EXPECT_EQ(mine[7], "75") << "the first copy's credit";
}

// The store moved into another folder and linked back (as a dotfile manager
// takes a file in) while the first copy runs: a second start either meets
// the first copy, or runs on a store of its own; either way the first copy's
// money is still in a store once both have closed.
TEST_F(RunningCopies, AStoreMovedAwayAndLinkedBackMeanwhileKeepsTheFirstCopysMoney) {
  const QString home = top_.filePath("home"), moved = top_.filePath("moved");
  ASSERT_TRUE(QDir().mkpath(home));
  ASSERT_TRUE(QDir().mkpath(moved));
  const auto startTheGame = [&] {
    return std::make_unique<Copy>(ZORRIN_SAVE_DRIVER, QStringList{"copy"}, driverEnvironment(home));
  };
  const auto earlier = startTheGame();
  ASSERT_TRUE(earlier->said("ready"));
  earlier->tell("close");
  ASSERT_TRUE(earlier->endsCleanly());

  const auto first = startTheGame();
  ASSERT_TRUE(first->said("ready"));
  ASSERT_TRUE(QFile::rename(home + "/quillmere.conf", moved + "/quillmere.conf"));
  ASSERT_TRUE(QFile::link(moved + "/quillmere.conf", home + "/quillmere.conf"));
  const auto second = startTheGame();
  const bool secondRuns = second->nextLine() == "ready";
  for (int coin = 0; coin < 3; ++coin) first->tell("coin");
  if (secondRuns) second->tell("coin");
  for (const auto& copy : {&first, &second}) {
    (*copy)->tell("close");
    EXPECT_TRUE((*copy)->endsCleanly());
  }
  const Slot atHome = readBack(home + "/quillmere.conf").profiles[1];
  const Slot inMoved = readBack(moved + "/quillmere.conf").profiles[1];
  ASSERT_FALSE(atHome.empty());
  ASSERT_FALSE(inMoved.empty());
  EXPECT_TRUE(atHome[7] == "75" || inMoved[7] == "75")
      << "the first copy's credit, not saved over by the second copy's " << inMoved[7];
}

// A store that is a link into a folder not made yet: the first copy's
// first save makes that folder, so the start has to make it too and lock
// there, or a later start takes the lock file as its own and a second
// machine runs on the same store.
TEST_F(RunningCopies, AStoreLinkedIntoAFolderNotMadeYetStillKeepsASecondCopyOut) {
  ASSERT_NO_FATAL_FAILURE(layOut());
  ASSERT_TRUE(QFile::remove(reached(folder("linked/quillmere.conf"))));
  ASSERT_TRUE(QFile::link(folder("later/quillmere.conf"), reached(folder("linked/quillmere.conf"))));
  const auto first = startIn(folder("linked"), folder("run1"));
  ASSERT_TRUE(runs(first->started()));
  // What the first copy's first save does.
  ASSERT_NO_FATAL_FAILURE(makeFolder(folder("later")));
  const auto second = startIn(folder("linked"), folder("run1"));
  EXPECT_FALSE(runs(second->started())) << "no second machine";
}

// A store that is a relative link, not yet made, in a folder reached through
// a link of its own: ".." leads out of the folder's real place, as the
// system follows it, and the game saves where the link leads.
TEST_F(RunningCopies, ARelativeLinkToAStoreNotMadeYetLeadsWhereTheSystemFollowsIt) {
  const QString real = top_.filePath("real"), home = top_.filePath("home");
  for (const QString& path : {real + "/config", real + "/dot", home + "/dot"}) ASSERT_TRUE(QDir().mkpath(path));
  ASSERT_TRUE(QFile::link(real + "/config", home + "/config"));
  ASSERT_EQ(::symlink("../dot/quillmere.conf", encoded(real + "/config/quillmere.conf").constData()), 0);
  const auto first =
      std::make_unique<Copy>(ZORRIN_SAVE_DRIVER, QStringList{"copy"}, driverEnvironment(home + "/config"));
  ASSERT_TRUE(first->said("ready"));
  for (int coin = 0; coin < 3; ++coin) first->tell("coin");
  first->tell("close");
  EXPECT_TRUE(first->endsCleanly());
  const Slot slot = readBack(home + "/config/quillmere.conf").profiles[1];
  ASSERT_FALSE(slot.empty()) << "saved where the store's link leads: " << (real + "/dot/quillmere.conf").toStdString();
  EXPECT_EQ(slot[7], "75");
}

// A store reached through a link first (a second home's store linked to the
// first home's), then directly from another session: the later start still
// brings the first copy to the front.
TEST_F(RunningCopies, AStartOnTheStoreItselfMeetsACopyStartedThroughALink) {
  ASSERT_NO_FATAL_FAILURE(layOut());
  const auto first = startIn(folder("linked"), folder("run1"));
  ASSERT_EQ(first->started(), "runs");
  const auto second = startIn(folder("config"), folder("run2"));
  EXPECT_EQ(second->started(), "refused") << "never two machines";
  first->tell("close");
  EXPECT_TRUE(first->endsCleanly());
  EXPECT_EQ(first->timesSaid("front"), 1);
}

// Two stores in one folder (each player's store a link into it) do not hold
// each other up.
TEST_F(RunningCopies, CopiesOfTwoStoresInOneFolderRunSideBySide) {
  ASSERT_NO_FATAL_FAILURE(layOut());
  ASSERT_TRUE(QFile::remove(folder("linked/quillmere.conf")));
  ASSERT_TRUE(QFile::link(folder("config/other.conf"), folder("linked/quillmere.conf")));
  const auto mine = startIn(folder("config"), folder("run1"));
  const auto theirs = startIn(folder("linked"), folder("run1"));
  EXPECT_EQ(mine->started(), "runs");
  EXPECT_EQ(theirs->started(), "runs");
  for (const auto& copy : {&mine, &theirs}) {
    (*copy)->tell("close");
    EXPECT_TRUE((*copy)->endsCleanly());
  }
}

// Where no lock at all can be had (a store's folder the player may neither
// read nor write), the game runs, and says that it cannot keep a second copy
// out.
TEST_F(RunningCopies, WithNoLockToBeHadTheGameRunsAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(layOut());
  ASSERT_EQ(::chmod(encoded(folder("config")).constData(), 0100), 0);
  const auto copy = startIn(folder("config"), folder("run1"));
  const std::string started = copy->started();
  EXPECT_TRUE(runs(started)) << started;
  EXPECT_NE(started.find("cannot keep a second copy"), std::string::npos) << started;
  EXPECT_NE(started.find(store().toStdString()), std::string::npos) << started;
}

// A first copy that holds the folder's lock alone (its lock file was in the
// way) cannot be seen by a later start that may write the store's folder but
// not read it: that start never runs in silence, but says that it cannot
// keep a second copy out. A start after it meets it through its lock file.
TEST_F(RunningCopies, AStartThatCannotReadTheFolderSaysItCannotKeepASecondCopyOut) {
  ASSERT_NO_FATAL_FAILURE(layOut());
  ASSERT_EQ(::mkdir(encoded(lockFile()).constData(), 0700), 0);
  const auto first = startIn(folder("config"), folder("run1"));
  ASSERT_EQ(first->started(), "runs");
  ASSERT_EQ(::rmdir(encoded(lockFile()).constData()), 0);
  ASSERT_EQ(::chmod(encoded(folder("config")).constData(), 0300), 0);
  const auto second = startIn(folder("config"), folder("run2"));
  const std::string started = second->started();
  EXPECT_TRUE(started.starts_with("told: The game cannot keep a second copy")) << started;
  EXPECT_TRUE(runs(started)) << started;
  const auto third = startIn(folder("config"), folder("run2"));
  EXPECT_EQ(third->started(), "refused");
  second->kill();
  EXPECT_EQ(second->timesSaid("front"), 1);
}

// The running copy is brought to the front also when the folder it listens
// in has a line break in its name.
TEST_F(RunningCopies, HandsOverFromAFolderWithALineBreakInItsName) {
  ASSERT_NO_FATAL_FAILURE(layOut());
  const QString broken = folder("tm\np");
  ASSERT_NO_FATAL_FAILURE(makeFolder(broken));
  const auto first = startIn(folder("config"), QString(), broken);
  ASSERT_EQ(first->started(), "runs");
  const auto second = startIn(folder("config"), folder("run2"));
  EXPECT_EQ(second->started(), "refused");
  first->kill();
  EXPECT_EQ(first->timesSaid("front"), 1);
}

// A lock file that is another name of the store (a hard link, which no
// O_NOFOLLOW stops) is not written over: the store keeps its money.
TEST_F(RunningCopies, ALockFileThatIsAHardLinkOfTheStoreLeavesTheStoreWhole) {
  ASSERT_NO_FATAL_FAILURE(layOut());
  ASSERT_EQ(::link(encoded(store()).constData(), encoded(lockFile()).constData()), 0);
  const auto copy = startIn(folder("config"), folder("run1"));
  EXPECT_TRUE(runs(copy->started()));
  EXPECT_EQ(readFile(store()).toStdString(), "[player1]\n");
}

// ------------------------------------------------------ within this process

// The running copy listens in the session's runtime folder when only the
// user can reach it, else in a fresh folder of its own (in TMPDIR), which it
// removes as it ends.
TEST(RunningCopy, ListensInAFolderOnlyTheUserCanReach) {
  QTemporaryDir place, others;
  const bool canGiveAway = ::chown(encoded(others.path()).constData(), 65534, 65534) == 0;
  QTemporaryDir runtime;  // made 0700, as a session's runtime folder is
  // No socket's address is longer than 107 bytes.
  const QString deep = runtime.filePath(QString(100, u'd'));
  ASSERT_EQ(::mkdir(encoded(deep).constData(), 0700), 0);
  const QString open = place.filePath("open");
  ASSERT_TRUE(QDir().mkpath(open));
  ASSERT_TRUE(QFile::setPermissions(open, QFileDevice::Permissions(0x7777)));
  const QString tmp = place.filePath("tmp");
  // The store's socket name is 31 bytes long.
  if (!roomForASocketIn(tmp) || !fitsASocketAddress(runtime.filePath(QString(31, u'x')))) GTEST_SKIP() << kNoRoom;
  ASSERT_TRUE(QDir().mkpath(tmp));
  const EnvironmentSetting tmpDir("TMPDIR", tmp);
  const struct {
    const char* what;
    QString folder;
    bool used;
  } cases[] = {{"the session's runtime folder", runtime.path(), true},
               {"a runtime folder anyone may write", open, false},
               {"another user's runtime folder", canGiveAway ? others.path() : QStringLiteral("/"), false},
               {"no runtime folder", QString(), false},
               {"a runtime folder too deep for a socket", deep, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EnvironmentSetting runtimeFolder("XDG_RUNTIME_DIR", c.folder);
    QFileInfo socket;
    {
      tk::qt::RunningCopy copy(place.filePath("quillmere.conf"));
      ASSERT_EQ(copy.start(), tk::qt::RunningCopy::Start::Alone);
      const QByteArray address = readFile(copy.lockFile());
      socket.setFile(QFile::decodeName(address.left(address.indexOf('\0'))));
      EXPECT_EQ(socket.path() == c.folder, c.used) << socket.filePath().toStdString();
      if (!c.used) {
        EXPECT_EQ(QFileInfo(socket.path()).path(), tmp);
      }
      struct stat folder {};
      ASSERT_EQ(::lstat(encoded(socket.path()).constData(), &folder), 0);
      EXPECT_TRUE(S_ISDIR(folder.st_mode));
      EXPECT_EQ(folder.st_uid, ::geteuid());
      EXPECT_EQ(folder.st_mode & 077, 0u);
    }
    EXPECT_FALSE(QFileInfo::exists(socket.filePath())) << "nothing is left to meet";
    EXPECT_EQ(QFileInfo::exists(socket.path()), c.used) << "its own folder is removed";
  }
}

// The copies of a store meet however they reach it: by its real file, links
// resolved, also where it is not made yet.
TEST(RunningCopy, KnowsAStoreByItsRealFile) {
  QTemporaryDir place;
  const QString real = QFileInfo(place.path()).canonicalFilePath();
  ASSERT_TRUE(QDir().mkpath(real + "/store"));
  writeFile(real + "/store/made.conf", "");
  ASSERT_TRUE(QFile::link(real + "/store", real + "/linked"));
  ASSERT_TRUE(QFile::link(real + "/store/made.conf", real + "/toMade.conf"));
  ASSERT_TRUE(QFile::link("store/unmade.conf", real + "/toUnmade.conf"));
  ASSERT_TRUE(QFile::link(real + "/toUnmade.conf", real + "/toLink.conf"));
  const struct {
    const char* given;
    const char* real;
  } cases[] = {{"/store/made.conf", "/store/made.conf"},    {"/linked/made.conf", "/store/made.conf"},
               {"/toMade.conf", "/store/made.conf"},         {"/linked/unmade.conf", "/store/unmade.conf"},
               {"/toUnmade.conf", "/store/unmade.conf"},     {"/toLink.conf", "/store/unmade.conf"},
               {"/linked/../store/x.conf", "/store/x.conf"}};
  for (const auto& c : cases)
    EXPECT_EQ(tk::qt::RunningCopy::realFileOf(real + c.given), real + c.real) << c.given;
}

}  // namespace
