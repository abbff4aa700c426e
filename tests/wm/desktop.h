#pragma once
// The X display as the window manager and a taskbar see it: the stacking
// order, the states, titles and owners of the windows, and a mouse click
// made through the XTest extension, which reaches the window manager as a
// player's own click would.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "support/wait_until.h"

struct _XDisplay;

namespace wmtest {

class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  bool open() const { return display_ != nullptr; }
  // Returns once a window manager has taken the display over and acts on
  // what reaches it; false when none did in time.
  bool waitForWindowManager() const;
  // Where the window manager stacks `window`, counted from the bottom; -1
  // while it does not manage it.
  int stackingPlace(WId window) const;
  QStringList states(WId window) const;
  // The title the window asks for, and the one the window manager shows.
  std::optional<QString> title(WId window) const;
  std::optional<QString> shownTitle(WId window) const;
  WId owner(WId window) const;
  // The window the window manager gave the keyboard to.
  WId activeWindow() const;
  // Presses and releases the left button at `point` on the screen.
  void click(QPoint point) const;
  // Returns once the window manager has handled all that reached it before;
  // false when it did not answer in time.
  bool syncWithWindowManager() const;

 private:
  _XDisplay* display_;
};

using ::waitUntil;

}  // namespace wmtest
