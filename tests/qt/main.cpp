// The Qt tests need one QApplication for the whole run; they show their
// windows offscreen unless told otherwise.

#include "support/qt_test_main.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return runQtTests(argc, argv);
}
