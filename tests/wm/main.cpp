// The window-manager tests run on the X display that with_window_manager.sh
// starts for them, with openbox managing it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "init_resources.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  // No test may touch the settings of the user running it.
  QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  zorrinInitResources();
  return RUN_ALL_TESTS();
}
