// Programs that save without end, killed at random moments over a store of
// several megabytes: after every kill the store reads cleanly, every slot
// holds one save whole (all its keys from the same save), the other slots and
// keys are as they were, and nothing saved is ever lost.

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <random>
#include <string>
#include <utility>

#include <sys/stat.h>

#include "qt/store_files.h"

namespace {

using namespace storefiles;

constexpr int kStoreMegabytes = 3;
constexpr int kFewestRuns = 5;

class KilledSaves : public ::testing::Test {
 protected:
  KilledSaves() : seed_(std::random_device{}()), moments_(seed_) {
    writeFile(storeFile(), fillerStore(kStoreMegabytes));
    // A failure names the seed of its moments.
    RecordProperty("seed", std::to_string(seed_));
  }

  QString storeFile() const { return home_.filePath("quillmere.conf"); }

  // Runs the driver until a random moment of `fromMs` to `toMs` after it has
  // begun to save, then kills it. False when it ended by itself (with its
  // exit code checked).
  bool runAndKill(const char* mode, int fromMs, int toMs) {
    QProcess driver;
    driver.setProcessEnvironment(driverEnvironment(home_.path()));
    driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const FileStamp before = stampOf(storeFile());
    driver.start(ZORRIN_SAVE_DRIVER, {mode});
    EXPECT_TRUE(driver.waitForStarted(10000));
    EXPECT_TRUE(driver.waitForReadyRead(30000));
    // Start-up and a first save of a large store are slow under the
    // sanitizers on a loaded machine: the moments count from the first save
    // that has landed, so every run has saved before it can be killed.
    EXPECT_TRUE(waitForFirstSave(driver, before)) << "the driver saved nothing within a minute";
    const int moment = std::uniform_int_distribution<int>(fromMs, toMs)(moments_);
    if (driver.waitForFinished(moment)) {
      EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(driver.exitCode(), 0);
      return false;
    }
    driver.kill();
    driver.waitForFinished(10000);
    return true;
  }

  // The store file's inode and change time: a save replaces the file whole.
  using FileStamp = std::pair<ino_t, long long>;
  static FileStamp stampOf(const QString& file) {
    struct stat status {};
    if (stat(file.toLocal8Bit().constData(), &status) != 0) return {0, 0};
    return {status.st_ino, status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec};
  }

  bool waitForFirstSave(const QProcess& driver, const FileStamp& before) const {
    QElapsedTimer waited;
    waited.start();
    while (stampOf(storeFile()) == before) {
      if (driver.state() == QProcess::NotRunning || waited.elapsed() > 60000) return false;
      QThread::msleep(2);
    }
    return true;
  }

  // Stops after `most` runs, or once `budgetMs` of wall time is spent, but
  // never before `kFewestRuns`, however slow the machine.
  template <typename Check>
  int runUntilSpent(const char* mode, int most, int budgetMs, int fromMs, int toMs, Check check) {
    QElapsedTimer spent;
    spent.start();
    int runs = 0, kills = 0;
    while ((runs < kFewestRuns || (runs < most && spent.elapsed() < budgetMs)) && !HasFailure()) {
      const bool killed = runAndKill(mode, fromMs, toMs);
      ++runs;
      kills += killed ? 1 : 0;
      SCOPED_TRACE("run " + std::to_string(runs) + (killed ? ", killed" : ", ended by itself"));
      const Reading reading = readBack(storeFile());
      EXPECT_TRUE(reading.clean);
      EXPECT_EQ(reading.fillerKeys, fillerKeys(kStoreMegabytes));
      for (int n = 2; n <= 6; ++n) EXPECT_EQ(reading.profiles[n], n == 2 ? Slot() : otherSlot(n)) << "slot " << n;
      check(reading.profiles[1]);
    }
    RecordProperty("runs", runs);
    RecordProperty("kills", kills);
    return runs;
  }

  QTemporaryDir home_;
  unsigned seed_;
  std::mt19937 moments_;
};

int32_t number(const std::string& text) { return static_cast<int32_t>(std::stol(text)); }

// The name saved with so many coins. Built up piece by piece: GCC 12's
// optimiser misreads a literal added to a temporary as an overlap.
std::string coinName(int32_t coins) {
  std::string name = "C";
  name += std::to_string(coins);
  return name;
}

// The store alone: each save puts the same count under all ten keys.
TEST_F(KilledSaves, TheStoreHoldsAllTenKeysOfOneSave) {
  int32_t last = 0;
  runUntilSpent("store", 12, 15000, 20, 1500, [&](const Slot& slot) {
    if (slot.empty()) return;
    EXPECT_EQ(slot, Slot(kKeys.size(), slot[0])) << "keys from different saves";
    EXPECT_GE(number(slot[0]), last) << "a saved count was lost";
    last = number(slot[0]);
  });
  EXPECT_GT(last, 0) << "nothing was ever saved";
}

// The whole game, played and saved through the Options window's opening and
// its ways out, the exit menu and the window's close. Every coin is 25 cents and names the save
// ("C" and the coins); every spin stakes 25 cents; no gamble is taken.
TEST_F(KilledSaves, TheGameLeavesEverySlotWhole) {
  int32_t coins = 0;
  runUntilSpent("play", 40, 25000, 20, 2500, [&](const Slot& slot) {
    if (slot.empty()) return;
    const int32_t invested = number(slot[4]), wager = number(slot[5]), total = number(slot[6]),
                  bank = number(slot[7]), games = number(slot[8]);
    EXPECT_EQ(slot[9], coinName(invested / 25)) << "name and money in from different saves";
    EXPECT_EQ(bank, invested - wager + total) << "credit and statistics from different saves";
    EXPECT_EQ(wager, 25 * games) << "stakes and games from different saves";
    EXPECT_GE(invested / 25, coins) << "a saved coin was lost";
    coins = invested / 25;
  });
  EXPECT_GT(coins, 0) << "nothing was ever saved";
}

}  // namespace
