#include "running_copy_start.h"

#include <QMessageBox>

#include "toolkit/qt/settings_store.h"

namespace {

void tell(QMessageBox::Icon icon, const QString& words) {
  QMessageBox told(icon, QStringLiteral("Slots_Zorrin"), words, QMessageBox::Ok);
  told.setTextFormat(Qt::PlainText);
  told.exec();
}

}  // namespace

std::unique_ptr<tk::qt::RunningCopy> startAsTheRunningCopy(const std::string& app) {
  using Start = tk::qt::RunningCopy::Start;
  const QString store = tk::qt::SettingsStore::fileNameFor(app);
  auto copy = std::make_unique<tk::qt::RunningCopy>(store);
  switch (copy->start()) {
    case Start::Alone:
      return copy;
    case Start::HandedOver:
      return nullptr;
    case Start::AlreadyRunning:
      tell(QMessageBox::Information, QStringLiteral("The game is already running."));
      return nullptr;
    // Still one machine: the lock on the store's folder keeps a second out.
    case Start::LockFileNotOpened:
      tell(QMessageBox::Warning,
           QStringLiteral("The game cannot open its lock file:\n%1\n\nThe game runs, but starting it again will "
                          "not bring this window to the front. Removing that file puts this right.")
               .arg(copy->lockFile()));
      return copy;
    // Nowhere beside the store keeps a lock (its file system keeps none, or
    // the folder can be neither read nor written), or the folder cannot be
    // read to see the lock a copy without a lock file holds there: refusing
    // would keep the player out of the game for good, so the player is
    // warned instead.
    case Start::Unguarded:
      tell(QMessageBox::Warning,
           QStringLiteral("The game cannot keep a second copy of itself from running on the settings in:\n%1\n\n"
                          "Start it only once: two copies would each save over the other's money.")
               .arg(store));
      return copy;
  }
  return nullptr;
}
