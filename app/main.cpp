// Starts the game: the Qt application, then (when no other copy runs on the
// same settings store) the embedded pictures and sounds, the host that shows
// the toolkit's windows, and the main window.

#include <QApplication>

#include <memory>

#include "core/game.h"
#include "running_copy_start.h"
#include "toolkit/qt/qt_host.h"

#include "init_resources.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::unique_ptr<tk::qt::RunningCopy> runningCopy = startAsTheRunningCopy(Modzorrin::kApplication);
  if (!runningCopy) return 0;
  zorrinInitResources();
  tk::QtHost host;
  host.holdRunningCopy(std::move(runningCopy));

  // The game lives until the program ends; its close handlers end it.
  auto game = std::make_unique<Game>(host);
  game->zorrin.load();
  return app.exec();
}
