#pragma once
// Lets Qt's events run until a condition holds, for what the window system
// delivers in its own time.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

// False when `done` still does not hold after `ms` milliseconds.
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}
