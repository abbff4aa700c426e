#include "save/first_frame.h"

#ifdef BENCH_HAVE_XDAMAGE

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>

#include "support/child_process.h"

extern char** environ;

namespace bench {

namespace {

constexpr long long kGiveUpNs = 30'000'000'000LL;

// A window may go before its damage is asked for.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

pid_t spawnQuietly(const std::string& program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* args[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// Waits for the first damage to a window created on the display from now
// on; the time it was seen, or 0 when none came in time.
long long waitForFirstDamage(Display* display, int damageEvents, long long startedNs) {
  const int fd = ConnectionNumber(display);
  while (monotonicNs() - startedNs < kGiveUpNs) {
    if (XPending(display) == 0) {
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    // Damage is asked for as soon as a window exists, before it is mapped
    // or drawn, so no drawing is missed.
    if (event.type == CreateNotify) XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    if (event.type == damageEvents + XDamageNotify) return monotonicNs();
  }
  return 0;
}

}  // namespace

FrameWatch::FrameWatch() {
  display_ = XOpenDisplay(nullptr);
  int damageErrors = 0;
  if (display_ && !XDamageQueryExtension(display_, &damageEvents_, &damageErrors)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
  if (!display_) return;
  XSetErrorHandler(ignoreErrors);
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

FrameWatch::~FrameWatch() {
  if (display_) XCloseDisplay(display_);
}

FirstFrame FrameWatch::time(const std::string& program) {
  FirstFrame result;
  if (!display_) {
    result.failure = "no X display with XDamage";
    return result;
  }
  XSync(display_, True);  // what the last run left is no news of this one
  const long long startedNs = monotonicNs();
  const pid_t pid = spawnQuietly(program);
  if (pid <= 0) {
    result.failure = "could not be started";
    return result;
  }
  const long long frameNs = waitForFirstDamage(display_, damageEvents_, startedNs);
  int status = 0;
  rusage usage{};
  // Whether it ended before it was killed tells a failed start from a slow one.
  const bool endedAlready = wait4(pid, &status, WNOHANG, &usage) == pid;
  if (!endedAlready) {
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
  }
  result.measured = frameNs > 0;
  result.frameMs = static_cast<double>(frameNs - startedNs) / 1e6;
  result.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!result.measured)
    result.failure = !endedAlready       ? "no frame within 30 s"
                     : WIFEXITED(status) ? "ended with exit code " + std::to_string(WEXITSTATUS(status))
                                         : "ended by signal " + std::to_string(WTERMSIG(status));
  return result;
}

}  // namespace bench

#else

namespace bench {
FrameWatch::FrameWatch() = default;
FrameWatch::~FrameWatch() = default;
FirstFrame FrameWatch::time(const std::string&) { return {false, 0, 0, "built without XDamage"}; }
}  // namespace bench

#endif
