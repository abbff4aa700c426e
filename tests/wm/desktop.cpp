#include "desktop.h"

#include <QElapsedTimer>
#include <vector>

// After Qt's headers: Xlib's macros would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace wmtest {

namespace {

// The items of a property, of any format, as whole numbers.
std::vector<unsigned long> items(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> result;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                         &format, &count, &remaining, &data) == Success &&
      data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    result.assign(values, values + count);
  }
  if (data) XFree(data);
  return result;
}

std::optional<QString> text(Display* display, Window window, const char* name) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::optional<QString> result;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, AnyPropertyType,
                         &actualType, &format, &count, &remaining, &data) == Success &&
      actualType != None && format == 8)
    result = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
  if (data) XFree(data);
  return result;
}

}  // namespace

Desktop::Desktop() : display_(XOpenDisplay(nullptr)) {}

Desktop::~Desktop() {
  if (display_) XCloseDisplay(display_);
}

bool Desktop::waitForWindowManager() const {
  // openbox announces itself before its event loop runs, and a window mapped
  // in between would wait unmanaged until something else reached it: only
  // an answer shows that the loop runs.
  return waitUntil([this] {
           return !items(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
         }) &&
         syncWithWindowManager();
}

int Desktop::stackingPlace(WId window) const {
  const auto stacking = items(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
  for (size_t i = 0; i < stacking.size(); ++i)
    if (stacking[i] == window) return static_cast<int>(i);
  return -1;
}

QStringList Desktop::states(WId window) const {
  QStringList names;
  for (unsigned long state : items(display_, window, "_NET_WM_STATE", XA_ATOM)) {
    char* name = XGetAtomName(display_, state);
    if (!name) continue;
    names << QString::fromLatin1(name);
    XFree(name);
  }
  return names;
}

std::optional<QString> Desktop::title(WId window) const { return text(display_, window, "_NET_WM_NAME"); }

std::optional<QString> Desktop::shownTitle(WId window) const {
  return text(display_, window, "_NET_WM_VISIBLE_NAME");
}

WId Desktop::owner(WId window) const {
  Window owner = 0;
  return XGetTransientForHint(display_, window, &owner) ? owner : 0;
}

WId Desktop::activeWindow() const {
  const auto active = items(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? 0 : active.front();
}

void Desktop::click(QPoint point) const {
  XTestFakeMotionEvent(display_, -1, point.x(), point.y(), CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

bool Desktop::syncWithWindowManager() const {
  // The window manager answers a request for frame extents by setting them
  // on the asking window, and it handles what reaches it in order. The
  // request goes again while unanswered: one that reached the window manager
  // as it started may wait there until something else arrives.
  const Window root = DefaultRootWindow(display_);
  const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  QElapsedTimer sinceAsked;
  const bool answered = waitUntil([&] {
    if (!items(display_, probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).empty()) return true;
    if (!sinceAsked.isValid() || sinceAsked.hasExpired(100)) {
      XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
      XSync(display_, False);
      sinceAsked.start();
    }
    return false;
  });
  XDestroyWindow(display_, probe);
  XSync(display_, False);
  return answered;
}

}  // namespace wmtest
