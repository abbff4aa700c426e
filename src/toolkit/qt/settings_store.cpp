#include "toolkit/qt/settings_store.h"

#include <sys/stat.h>

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "toolkit/qt/store_scan.h"

namespace tk::qt {

namespace {

constexpr int kMostCopies = 1000;
// Long enough for another run of the game to finish replacing a large store.
constexpr int kLockWaitMs = 3000;
constexpr qint64 kScanPiece = 64 * 1024;

const char* const kNotWritable = "The file or its folder cannot be written to.";
const char* const kLocked = "Another program is holding the file (its lock file is in the way).";
const char* const kNotCopied =
    "The file holds text the game cannot read, and a copy of it could not be made before writing.";
const char* const kNotReplaced = "The file could not be replaced.";

std::unique_ptr<QSettings> open(const QString& app) {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app);
}

// A hand-edited file may hold a list where we only ever write text.
std::string textOf(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1String(", ")).toStdString();
  return value.toString().toStdString();
}

bool writeWhole(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

long long nanoseconds(const timespec& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

}  // namespace

SettingsStore::SettingsStore(const std::string& app) : app_(QString::fromStdString(app)) {
  settings_ = open(app_);
  refresh();
}

// The file is checked once for each content it has had: a byte scan, and
// QSettings' own status from reading it. Nothing walks every key.
void SettingsStore::refresh() {
  const FileStamp now = stampOf(settings_->fileName());
  if (now == known_ && !reread_) return;
  // Taken before the file is read: a change made meanwhile shows next time.
  known_ = now;
  reread_ = false;
  // A fresh QSettings reads the changed file again (it tells a change by the
  // file's size and modification time, to the millisecond), and its status
  // is its own (a status once set stays for the object's life).
  settings_.reset();
  settings_ = open(app_);
  clean_ = settings_->status() == QSettings::NoError && readsCleanly(settings_->fileName());
  copied_ = false;
}

std::string SettingsStore::read(const std::string& section, const std::string& key) {
  refresh();
  settings_->beginGroup(QString::fromStdString(section));
  const QVariant value = settings_->value(QString::fromStdString(key));
  settings_->endGroup();
  return textOf(value);
}

bool SettingsStore::readCleanly() {
  refresh();
  return clean_;
}

bool SettingsStore::write(const std::string& section, const std::vector<Setting>& settings) {
  refresh();
  // The exit menu saves the same slot twice: the second finds nothing new.
  // After a failed write the values held are not the file's: write again.
  if (!unwritten_ && !changes(section, settings)) return true;
  unwritten_ = true;
  if (!settings_->isWritable()) return fail(kNotWritable);
  if (!clean_ && !copied_) {
    // Never overwrite what could not be read without a copy of it.
    copied_ = keepUnreadableCopy();
    if (!copied_) return fail(kNotCopied);
  }
  if (!lockFree()) return fail(kLocked);
  settings_->beginGroup(QString::fromStdString(section));
  // Stored as text: QSettings escapes it, so no value can make another key.
  for (const Setting& setting : settings)
    settings_->setValue(QString::fromStdString(setting.key), QString::fromStdString(setting.value));
  settings_->endGroup();
  // One sync, one replace of the file (QSettings writes a temporary file and
  // renames it over the store), and written through at once, so a process
  // killed later loses nothing saved.
  settings_->sync();
  // A format error found on the way (the file changed under us) keeps a
  // later access error from being told: any error counts as not written.
  if (settings_->status() != QSettings::NoError) {
    reread_ = true;  // read again before the next read or write
    return fail(settings_->status() == QSettings::AccessError ? kNotWritable : kNotReplaced);
  }
  // What QSettings wrote reads cleanly, and is the file the game knows.
  known_ = stampOf(settings_->fileName());
  clean_ = true;
  unwritten_ = false;
  failure_.clear();
  return true;
}

bool SettingsStore::fail(const char* reason) {
  failure_ = reason;
  return false;
}

// QSettings waits for its lock file without end, and a lock nobody frees (a
// folder of that name, a stray file younger than QLockFile's stale time)
// would freeze the game at every save. The wait here is bounded: a lock still
// held after it fails the save, which the next save tries again.
bool SettingsStore::lockFree() const {
  QLockFile lock(settings_->fileName() + QStringLiteral(".lock"));
  if (!lock.tryLock(kLockWaitMs)) return false;
  lock.unlock();
  return true;
}

bool SettingsStore::changes(const std::string& section, const std::vector<Setting>& settings) {
  settings_->beginGroup(QString::fromStdString(section));
  const bool changed = std::any_of(settings.begin(), settings.end(), [this](const Setting& setting) {
    const QString key = QString::fromStdString(setting.key);
    return !settings_->contains(key) || textOf(settings_->value(key)) != setting.value;
  });
  settings_->endGroup();
  return changed;
}

QString SettingsStore::fileNameFor(const std::string& app) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/") +
         QString::fromStdString(app) + QStringLiteral(".conf");
}

QString SettingsStore::copyName(const QString& storeFile, int number) {
  return storeFile + QStringLiteral(".unreadable") + (number > 1 ? QStringLiteral("-%1").arg(number) : QString());
}

bool SettingsStore::readsCleanly(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return !file.exists();  // nothing there to lose
  StoreScan scan;
  QByteArray piece(kScanPiece, Qt::Uninitialized);
  qint64 got = 0;
  while (scan.stillClean() && (got = file.read(piece.data(), kScanPiece)) > 0)
    scan.feed(piece.constData(), static_cast<size_t>(got));
  return got >= 0 && scan.clean();
}

SettingsStore::FileStamp SettingsStore::stampOf(const QString& fileName) {
  struct stat status {};
  if (stat(QFile::encodeName(fileName).constData(), &status) != 0) return {};
  return {static_cast<long long>(status.st_ino), static_cast<long long>(status.st_size),
          nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

// An earlier copy under a name is kept: the next free name takes this one,
// unless a copy holds these very bytes already.
bool SettingsStore::keepUnreadableCopy() {
  const QString storeFile = settings_->fileName();
  QFile original(storeFile);
  if (!original.open(QIODevice::ReadOnly)) return !original.exists();
  const QByteArray bytes = original.readAll();
  if (original.error() != QFileDevice::NoError) return false;
  for (int number = 1; number <= kMostCopies; ++number) {
    QFile earlier(copyName(storeFile, number));
    if (!earlier.exists()) return writeWhole(earlier.fileName(), bytes);
    if (earlier.open(QIODevice::ReadOnly) && earlier.readAll() == bytes) return true;
  }
  return false;
}

}  // namespace tk::qt
