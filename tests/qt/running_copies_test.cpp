// One running copy of the game per settings store: a second start for the
// same store opens no second machine (each would save over what the other
// saved), and a lock left by a copy that was killed does not hold up the
// next start. The copies are the save driver's "copy" mode, started as the
// game starts.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "qt/store_files.h"
#include "running_copy_start.h"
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
  QLockFile holder(tk::qt::RunningCopy::lockFileOf(tk::qt::SettingsStore::fileNameFor("quillmere")));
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

}  // namespace
