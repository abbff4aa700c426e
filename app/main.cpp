// Starts the game: the Qt application, the embedded pictures and sounds, the
// host that shows the toolkit's windows, and the main window.

#include <QApplication>

#include "toolkit/form.h"
#include "toolkit/qt/qt_host.h"

#if __has_include("init_resources.h")
#include "init_resources.h"
#define ZORRIN_INIT_RESOURCES() zorrinInitResources()
#else
#define ZORRIN_INIT_RESOURCES() ((void)0)
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ZORRIN_INIT_RESOURCES();
  tk::QtHost host;

  // Stand-in for the main window until the game's own window class is wired.
  tk::Form main(host, "zorrin");
  main.setCaption("Slots_Zorrin");
  main.setClientSize(12000, 8910);
  main.setPicture(tk::picture("images/background"));
  main.onQueryUnload = [&host] { host.endProgram(); };
  main.load();
  return app.exec();
}
