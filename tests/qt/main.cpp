// The Qt tests need one QApplication for the whole run; they show their
// windows offscreen unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "init_resources.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // No test may touch the settings of the user running it.
  QTemporaryDir config;
  // Nor play on the user's sound server, start one of its own or leave its
  // runtime folder in /tmp: every host opens the audio device as it starts.
  // Tests that want a server start their own and say where it is.
  if (config.isValid()) {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("PULSE_SERVER", "unix:" + config.filePath("no-sound-server").toUtf8());
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  zorrinInitResources();
  return RUN_ALL_TESTS();
}
