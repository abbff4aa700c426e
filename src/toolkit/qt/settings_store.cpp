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
#include <cerrno>
#include <optional>

#include "toolkit/qt/file_kind.h"
#include "toolkit/qt/save_proof.h"

namespace tk::qt {

namespace {

constexpr int kMostCopies = 1000;
// Long enough for another run of the game to finish replacing a large store.
constexpr int kLockWaitMs = 3000;
// File times move in the kernel's clock ticks: a stamp taken within a tick
// or two of the file's last change cannot tell it from a change in the same
// tick, so such a file is read again at the next look.
constexpr long long kTimeGrainNs = 20'000'000;

SettingsStore::WriterFault writerFault = nullptr;

// A hand-edited file may hold a list where we only ever write text.
std::string textOf(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1String(", ")).toStdString();
  return value.toString().toStdString();
}

// The file's permission bits; only its owner's when it cannot be looked at.
mode_t permissionsOf(const QString& fileName) {
  struct stat status {};
  return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_mode & 0777 : 0600;
}

// Given `mode` before a byte goes in, whatever the umask would have made it.
bool writeWhole(const QString& fileName, const QByteArray& bytes, mode_t mode) {
  QSaveFile file(fileName);
  return file.open(QIODevice::WriteOnly) && ::fchmod(file.handle(), mode) == 0 && file.write(bytes) == bytes.size() &&
         file.commit();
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

// No space left, or no file where the file system counts them: btrfs, and
// tmpfs without a limit on its files, tell none free as they tell none at all.
bool diskIsFull(const QString& folder) {
  struct statvfs space {};
  if (::statvfs(QFile::encodeName(folder).constData(), &space) != 0) return false;
  return space.f_bavail == 0 || (space.f_files > 0 && space.f_favail == 0);
}

// Straight into the new file's descriptor, so that a failure keeps its
// cause: a disk that fills up on the way is told as full.
StoreFault writeAll(int file, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t wrote = ::write(file, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == ENOSPC || errno == EDQUOT)) return StoreFault::DiskFull;
    if (wrote <= 0) return StoreFault::WrittenInPart;
    done += wrote;
  }
  return StoreFault::None;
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
  unread_ = StoreFault::None;
  if (known_.unseen != 0) {
    unread_ = StoreFault::NotReadable;
    return;
  }
  if (known_.size < 0) return;  // nothing there to lose
  QFile file;
  bool isFile = true;
  if (!openFile(fileName_, file, isFile)) {
    unread_ = isFile ? StoreFault::NotReadable : StoreFault::NotAFile;
    return;
  }
  std::optional<QByteArray> bytes = readAtMost(file, kLargestStore);
  if (!bytes)
    unread_ = StoreFault::TooLarge;
  else if (file.error() != QFileDevice::NoError)
    unread_ = StoreFault::NotReadable;
  else
    file_ = IniFile(std::move(*bytes));
}

std::string SettingsStore::read(const std::string& section, const std::string& key) {
  refresh();
  const QString name = IniFile::keyOf(QString::fromStdString(section), QString::fromStdString(key));
  return name.isEmpty() ? std::string() : textOf(file_.value(name).value_or(QVariant()));
}

bool SettingsStore::readCleanly() {
  refresh();
  return unread_ == StoreFault::None && file_.clean();
}

bool SettingsStore::write(const std::string& section, const std::vector<Setting>& settings) {
  refresh();
  // The exit menu saves the same slot twice: the second finds nothing new.
  // After a failed write the values held are not the file's: write again.
  // A file that does not read cleanly is written all the same: repaired.
  const IniFile::Values values = valuesOf(section, settings);
  if (!unwritten_ && file_.clean() && !changes(values)) return true;
  unwritten_ = true;
  if (!QDir().mkpath(QFileInfo(fileName_).path())) return fail(StoreFault::NotWritable);
  // The lock QSettings takes for its own read, merge and write; the wait is
  // bounded, so a lock nobody frees fails the save instead of holding it.
  const QString lockName = fileName_ + QStringLiteral(".lock");
  // QLockFile reads what it finds there: a pipe would hold the save. A link
  // there, even to nothing, it can neither make nor take: it would wait in
  // vain, as QSettings would.
  if (isOtherThanAFile(lockName) || QFileInfo(lockName).isSymLink()) return fail(StoreFault::LockNotAFile);
  QLockFile lock(lockName);
  if (!lock.tryLock(kLockWaitMs))
    return fail(lock.error() == QLockFile::LockFailedError ? StoreFault::HeldByAnotherProgram : whyNoFileIsMade());
  return writeLocked(values);
}

bool SettingsStore::writeLocked(const IniFile::Values& values) {
  refresh();  // another program may have saved while the lock was awaited
  if (unread_ != StoreFault::None) return fail(unread_);
  if (!file_.clean() && !copied_) {
    // Never overwrite what could not be read without a copy of it.
    copied_ = keepUnreadableCopy();
    if (!copied_) return fail(StoreFault::NotCopiedAside);
  }
  QByteArray bytes;
  if (!provenBytes(values, bytes)) {
    // What the byte-keeping writer made would not read back: the whole store
    // is written afresh, as QSettings would lay it out, after a copy aside.
    if (!copied_ && !(copied_ = keepUnreadableCopy())) return fail(StoreFault::NotCopiedBeforeRewrite);
    if (!provenBytes(values, bytes, true)) return fail(StoreFault::NotProven);
  }
  QSaveFile out(fileName_);
  if (!out.open(QIODevice::WriteOnly)) return fail(whyNoFileIsMade());
  if (const StoreFault fault = writeAll(out.handle(), bytes); fault != StoreFault::None) return fail(fault);
  // The new file is flushed to the disk, then renamed over the old.
  if (!out.commit()) {
    if (out.error() == QFileDevice::RenameError) return fail(StoreFault::NotReplaced);
    return fail(diskIsFull(QFileInfo(fileName_).path()) ? StoreFault::DiskFull : StoreFault::WrittenInPart);
  }
  loaded_ = false;  // read at the next look, as written
  unwritten_ = false;
  fault_ = StoreFault::None;
  return true;
}

// The new file's bytes, when read back they prove the save.
bool SettingsStore::provenBytes(const IniFile::Values& values, QByteArray& bytes, bool fresh) const {
  bytes = fresh ? file_.freshWithValues(values) : file_.withValues(values);
  if (writerFault) bytes = writerFault(bytes, fresh);
  return saveReadsBack(file_, IniFile(bytes), values);
}

void SettingsStore::setWriterFault(WriterFault fault) { writerFault = fault; }

// Why no file (the new store, its lock) could be made beside the store.
StoreFault SettingsStore::whyNoFileIsMade() const {
  const QFileInfo folder(QFileInfo(fileName_).path()), store(fileName_);
  if (diskIsFull(folder.filePath())) return StoreFault::DiskFull;
  return !folder.isWritable() || (store.exists() && !store.isWritable()) ? StoreFault::NotWritable
                                                                          : StoreFault::NoNewFile;
}

bool SettingsStore::fail(StoreFault fault) {
  fault_ = fault;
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

// In one piece of the file's size when it does not grow (readAll() grows
// its buffer by doubling, up to 1.6 times a large store's size); the byte
// past its size shows a growth.
std::optional<QByteArray> SettingsStore::readAtMost(QFile& file, qint64 most) {
  if (file.size() > most) return std::nullopt;
  QByteArray bytes(file.size() + 1, Qt::Uninitialized);
  qsizetype got = 0;
  for (qint64 read = 0; (read = file.read(bytes.data() + got, bytes.size() - got)) > 0;) {
    got += read;
    if (got > most) return std::nullopt;
    if (got == bytes.size()) bytes.resize(std::min<qsizetype>(got * 2, most + 1));
  }
  bytes.truncate(got);
  return bytes;
}

QString SettingsStore::copyName(const QString& storeFile, int number) {
  return storeFile + QStringLiteral(".unreadable") + (number > 1 ? QStringLiteral("-%1").arg(number) : QString());
}

SettingsStore::FileStamp SettingsStore::stampOf(const QString& fileName) {
  struct stat status {};
  if (stat(QFile::encodeName(fileName).constData(), &status) != 0) {
    // Not there, or no folder where its folder should be: nothing to lose.
    // A file behind a folder that cannot be searched, or a loop of links, may
    // hold a store all the same.
    FileStamp none;
    if (errno != ENOENT && errno != ENOTDIR) none.unseen = errno;
    return none;
  }
  return {static_cast<long long>(status.st_ino), static_cast<long long>(status.st_size),
          nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

// An earlier copy under a name is kept: the next free name takes this one,
// unless a copy holds these very bytes already. The bytes are the file's as
// read under the lock, so they are the ones the write replaces. The copy is
// as open as the store, never more.
bool SettingsStore::keepUnreadableCopy() const {
  const QByteArray& bytes = file_.bytes();
  for (int number = 1; number <= kMostCopies; ++number) {
    QFile earlier(copyName(fileName_, number));
    if (!earlier.exists()) return writeWhole(earlier.fileName(), bytes, permissionsOf(fileName_));
    if (earlier.size() == bytes.size() && earlier.open(QIODevice::ReadOnly) && earlier.readAll() == bytes) return true;
  }
  return false;
}

}  // namespace tk::qt
