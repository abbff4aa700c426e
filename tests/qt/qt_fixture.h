#pragma once
// A form on the Qt host, opened offscreen, and the user's hand on it: mouse
// and keyboard events sent to its client area as the window system would.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "toolkit/form.h"
#include "toolkit/qt/qt_host.h"

namespace qttest {

// Twips of a whole number of pixels, to lay out test forms in pixels.
constexpr int tw(int pixels) { return pixels * tk::kTwipsPerPixel; }

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

inline void press(QWidget* widget, QPoint point) {
  sendMouse(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}
inline void release(QWidget* widget, QPoint point) {
  sendMouse(widget, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}
inline void clickAt(QWidget* widget, QPoint point) {
  press(widget, point);
  release(widget, point);
}
inline void moveTo(QWidget* widget, QPoint point) {
  sendMouse(widget, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
}

inline void typeKey(QWidget* widget, int key, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &event);
}

class QtHostTest : public ::testing::Test {
 public:
  // Loads the form with a client area of `width` x `height` pixels and lets
  // the window come up.
  void open(int width = 200, int height = 150) {
    form.setClientSize(tw(width), tw(height));
    form.load();
    QCoreApplication::processEvents();
  }
  QWidget* client() const { return host.clientArea(form); }
  QImage shot() const { return client()->grab().toImage(); }
  QRgb pixel(QPoint point) const { return shot().pixel(point) & 0xFFFFFFu; }

  tk::QtHost host;
  tk::Form form{host, "testform"};
};

}  // namespace qttest
