#pragma once
// The body of a Qt test program's main: one QApplication for the whole run,
// the embedded pictures and sounds, a settings folder of its own and no
// sound server but one a test starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "init_resources.h"

inline int runQtTests(int argc, char** argv) {
  // No test may touch the settings of the user running it.
  QTemporaryDir config;
  // Nor play on the user's sound server, start one of its own or leave its
  // runtime folder in /tmp: every host opens the audio device as it starts.
  // Tests that want a server start their own and say where it is.
  if (config.isValid()) {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("PULSE_SERVER", "unix:" + config.filePath("no-sound-server").toUtf8());
  }
  // Nor meet the user's running game: the copies of a run meet in a runtime
  // folder of the run's own (made for its owner alone, as a session's is).
  QTemporaryDir runtime;
  if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  zorrinInitResources();
  return RUN_ALL_TESTS();
}
