#include "toolkit/qt/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

#include "toolkit/qt/file_kind.h"

namespace tk::qt {

namespace {

constexpr int kMostCopies = 1000;
// Long enough for another run of the game to finish replacing a large store.
constexpr int kLockWaitMs = 3000;
// File times move in the kernel's clock ticks: a stamp taken within a tick
// or two of the file's last change cannot tell it from a change in the same
// tick, so such a file is read again at the next look.
constexpr long long kTimeGrainNs = 20'000'000;

const char* const kNotWritable = "The file or its folder cannot be written to.";
const char* const kLocked = "Another program is holding the file (its lock file is in the way).";
const char* const kNotAFile = "Something other than a file (a folder, a pipe or a device) stands in its place.";
const char* const kLockNotAFile =
    "Something other than a file (a folder, a pipe or a device) stands in the place of its lock file.";
const char* const kDiskFull = "The disk is full.";
const char* const kNotRead = "The file cannot be read, and the game will not write over what it cannot read.";
const char* const kNotCopied =
    "The file holds text the game cannot read, and a copy of it could not be made before writing.";
const char* const kNotCreated = "A new file could not be made in the file's folder.";
const char* const kNotWrittenOut = "The new file could not be written in full (is the disk full?).";
const char* const kNotReplaced = "The file could not be replaced.";

// A hand-edited file may hold a list where we only ever write text.
std::string textOf(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1String(", ")).toStdString();
  return value.toString().toStdString();
}

bool writeWhole(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// In one piece of the file's size: readAll() grows its buffer by doubling,
// up to 1.6 times a large store's size.
QByteArray readWhole(QFile& file) {
  QByteArray bytes(file.size(), Qt::Uninitialized);
  const qint64 got = file.read(bytes.data(), bytes.size());
  bytes.truncate(std::max<qint64>(got, 0));
  if (!file.atEnd()) bytes += file.readAll();  // it grew meanwhile
  return bytes;
}

// Without waiting: a pipe in the file's place would hold the open until
// something wrote into it. Only a file is adopted.
bool openFile(const QString& fileName, QFile& file, bool& isFile) {
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  isFile = fd < 0 || (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode));
  if (fd >= 0 && isFile && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  if (fd >= 0) ::close(fd);
  return false;
}

bool diskIsFull(const QString& folder) {
  struct statvfs space {};
  return ::statvfs(QFile::encodeName(folder).constData(), &space) == 0 && (space.f_bavail == 0 || space.f_favail == 0);
}

long long nanoseconds(const timespec& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

long long nowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return nanoseconds(now);
}

}  // namespace

SettingsStore::SettingsStore(const std::string& app) : fileName_(fileNameFor(app)) {}

SettingsStore::SettingsStore(QStringView fileName) : fileName_(fileName.toString()) {}

QString SettingsStore::fileNameFor(const std::string& app) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + QString::fromStdString(app) +
         QStringLiteral(".conf");
}

// The file is read and parsed once for each content it has had.
void SettingsStore::refresh() {
  const FileStamp now = stampOf(fileName_);
  if (loaded_ && now == known_ && !unsure_) return;
  // Taken before the file is read: a change made meanwhile shows next time.
  known_ = now;
  unsure_ = now.size >= 0 && nowNs() - now.changedNs < kTimeGrainNs;
  load();
}

void SettingsStore::load() {
  file_ = IniFile();  // the old content goes before the new comes
  loaded_ = true;
  copied_ = false;
  isFile_ = true;
  readable_ = known_.size < 0;  // nothing there to lose
  QFile file;
  if (readable_ || !openFile(fileName_, file, isFile_)) return;
  QByteArray bytes = readWhole(file);
  readable_ = file.error() == QFileDevice::NoError;
  if (readable_) file_ = IniFile(std::move(bytes));
}

std::string SettingsStore::read(const std::string& section, const std::string& key) {
  refresh();
  const QString name = IniFile::keyOf(QString::fromStdString(section), QString::fromStdString(key));
  return name.isEmpty() ? std::string() : textOf(file_.value(name).value_or(QVariant()));
}

bool SettingsStore::readCleanly() {
  refresh();
  return readable_ && file_.clean();
}

bool SettingsStore::write(const std::string& section, const std::vector<Setting>& settings) {
  refresh();
  // The exit menu saves the same slot twice: the second finds nothing new.
  // After a failed write the values held are not the file's: write again.
  const IniFile::Values values = valuesOf(section, settings);
  if (!unwritten_ && !changes(values)) return true;
  unwritten_ = true;
  if (!QDir().mkpath(QFileInfo(fileName_).path())) return fail(kNotWritable);
  // The lock QSettings takes for its own read, merge and write; the wait is
  // bounded, so a lock nobody frees fails the save instead of holding it.
  const QString lockName = fileName_ + QStringLiteral(".lock");
  // QLockFile reads what it finds there: a pipe would hold the save.
  if (isOtherThanAFile(lockName)) return fail(kLockNotAFile);
  QLockFile lock(lockName);
  if (!lock.tryLock(kLockWaitMs)) return fail(lock.error() == QLockFile::LockFailedError ? kLocked : whyNoFileIsMade());
  return writeLocked(values);
}

bool SettingsStore::writeLocked(const IniFile::Values& values) {
  refresh();  // another program may have saved while the lock was awaited
  if (!readable_) return fail(isFile_ ? kNotRead : kNotAFile);
  if (!file_.clean() && !copied_) {
    // Never overwrite what could not be read without a copy of it.
    copied_ = keepUnreadableCopy();
    if (!copied_) return fail(kNotCopied);
  }
  QSaveFile out(fileName_);
  if (!out.open(QIODevice::WriteOnly)) return fail(whyNoFileIsMade());
  if (!file_.writeTo(out, values)) return fail(kNotWrittenOut);
  // The new file is flushed to the disk, then renamed over the old.
  if (!out.commit()) return fail(out.error() == QFileDevice::RenameError ? kNotReplaced : kNotWrittenOut);
  loaded_ = false;  // read at the next look, as written
  unwritten_ = false;
  failure_.clear();
  return true;
}

// Why no file (the new store, its lock) could be made beside the store.
const char* SettingsStore::whyNoFileIsMade() const {
  const QFileInfo folder(QFileInfo(fileName_).path()), store(fileName_);
  if (diskIsFull(folder.filePath())) return kDiskFull;
  return !folder.isWritable() || (store.exists() && !store.isWritable()) ? kNotWritable : kNotCreated;
}

bool SettingsStore::fail(const char* reason) {
  failure_ = reason;
  return false;
}

bool SettingsStore::changes(const IniFile::Values& values) const {
  return std::any_of(values.begin(), values.end(), [&](const auto& value) {
    const std::optional<QVariant> stored = file_.value(value.first);
    return !stored || textOf(*stored) != value.second.toStdString();
  });
}

// Under their full keys; a key QSettings would not store is left out.
IniFile::Values SettingsStore::valuesOf(const std::string& section, const std::vector<Setting>& settings) {
  const QString group = QString::fromStdString(section);
  IniFile::Values values;
  for (const Setting& setting : settings) {
    const QString key = IniFile::keyOf(group, QString::fromStdString(setting.key));
    if (!key.isEmpty()) values.emplace_back(key, QString::fromStdString(setting.value));
  }
  return values;
}

QString SettingsStore::copyName(const QString& storeFile, int number) {
  return storeFile + QStringLiteral(".unreadable") + (number > 1 ? QStringLiteral("-%1").arg(number) : QString());
}

SettingsStore::FileStamp SettingsStore::stampOf(const QString& fileName) {
  struct stat status {};
  if (stat(QFile::encodeName(fileName).constData(), &status) != 0) return {};
  return {static_cast<long long>(status.st_ino), static_cast<long long>(status.st_size),
          nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

// An earlier copy under a name is kept: the next free name takes this one,
// unless a copy holds these very bytes already. The bytes are the file's as
// read under the lock, so they are the ones the write replaces.
bool SettingsStore::keepUnreadableCopy() const {
  const QByteArray& bytes = file_.bytes();
  for (int number = 1; number <= kMostCopies; ++number) {
    QFile earlier(copyName(fileName_, number));
    if (!earlier.exists()) return writeWhole(earlier.fileName(), bytes);
    if (earlier.size() == bytes.size() && earlier.open(QIODevice::ReadOnly) && earlier.readAll() == bytes) return true;
  }
  return false;
}

}  // namespace tk::qt
