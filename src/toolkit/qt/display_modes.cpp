/*
 * Lists and switches X screen sizes through RandR, opening one display connection on first use and
 * holding it until destruction. Each query reads a fresh screen configuration while a temporary
 * error handler swallows X errors. change records the size index and rotation in force before its
 * first real switch so that a 0 x 0 request can put them back. Without RandR support compiled in,
 * every call fails or does nothing.
 */
#include "toolkit/qt/display_modes.h"

#ifdef ZORRIN_HAVE_XRANDR
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#endif

namespace tk::qt {

#ifdef ZORRIN_HAVE_XRANDR

namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

// Xlib's own handler ends the process on any error; a refused request here
// must only leave the display as it was.
int ignoreError(Display*, XErrorEvent*) { return 0; }

struct QuietErrors {
  QuietErrors() : previous(XSetErrorHandler(ignoreError)) {}
  ~QuietErrors() { XSetErrorHandler(previous); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  XErrorHandler previous;
};

// The screen's configuration, freed when it goes out of scope.
struct ScreenConfig {
  explicit ScreenConfig(Display* display)
      : display(display), root(DefaultRootWindow(display)), config(XRRGetScreenInfo(display, root)) {}
  ~ScreenConfig() {
    if (config) XRRFreeScreenConfigInfo(config);
  }
  ScreenConfig(const ScreenConfig&) = delete;
  ScreenConfig& operator=(const ScreenConfig&) = delete;
  Display* display;
  Window root;
  XRRScreenConfiguration* config;
};

}  // namespace

DisplayModes::~DisplayModes() {
  if (display_) XCloseDisplay(asDisplay(display_));
}

bool DisplayModes::open() {
  // Tried only once: a display or extension that was missing the first time stays missing, and
  // later calls just report whether a connection is held.
  if (opened_) return display_ != nullptr;
  opened_ = true;
  if (!usable_) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int eventBase = 0, errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
    XCloseDisplay(display);
    return false;
  }
  display_ = display;
  return true;
}

bool DisplayModes::list(int index, DisplayMode& mode) {
  if (index < 0 || !open()) return false;
  QuietErrors quiet;
  ScreenConfig screen(asDisplay(display_));
  if (!screen.config) return false;
  int count = 0;
  XRRScreenSize* sizes = XRRConfigSizes(screen.config, &count);
  // An index past the last size RandR reports ends the listing.
  if (!sizes || index >= count) return false;
  mode.fields = DisplayMode::kWidthField | DisplayMode::kHeightField;
  mode.width = sizes[index].width;
  mode.height = sizes[index].height;
  return true;
}

void DisplayModes::change(const DisplayMode& mode) {
  if (!open()) return;
  QuietErrors quiet;
  ScreenConfig screen(asDisplay(display_));
  if (!screen.config) return;
  int count = 0;
  XRRScreenSize* sizes = XRRConfigSizes(screen.config, &count);
  Rotation rotation = 0;
  const SizeID current = XRRConfigCurrentConfiguration(screen.config, &rotation);
  int target = -1;
  Rotation targetRotation = rotation;
  if (mode.width == 0 && mode.height == 0) {
    if (original_ < 0) return;  // never switched: the display is in its own mode
    target = original_;
    targetRotation = originalRotation_;
  } else {
    // When several sizes match, the last one found is used.
    for (int i = 0; i < count && sizes; ++i)
      if (sizes[i].width == mode.width && sizes[i].height == mode.height) target = i;
    if (target < 0) return;  // a size the screen cannot take changes nothing
  }
  // Already in that mode: nothing is sent and no original mode is recorded.
  if (target == current && targetRotation == rotation) return;
  if (original_ < 0) {
    original_ = current;
    originalRotation_ = rotation;
  }
  XRRSetScreenConfig(screen.display, screen.config, screen.root, target, targetRotation, CurrentTime);
  // Waits for the server's answer while the quiet handler is still installed, so an error from the
  // request lands there.
  XSync(screen.display, False);
}

#else

DisplayModes::~DisplayModes() = default;
bool DisplayModes::open() { return false; }
bool DisplayModes::list(int, DisplayMode&) { return false; }
void DisplayModes::change(const DisplayMode&) {}

#endif

}  // namespace tk::qt
