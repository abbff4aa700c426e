// The Qt tests need one QApplication for the whole run; they show their
// windows offscreen unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#if __has_include("init_resources.h")
#include "init_resources.h"
#define ZORRIN_INIT_RESOURCES() zorrinInitResources()
#else
#define ZORRIN_INIT_RESOURCES() ((void)0)
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // No test may touch the settings of the user running it.
  QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  ZORRIN_INIT_RESOURCES();
  return RUN_ALL_TESTS();
}
