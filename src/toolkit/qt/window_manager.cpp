/*
 * Tells the desktop's window manager what Qt does not pass on: an owner, through Qt's transient
 * parent, and on X11 extra _NET_WM_STATE atoms and an empty title, written straight onto the
 * window's properties over Qt's own connection. The X11 functions find that connection only under
 * the xcb platform and do nothing otherwise; built without X11 they are empty. Each X11 change is
 * flushed at once rather than left in Xlib's output buffer.
 */
#include "toolkit/qt/window_manager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#ifdef ZORRIN_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace tk::qt {

namespace {

#ifdef ZORRIN_HAVE_X11

// Qt's own connection: what is written here reaches the server after what
// Qt has written on the same window, never before it.
Display* qtDisplay() {
  // Under any platform but xcb there is no X display to write to, so the X11 functions return
  // having done nothing.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::vector<Atom> atomList(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<Atom> atoms;
  // Reads up to 1024 atoms of the property; a missing property, one of another type or format, or
  // a failed read gives an empty list.
  if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && type == XA_ATOM && format == 32) {
    // Xlib returns format-32 data as an array of long, which is what Atom is, so the values are
    // copied as they stand.
    const auto* values = reinterpret_cast<const Atom*>(data);
    atoms.assign(values, values + count);
  }
  // Freed whenever Xlib handed back data, whether or not its type matched.
  if (data) XFree(data);
  return atoms;
}

#endif

}  // namespace

void setOwner(QWidget& window, QWidget& owner) {
  // Made now, so that the owner goes with the window when it is first mapped.
  window.winId();
  owner.winId();
  // With no native window there is nothing to give an owner, and nothing is set.
  if (QWindow* handle = window.windowHandle()) handle->setTransientParent(owner.windowHandle());
}

#ifdef ZORRIN_HAVE_X11

void askWindowStates(QWidget& window, const QStringList& states) {
  Display* display = qtDisplay();
  if (!display || states.isEmpty()) return;
  const Window id = static_cast<Window>(window.winId());
  const Atom property = atom(display, "_NET_WM_STATE");
  // Qt keeps the states it finds here when it maps the window.
  std::vector<Atom> atoms = atomList(display, id, property);
  for (const QString& state : states) {
    // Each name becomes an atom, made on the server if it has none yet. A state already present is
    // not added twice: with [above] there and [above, sticky] asked, [above, sticky] is written.
    const Atom wanted = atom(display, state.toLatin1().constData());
    if (std::find(atoms.begin(), atoms.end(), wanted) == atoms.end()) atoms.push_back(wanted);
  }
  // Replaces the whole property with the merged list, so the states found there are kept.
  XChangeProperty(display, id, property, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
  XFlush(display);
}

void showNoTitle(QWidget& window) {
  Display* display = qtDisplay();
  if (!display) return;
  const Window id = static_cast<Window>(window.winId());
  const unsigned char nothing[] = "";
  // Both the UTF-8 name and the older WM_NAME are set to zero bytes, so neither gives the window
  // manager a title to show.
  XChangeProperty(display, id, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"), 8, PropModeReplace,
                  nothing, 0);
  XChangeProperty(display, id, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nothing, 0);
  XFlush(display);
}

#else

void askWindowStates(QWidget&, const QStringList&) {}
void showNoTitle(QWidget&) {}

#endif

void restoreFromMinimised(QWidget& window) {
  // Clears only the minimised bit, so a maximised or full-screen window comes back as it was.
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
}

}  // namespace tk::qt
