#include "toolkit/qt/settings_store.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace tk::qt {

namespace {

constexpr int kMostCopies = 1000;
// Long enough for another run of the game to finish replacing a large store.
constexpr int kLockWaitMs = 3000;

std::unique_ptr<QSettings> open(const QString& app) {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, app);
}

// Text QSettings reads as it stands: UTF-8 throughout, no NUL (a file in
// UTF-16 is mostly NULs).
bool isPlainUtf8(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return true;  // nothing there to lose
  const QByteArray bytes = file.readAll();
  if (bytes.contains('\0')) return false;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8(bytes);  // decoding is what finds the bad bytes
  return !utf8.hasError();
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

}  // namespace

SettingsStore::SettingsStore(const std::string& app) : app_(QString::fromStdString(app)) {
  // The probe parses every section, so its status tells whether the whole
  // file read cleanly. The store opened while it lives shares the parsed
  // file but has a status of its own, which then tells of its writes alone.
  const auto probe = open(app_);
  probe->allKeys();
  settings_ = open(app_);
  readCleanly_ = probe->status() == QSettings::NoError && isPlainUtf8(probe->fileName());
}

std::string SettingsStore::read(const std::string& section, const std::string& key) {
  settings_->beginGroup(QString::fromStdString(section));
  const QVariant value = settings_->value(QString::fromStdString(key));
  settings_->endGroup();
  return textOf(value);
}

bool SettingsStore::write(const std::string& section, const std::vector<Setting>& settings) {
  // The exit menu saves the same slot twice: the second finds nothing new.
  // After a failed write the values held are not the file's: write again.
  if (!unwritten_ && !changes(section, settings)) return true;
  if (!settings_->isWritable()) return false;
  if (!readCleanly_ && !copied_) {
    // Never overwrite what could not be read without a copy of it.
    copied_ = keepUnreadableCopy();
    if (!copied_) return false;
  }
  if (!lockFree()) return false;
  settings_->beginGroup(QString::fromStdString(section));
  // Stored as text: QSettings escapes it, so no value can make another key.
  for (const Setting& setting : settings)
    settings_->setValue(QString::fromStdString(setting.key), QString::fromStdString(setting.value));
  settings_->endGroup();
  // One sync, one replace of the file (QSettings writes a temporary file and
  // renames it over the store), and written through at once, so a process
  // killed later loses nothing saved.
  settings_->sync();
  const QSettings::Status status = settings_->status();
  // A status once set stays, and would hide the errors of later writes.
  if (status != QSettings::NoError) settings_ = open(app_);
  // A format error found on the way (the file changed under us) keeps a
  // later access error from being told: any error counts as not written.
  unwritten_ = status != QSettings::NoError;
  return !unwritten_;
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

QString SettingsStore::copyName(const QString& storeFile, int number) {
  return storeFile + QStringLiteral(".unreadable") + (number > 1 ? QStringLiteral("-%1").arg(number) : QString());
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
