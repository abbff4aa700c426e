#include "running_copy_start.h"

#include <QMessageBox>

#include "toolkit/qt/settings_store.h"

std::unique_ptr<tk::qt::RunningCopy> startAsTheRunningCopy(const std::string& app) {
  using Start = tk::qt::RunningCopy::Start;
  auto copy = std::make_unique<tk::qt::RunningCopy>(tk::qt::SettingsStore::fileNameFor(app));
  switch (copy->start()) {
    case Start::Alone:
      return copy;
    case Start::HandedOver:
      return nullptr;
    case Start::AlreadyRunning:
      break;
  }
  QMessageBox told(QMessageBox::Information, QStringLiteral("Slots_Zorrin"),
                   QStringLiteral("The game is already running."), QMessageBox::Ok);
  told.setTextFormat(Qt::PlainText);
  told.exec();
  return nullptr;
}
