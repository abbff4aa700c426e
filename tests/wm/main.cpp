// The window-manager tests run on the X display that with_window_manager.sh
// starts for them, with openbox managing it.

#include "support/qt_test_main.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  return runQtTests(argc, argv);
}
