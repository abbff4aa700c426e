#pragma once
// What stands at a path that is meant to hold a file (the store, a lock):
// reading anything else as one may wait for good (a pipe) or never end (a
// device), and a folder there can neither be read nor replaced.

#include <sys/stat.h>

#include <QFile>
#include <QString>

namespace tk::qt {

// Something other than a file, links followed; false when nothing is there.
inline bool isOtherThanAFile(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

}  // namespace tk::qt
