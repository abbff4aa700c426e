// Starts the game: the Qt application, the embedded pictures and sounds, the
// host that shows the toolkit's windows, and the main window. A second start
// for the same settings store brings the running copy to the front instead:
// two machines on one store would each save over what the other saved.

#include <QApplication>

#include <memory>

#include "core/game.h"
#include "toolkit/qt/qt_host.h"

#include "init_resources.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zorrinInitResources();
  tk::QtHost host;
  if (!host.startAlone(Modzorrin::kApplication)) return 0;

  // The game lives until the program ends; its close handlers end it.
  auto game = std::make_unique<Game>(host);
  game->zorrin.load();
  return app.exec();
}
