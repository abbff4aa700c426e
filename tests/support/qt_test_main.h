#pragma once
// The body of a Qt test program's main: one QApplication for the whole run,
// the embedded pictures and sounds, and a settings folder of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "init_resources.h"

inline int runQtTests(int argc, char** argv) {
  // No test may touch the settings of the user running it.
  QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  zorrinInitResources();
  return RUN_ALL_TESTS();
}
