// The real settings store (an INI file on disk): a slot's save is one
// replace of the file, a save that cannot replace it changes nothing and says
// why, a file that did not read cleanly is copied aside, byte for byte,
// before it is written, and a file another program replaced is read afresh.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/modzorrin.h"
#include "qt/store_files.h"
#include "toolkit/qt/qt_host.h"
#include "toolkit/qt/settings_store.h"

namespace tk {
// For the tests' messages.
std::ostream& operator<<(std::ostream& out, StoreFault fault) {
  return out << "StoreFault " << static_cast<int>(fault);
}
}  // namespace tk

namespace {

using namespace storefiles;

// Counts the files renamed onto the store's name in its folder: a save
// replaces the store by writing a new file and renaming it over the old.
class ReplaceCounter {
 public:
  explicit ReplaceCounter(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    // Watching both ends of a rename keeps the kernel from folding alike
    // events one after another into one.
    inotify_add_watch(fd_, folder.toUtf8().constData(), IN_MOVED_FROM | IN_MOVED_TO);
  }
  ~ReplaceCounter() { close(fd_); }
  int replaces() {
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == "quillmere.conf") ++count;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return count;
  }

 private:
  int fd_;
};

class QtStore : public ::testing::Test {
 protected:
  QString storeFile() const { return home_.filePath("quillmere.conf"); }
  QString copyFile(int number = 1) const { return tk::qt::SettingsStore::copyName(storeFile(), number); }

  QTemporaryDir home_;
  ConfigHome configHome_{home_.path()};
};

Modzorrin savedProfile(tk::Host& host, int32_t count) {
  Modzorrin mod(host);
  mod.currentmachine = "2";
  mod.soundonoff = -1, mod.machinepay = 4, mod.winroll = 1, mod.reelspeed = 8;
  mod.amountinvested = count, mod.wager = count, mod.total = count, mod.bank = count, mod.games = count;
  mod.currentplayer = "Ann";
  return mod;
}

TEST_F(QtStore, ASlotsSaveReplacesTheFileOnceAndASaveOfNothingNewNotAtAll) {
  writeFile(storeFile(), fillerStore(1));
  tk::QtHost host;
  ReplaceCounter counter(home_.path());
  Modzorrin mod = savedProfile(host, 2500);

  mod.saveslot();
  EXPECT_EQ(counter.replaces(), 1);
  const Slot saved = readBack(storeFile()).profiles[2];
  EXPECT_EQ(saved, (Slot{"-1", "4", "1", "8", "2500", "2500", "2500", "2500", "2500", "Ann"}));

  mod.saveslot();  // as the exit menu's second save does
  EXPECT_EQ(counter.replaces(), 0);
  mod.bank = 2475;
  mod.saveslot();
  EXPECT_EQ(counter.replaces(), 1);
  EXPECT_EQ(readBack(storeFile()).fillerKeys, fillerKeys(1));
}

// Root may write anywhere: the folder itself is taken away, so the store
// cannot be replaced.
TEST_F(QtStore, ASaveThatCannotReplaceTheFileLeavesEveryKeyAsItWas) {
  // The store's folder inside the test's own, so that it is taken away there.
  const QString folder = home_.filePath("config"), aside = home_.filePath("config.aside");
  const QString store = folder + "/quillmere.conf";
  ASSERT_TRUE(QDir().mkdir(folder));
  const ConfigHome configHome(folder);
  tk::QtHost host;
  Modzorrin mod = savedProfile(host, 100);
  mod.saveslot();
  const QByteArray before = readFile(store);

  ASSERT_TRUE(QDir().rename(folder, aside));
  writeFile(folder, "not a folder");
  const bool written = host.saveSettings("quillmere", "player2", {{"bank", "200"}, {"games", "200"}});
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(QDir().rename(aside, folder));

  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(store), before);
  EXPECT_EQ(host.lastSaveFailure("quillmere").fault, tk::StoreFault::NotWritable);

  // The same save once the folder is back is written, not taken as done.
  EXPECT_TRUE(host.saveSettings("quillmere", "player2", {{"bank", "200"}, {"games", "200"}}));
  const Slot slot = readBack(store).profiles[2];
  EXPECT_EQ(slot[7], "200");
  EXPECT_EQ(slot[8], "200");
}

// Something other than a file where the store or its lock goes: made by
// `make` at the path, taken away by QFile::remove or rmdir.
struct NotAFile {
  const char* what;
  bool (*make)(const QString& path);
};

void PrintTo(const NotAFile& thing, std::ostream* out) { *out << thing.what; }

const NotAFile kFolder{"Folder", [](const QString& path) { return QDir().mkdir(path); }};
const NotAFile kPipe{"Pipe", [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }};
// A link there, even to nothing, can neither be made nor taken as a lock.
const NotAFile kDanglingLink{"DanglingLink", [](const QString& path) { return QFile::link(path + ".nowhere", path); }};

void removeNotAFile(const QString& path) {
  if (!QFile::remove(path)) QDir().rmdir(path);
}

auto nameOf(const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.what); }

class NotAFileForALock : public QtStore, public ::testing::WithParamInterface<NotAFile> {};

// A lock that is never freed (a folder in the lock file's place) used to
// hold every save, and so the game's close, for good; a pipe there held it
// inside the lock's own read.
TEST_P(NotAFileForALock, FailsTheSaveInsteadOfHoldingIt) {
  tk::QtHost host;
  Modzorrin mod = savedProfile(host, 100);
  mod.saveslot();
  const QByteArray before = readFile(storeFile());

  ASSERT_TRUE(GetParam().make(storeFile() + ".lock"));
  mod.bank = 75;
  const bool written = host.saveSettings("quillmere", "player2", {{"bank", "75"}});
  removeNotAFile(storeFile() + ".lock");

  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(storeFile()), before);
  const tk::SaveFailure failure = host.lastSaveFailure("quillmere");
  EXPECT_EQ(failure.store, storeFile().toStdString());
  EXPECT_EQ(failure.fault, tk::StoreFault::LockNotAFile);

  EXPECT_TRUE(host.saveSettings("quillmere", "player2", {{"bank", "75"}}));
  EXPECT_EQ(readBack(storeFile()).profiles[2][7], "75");
  EXPECT_EQ(host.lastSaveFailure("quillmere").fault, tk::StoreFault::None);
}

INSTANTIATE_TEST_SUITE_P(QtStore, NotAFileForALock, ::testing::Values(kFolder, kPipe, kDanglingLink), nameOf);

// A loop of links where the store should be may stand for a store that
// cannot be reached just now: it is neither taken for none nor written over.
TEST_F(QtStore, AStoreThatCannotBeLookedAtIsNotTakenForNone) {
  ASSERT_TRUE(QFile::link(storeFile(), storeFile()));
  tk::QtHost host;
  EXPECT_EQ(host.getSetting("quillmere", "player1", "bank"), "");
  EXPECT_FALSE(host.saveSettings("quillmere", "player1", {{"bank", "75"}}));
  EXPECT_EQ(host.lastSaveFailure("quillmere").fault, tk::StoreFault::NotReadable);
  EXPECT_TRUE(QFileInfo(storeFile()).isSymLink());
}

class NotAFileForTheStore : public QtStore, public ::testing::WithParamInterface<NotAFile> {};

// Put in the store's place while the game runs: the game neither waits on
// it (a pipe) nor reads without end (a device), and writes nothing through
// or over it; the player is told what stands there.
TEST_P(NotAFileForTheStore, IsNeitherReadNorWrittenAndIsToldAsSuch) {
  tk::QtHost host;
  Modzorrin mod = savedProfile(host, 100);
  mod.saveslot();
  ASSERT_TRUE(QFile::remove(storeFile()));
  if (!GetParam().make(storeFile())) GTEST_SKIP() << "this user cannot make " << GetParam().what;

  EXPECT_EQ(host.getSetting("quillmere", "player2", "bank"), "");
  const bool written = host.saveSettings("quillmere", "player2", {{"bank", "75"}});
  const QFileInfo store(storeFile());
  const bool stillThere = store.isSymLink() || store.isDir() || !store.isFile();
  removeNotAFile(storeFile());

  EXPECT_FALSE(written);
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(host.lastSaveFailure("quillmere").fault, tk::StoreFault::NotAFile);
}

INSTANTIATE_TEST_SUITE_P(QtStore, NotAFileForTheStore, ::testing::Values(kFolder, kPipe), nameOf);

struct Unreadable {
  const char* what;
  QByteArray bytes;
};

void PrintTo(const Unreadable& store, std::ostream* out) { *out << store.what; }

class UnreadableStore : public QtStore, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableStore, IsCopiedAsideByteForByteBeforeTheFirstWrite) {
  const QByteArray original = GetParam().bytes;
  writeFile(storeFile(), original);
  tk::QtHost host;
  Modzorrin mod(host);
  mod.loadProfile(1);
  EXPECT_FALSE(QFile::exists(copyFile())) << "reading alone copies nothing";

  mod.currentmachine = "1";
  mod.bank = 999;
  EXPECT_TRUE(mod.saveslot());
  EXPECT_EQ(host.lastSaveFailure("quillmere").fault, tk::StoreFault::None);
  EXPECT_EQ(readFile(copyFile()), original);
  EXPECT_NE(readFile(storeFile()), original);

  mod.bank = 998;
  EXPECT_TRUE(mod.saveslot());
  EXPECT_EQ(readFile(copyFile()), original) << "the copy is made once";
  EXPECT_FALSE(QFile::exists(copyFile(2)));
}

mode_t permissionsOf(const QString& file) {
  struct stat status {};
  return stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Whatever the umask, the copy is as open as the store it was made of.
TEST_F(QtStore, TheCopyAsideIsAsOpenAsTheStore) {
  for (const mode_t mode : {0600, 0640, 0644}) {
    SCOPED_TRACE(mode);
    QFile::remove(copyFile());
    writeFile(storeFile(), "[player1]\nbank=100\nbank is 200\n");
    ASSERT_EQ(chmod(QFile::encodeName(storeFile()).constData(), mode), 0);
    tk::QtHost host;
    ASSERT_TRUE(host.saveSetting("quillmere", "player1", "bank", "300"));
    EXPECT_EQ(permissionsOf(copyFile()), mode);
  }
}

QByteArray utf16(const QString& text) {
  QByteArray bytes("\xFF\xFE");
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return bytes;
}

const QString kSixSlots = [] {
  QString text;
  for (int n = 1; n <= 6; ++n) text += QString("[player%1]\nbank=%1000\ncurrentplayer=P%1\n").arg(n);
  return text;
}();

INSTANTIATE_TEST_SUITE_P(
    QtStore, UnreadableStore,
    ::testing::Values(Unreadable{"Utf16", utf16(kSixSlots)},
                      Unreadable{"Latin1Name", "[player1]\nbank=100\n[player2]\ncurrentplayer=Ren\xE9\n"},
                      Unreadable{"NulByte", QByteArray("[player1]\nbank=1\0\n", 18)},
                      Unreadable{"LineWithoutEquals", "[player1]\nbank=100\nbank is 200\n"},
                      Unreadable{"EqualsOnlyInQuotes", "[player1]\nbank=100\n\"odd=line\"\n"}),
    [](const auto& info) { return std::string(info.param.what); });

// Another program changes the store while the game runs (an editor saves it
// in another encoding, a line is appended, a slot is edited). The game's
// next read sees the file as it is, and its next save checks it again as
// start-up does: one that no longer reads cleanly is copied aside before the
// save writes, and what it still holds is kept.
struct Change {
  const char* what;
  QByteArray bytes;
  bool clean;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.what; }

class ChangedStore : public QtStore, public ::testing::WithParamInterface<Change> {};

const QString kSlotsAndNotice = [] {
  QString text;
  for (int n = 1; n <= 6; ++n) text += QString("[player%1]\nbank=%2\ncurrentplayer=P%1\n").arg(n).arg(n * 1000);
  return text + "[notice]\nautoplay=-1\n";
}();

TEST_P(ChangedStore, IsReadAfreshAndCheckedAgainBeforeTheNextSave) {
  writeFile(storeFile(), kSlotsAndNotice.toUtf8());
  tk::QtHost host;
  Modzorrin mod(host);
  mod.currentmachine = "1";
  mod.loadProfile(1);
  ASSERT_EQ(mod.bank, 1000);

  const QByteArray changed = GetParam().bytes;
  writeFile(storeFile(), changed);
  // As a change made a moment later.
  QFile file(storeFile());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(1), QFileDevice::FileModificationTime));
  file.close();
  if (GetParam().clean) {
    EXPECT_EQ(host.getSetting("quillmere", "player2", "bank"), "2500") << "the read sees the file as it is now";
  }
  mod.bank = 777;
  EXPECT_TRUE(mod.saveslot()) << host.lastSaveFailure("quillmere").fault;

  EXPECT_EQ(QFile::exists(copyFile()), !GetParam().clean);
  if (!GetParam().clean) {
    EXPECT_EQ(readFile(copyFile()), changed) << "copied before the save wrote";
  }
  const Reading reading = readBack(storeFile());
  EXPECT_TRUE(reading.clean);
  EXPECT_EQ(reading.profiles[1][7], "777");
  if (GetParam().what != std::string("Utf16")) {
    // Nothing the changed file still holds was written over from the game's
    // earlier reading.
    EXPECT_EQ(reading.profiles[2][7], GetParam().clean ? "2500" : "2000");
    for (int n = 3; n <= 6; ++n) EXPECT_EQ(reading.profiles[n][7], std::to_string(n * 1000)) << "slot " << n;
    EXPECT_EQ(host.getSetting("quillmere", "notice", "autoplay"), "-1");
  }
}

INSTANTIATE_TEST_SUITE_P(
    QtStore, ChangedStore,
    ::testing::Values(Change{"Utf16", utf16(kSlotsAndNotice), false},
                      Change{"AppendedLineWithoutEquals", kSlotsAndNotice.toUtf8() + "bank is 200\n", false},
                      Change{"SlotEditedCleanly", QString(kSlotsAndNotice).replace("bank=2000", "bank=2500").toUtf8(),
                             true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(QtStore, ACleanStoreIsNotCopied) {
  writeFile(storeFile(), "[player1]\nbank=100\ncurrentplayer=Zo\xC3\xAB\n");
  tk::QtHost host;
  EXPECT_TRUE(host.saveSetting("quillmere", "player1", "bank", "200"));
  EXPECT_FALSE(QFile::exists(copyFile()));
}

// A copy under the name is an earlier store the player may still want: it
// stays, and the new copy takes the next name, unless it holds these bytes.
TEST_F(QtStore, AnEarlierCopyIsKept) {
  const QByteArray original = "[player1]\nbank=100\ncurrentplayer=Ren\xE9\n";
  for (bool sameBytes : {false, true}) {
    SCOPED_TRACE(sameBytes ? "same bytes" : "other bytes");
    const QByteArray earlier = sameBytes ? original : QByteArray("[player1]\nbank=5\xFF\n");
    QFile::remove(copyFile(2));
    writeFile(copyFile(), earlier);
    writeFile(storeFile(), original);
    tk::QtHost host;
    EXPECT_TRUE(host.saveSetting("quillmere", "player1", "bank", "200"));
    EXPECT_EQ(readFile(copyFile()), earlier);
    EXPECT_EQ(QFile::exists(copyFile(2)), !sameBytes);
    if (!sameBytes) {
      EXPECT_EQ(readFile(copyFile(2)), original);
    }
  }
}

// A writer's fault, put into the new file before it is proven: another
// key's value changed.
QByteArray changeAnotherKey(const QByteArray& bytes, bool) { return QByteArray(bytes).replace("x=1", "x=2"); }
QByteArray changeAnotherKeyUnlessFresh(const QByteArray& bytes, bool fresh) {
  return fresh ? bytes : changeAnotherKey(bytes, fresh);
}

class WriterFault : public QtStore {
 protected:
  ~WriterFault() override { tk::qt::SettingsStore::setWriterFault(nullptr); }
  const QByteArray before_ = "; kept\n[other]\nx=1\n[player1]\nbank=5\n";
};

// A save whose bytes would not read back is written afresh, as QSettings
// lays a store out, once the store is copied aside; the fresh file is proven
// as well.
TEST_F(WriterFault, ASaveThatWouldNotReadBackIsWrittenAfresh) {
  writeFile(storeFile(), before_);
  tk::qt::SettingsStore::setWriterFault(changeAnotherKeyUnlessFresh);
  tk::qt::SettingsStore store("quillmere");
  ASSERT_TRUE(store.write("player1", {{"bank", "7"}}));
  EXPECT_EQ(readFile(storeFile()), "[other]\nx=1\n\n[player1]\nbank=7\n");
  EXPECT_EQ(readFile(copyFile()), before_);
  QSettings settings(storeFile(), QSettings::IniFormat);
  EXPECT_EQ(settings.value("other/x"), "1");
  EXPECT_EQ(settings.value("player1/bank"), "7");
}

TEST_F(WriterFault, ASaveThatCannotBeProvenIsNotCommitted) {
  writeFile(storeFile(), before_);
  tk::qt::SettingsStore::setWriterFault(changeAnotherKey);
  tk::qt::SettingsStore store("quillmere");
  EXPECT_FALSE(store.write("player1", {{"bank", "7"}}));
  EXPECT_EQ(store.fault(), tk::StoreFault::NotProven);
  EXPECT_EQ(readFile(storeFile()), before_);
}

// A store put back with its size and modification time kept (cp -p, a
// backup tool) is another file all the same: it is read afresh, and the next
// save keeps what it holds.
TEST_F(QtStore, AReplacementOfTheSameSizeAndTimeIsReadAfresh) {
  writeFile(storeFile(), "[player1]\nbank=1000\n[player2]\nbank=2000\n");
  tk::QtHost host;
  ASSERT_EQ(host.getSetting("quillmere", "player2", "bank"), "2000");
  struct stat before {};
  ASSERT_EQ(stat(QFile::encodeName(storeFile()).constData(), &before), 0);

  writeFile(storeFile(), "[player1]\nbank=1000\n[player2]\nbank=2500\n");
  const timespec times[] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(storeFile()).constData(), times, 0), 0);

  EXPECT_EQ(host.getSetting("quillmere", "player2", "bank"), "2500");
  EXPECT_TRUE(host.saveSettings("quillmere", "player1", {{"bank", "1100"}}));
  EXPECT_EQ(readBack(storeFile()).profiles[2][7], "2500");
}

// A store far larger than any the game writes (a sparse file, which takes
// no disk): it reads as nothing, no save writes over it or copies it, and
// the close's message names the file and says why.
TEST_F(QtStore, AStorePastTheLargestIsNeitherReadNorWrittenOver) {
  for (const int64_t size : {tk::kLargestStore + 1, int64_t{1} << 40}) {
    SCOPED_TRACE(size);
    writeFile(storeFile(), "[player2]\nbank=100\n");
    if (!QFile::resize(storeFile(), size)) GTEST_SKIP() << "this file system takes no file of " << size << " bytes";
    const tk::qt::SettingsStore::FileStamp before = tk::qt::SettingsStore::stampOf(storeFile());
    tk::QtHost host;
    EXPECT_EQ(host.getSetting("quillmere", "player2", "bank"), "");

    Modzorrin mod = savedProfile(host, 250);
    EXPECT_FALSE(mod.saveslot());
    EXPECT_FALSE(mod.saveslot()) << "every save";
    EXPECT_EQ(host.lastSaveFailure("quillmere").fault, tk::StoreFault::TooLarge);
    EXPECT_NE(mod.saveFailureText().find(storeFile().toStdString()), std::string::npos) << mod.saveFailureText();
    EXPECT_EQ(tk::qt::SettingsStore::stampOf(storeFile()), before);
    EXPECT_FALSE(QFile::exists(copyFile()));
  }
}

// However large an open file says it is, and however it grows while it is
// read (a pipe says it holds nothing), no byte past the bound is read.
TEST(SettingsStoreRead, NothingPastTheBound) {
  struct Case {
    const char* what;
    bool pipe;
    qint64 most;
    bool whole;
  };
  const Case cases[] = {{"file at the bound", false, 100, true},
                        {"file past it", false, 99, false},
                        {"growing at the bound", true, 100, true},
                        {"growing past it", true, 99, false},
                        {"growing far past it", true, 10, false}};
  const QByteArray bytes(100, 'x');
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile file;
    if (c.pipe) {
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      ASSERT_EQ(write(ends[1], bytes.constData(), bytes.size()), bytes.size());
      close(ends[1]);
      ASSERT_TRUE(file.open(ends[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    } else {
      writeFile(folder.filePath("store"), bytes);
      file.setFileName(folder.filePath("store"));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    }
    const std::optional<QByteArray> read = tk::qt::SettingsStore::readAtMost(file, c.most);
    EXPECT_EQ(read, c.whole ? std::optional(bytes) : std::nullopt);
  }
}

// A save that cannot make its files, as the player's own run of the game
// meets it: on a disk out of space or out of files, or in a folder the
// player may not write, on a disk that counts its files and on one that does
// not (tmpfs without a limit, as btrfs, tells none free as it tells none at
// all).
struct Obstacle {
  const char* what;
  const char* fileSystem;  // tmpfs options for a file system of the store's own; null: the test's own
  void (*fill)(const std::string& folder);  // after the store is written; null: nothing
  bool asPlayer;  // the save is made by a user without the right to write the folder
  tk::StoreFault told;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.what; }

// What a child that cannot show the obstacle ends with, past every cause.
enum SetUp { kNoMountHere = 100, kFolderOutOfReach, kSetUpFailed, kStoreChanged };

void fillSpace(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  const std::string block(4096, 'x');
  while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);
}

// A store larger than the space left beside it: its new file fills the
// disk on the way, and the disk has room again once that file is gone.
void growTheStorePastTheSpaceLeft(const std::string& folder) {
  const int store = open((folder + "/quillmere.conf").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  const std::string bulk = "[bulk]\nk=" + std::string(150'000, 'x') + "\n";
  if (store < 0 || write(store, bulk.data(), bulk.size()) != static_cast<ssize_t>(bulk.size())) _exit(kSetUpFailed);
  close(store);
}

void fillFiles(const std::string& folder) {
  for (int n = 0;; ++n) {
    const int fd = open((folder + "/filler" + std::to_string(n)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return;
    close(fd);
  }
}


constexpr uid_t kNobody = 65534;
const std::string kStoreBytes = "[player1]\nbank=100\n";

// In a mount namespace of the calling process's own, which dies with it.
bool mountFileSystemOfItsOwn(const std::string& folder, const char* options) {
  return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("zorrin-test", folder.c_str(), "tmpfs", 0, options) == 0;
}

bool becomeNobody() {
  return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
         setresuid(kNobody, kNobody, kNobody) == 0;
}

// Runs in a child of its own: a file system it mounts lives in its own
// mount namespace and dies with it, whatever becomes of the child, and a
// user it turns into stays its own. Ends with the cause the store told, or
// with a SetUp.
[[noreturn]] void saveInTheWay(const Obstacle& obstacle, const std::string& folder) {
  if (obstacle.fileSystem && !mountFileSystemOfItsOwn(folder, obstacle.fileSystem)) _exit(kNoMountHere);
  const std::string store = folder + "/quillmere.conf";
  const int fd = open(store.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, kStoreBytes.data(), kStoreBytes.size()) != static_cast<ssize_t>(kStoreBytes.size()))
    _exit(kSetUpFailed);
  close(fd);
  if (obstacle.fill) obstacle.fill(folder);
  const QByteArray before = readFile(QString::fromStdString(store));
  if (obstacle.asPlayer && !becomeNobody()) _exit(kSetUpFailed);
  if (access(store.c_str(), R_OK) != 0) _exit(kFolderOutOfReach);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  tk::qt::SettingsStore settings("quillmere");
  const bool written = settings.write("player1", {{"bank", "200"}});
  if (written || readFile(QString::fromStdString(store)) != before) _exit(kStoreChanged);
  _exit(static_cast<int>(settings.fault()));
}

// The child's exit code; -1 when it did not end by itself within a minute.
int exitCodeOfChild(const std::function<void()>& child) {
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    _exit(kSetUpFailed);
  }
  if (pid < 0) return -1;
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == 6000) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(10'000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SaveInTheWay : public QtStore, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(SaveInTheWay, IsToldByItsRealCauseAndLeavesTheStoreAsItWas) {
  // The player's folder in this test's own: the player may pass through it.
  ASSERT_EQ(chmod(QFile::encodeName(home_.path()).constData(), 0711), 0);
  const QString folder = home_.filePath("store");
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);

  const int code = exitCodeOfChild([&] { saveInTheWay(GetParam(), folder.toStdString()); });
  if (code == kNoMountHere) GTEST_SKIP() << "this user cannot mount a file system of its own";
  if (code == kFolderOutOfReach) GTEST_SKIP() << "another user cannot reach " << folder.toStdString();
  ASSERT_NE(code, kStoreChanged) << "the failed save changed the store";
  ASSERT_NE(code, kSetUpFailed);
  ASSERT_NE(code, -1) << "the child did not end by itself";
  EXPECT_EQ(static_cast<tk::StoreFault>(code), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    QtStore, SaveInTheWay,
    ::testing::Values(Obstacle{"DiskOutOfSpace", "size=64k", fillSpace, false, tk::StoreFault::DiskFull},
                      Obstacle{"DiskOutOfFiles", "size=1m,nr_inodes=16", fillFiles, false, tk::StoreFault::DiskFull},
                      Obstacle{"DiskFullOnTheWay", "size=256k", growTheStorePastTheSpaceLeft, false,
                               tk::StoreFault::DiskFull},
                      Obstacle{"FolderOfAnotherUser", nullptr, nullptr, true, tk::StoreFault::NotWritable},
                      Obstacle{"FolderOfAnotherUserOnATmpfsWithoutAFileCount", "size=1m,nr_inodes=0,mode=0755",
                               nullptr, true, tk::StoreFault::NotWritable}),
    [](const auto& info) { return std::string(info.param.what); });

// A device in the store's place, through a link, as /dev/zero: read, it
// never ends; a save that wrote through the link would replace the device
// itself. The device is one of the child's own, on a file system mounted in
// its own mount namespace: nothing outside it is touched, even by a store
// that wrote through the link.
[[noreturn]] void saveOverALinkToADevice(const std::string& folder) {
  if (!mountFileSystemOfItsOwn(folder, "size=64k")) _exit(kNoMountHere);
  const std::string store = folder + "/quillmere.conf", device = folder + "/zero";
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0 || symlink(device.c_str(), store.c_str()) != 0)
    _exit(kNoMountHere);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  tk::qt::SettingsStore settings("quillmere");
  const bool read = !settings.read("player2", "bank").empty();
  const bool written = settings.write("player2", {{"bank", "75"}});
  struct stat link {}, node {};
  const bool kept = lstat(store.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && stat(store.c_str(), &node) == 0 &&
                    S_ISCHR(node.st_mode);
  if (read || written || !kept) _exit(kStoreChanged);
  _exit(static_cast<int>(settings.fault()));
}

TEST_F(QtStore, ADeviceThroughALinkIsNeitherReadNorWrittenAndIsToldAsSuch) {
  const QString folder = home_.filePath("store");
  ASSERT_TRUE(QDir().mkdir(folder));
  const int code = exitCodeOfChild([&] { saveOverALinkToADevice(folder.toStdString()); });
  if (code == kNoMountHere) GTEST_SKIP() << "this user cannot mount a file system of its own, or make a device there";
  ASSERT_NE(code, kStoreChanged) << "the device was read, or written through or over";
  ASSERT_NE(code, -1) << "the child did not end by itself";
  EXPECT_EQ(static_cast<tk::StoreFault>(code), tk::StoreFault::NotAFile);
}

// Another build of the game, or a tool that uses QSettings, finds the same
// file.
TEST(SettingsStoreFile, IsTheFileQSettingsKeepsForTheApplication) {
  EXPECT_EQ(tk::qt::SettingsStore::fileNameFor("quillmere"),
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "quillmere").fileName());
}

}  // namespace
