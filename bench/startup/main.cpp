// Start-up benchmark: how long from starting the program until the main
// window is mapped, and until its first frame is painted, and how much
// memory the process has held at most by then. A window that is mapped
// before it is painted shows blank for the difference.
//
//   bench_startup [runs]                 starts the game `runs` times (default
//                                        10) offscreen and, when DISPLAY names
//                                        an X server, as many times on it; prints
//                                        minimum, median and maximum of each figure
//   bench_startup [runs] --against EXE   the same, alternating run by run with
//                                        EXE (another build of this benchmark),
//                                        and the ratio of this build to it
//   bench_startup --once                 one start on QT_QPA_PLATFORM; prints the
//                                        monotonic clock at main(), at the map and
//                                        at the first frame (ns), and the peak RSS (KiB)
//
// Times are taken against the clock read just before the process is spawned.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "init_resources.h"
#include "support/child_process.h"
#include "toolkit/qt/qt_host.h"


namespace {

using bench::monotonicNs;

const long long kMainEntered = monotonicNs();

// Notes the first time any window of the program is exposed: the window
// system has mapped it and it may be seen from then on.
class MapWatch : public QObject {
 public:
  long long mappedNs = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (mappedNs == 0 && event->type() == QEvent::Expose) {
      auto* window = qobject_cast<QWindow*>(watched);
      if (window && window->isExposed()) mappedNs = monotonicNs();
    }
    return false;
  }
};

int measureOnce(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A fresh settings store: the player's own is neither read nor written.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  MapWatch watch;
  app.installEventFilter(&watch);
  zorrinInitResources();
  tk::QtHost host;
  bool painted = false;
  host.setPaintedHook([&](tk::Form&) {
    if (painted) return;
    painted = true;
    const long long paintedNs = monotonicNs();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %lld %lld %ld\n", kMainEntered, watch.mappedNs, paintedNs, usage.ru_maxrss);
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  });

  auto game = std::make_unique<Game>(host);
  game->zorrin.load();
  QTimer::singleShot(30000, &app, [] { std::_Exit(2); });
  return app.exec();
}

struct Sample {
  double mainMs = 0, mappedMs = 0, paintedMs = 0, blankMs = 0;
  long rssKiB = 0;
};

bool runOnce(const char* exe, Sample& sample) {
  const bench::ChildRun run = bench::runChild(exe, {"--once"});
  if (!run.exitedCleanly) return false;
  long long mainNs = 0, mappedNs = 0, paintedNs = 0;
  if (std::sscanf(run.output.c_str(), "%lld %lld %lld %ld", &mainNs, &mappedNs, &paintedNs, &sample.rssKiB) != 4)
    return false;
  auto since = [&run](long long ns) { return static_cast<double>(ns - run.spawnedNs) / 1e6; };
  sample.mainMs = since(mainNs);
  sample.mappedMs = since(mappedNs);
  sample.paintedMs = since(paintedNs);
  sample.blankMs = std::max(0.0, static_cast<double>(paintedNs - mappedNs) / 1e6);
  return true;
}

struct Range {
  double min, median, max;
};

Range range(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

struct Column {
  const char* what;
  const char* unit;
  double Sample::*field;
};

const Column kColumns[] = {
    {"start to main()", "ms", &Sample::mainMs},
    {"start to window mapped", "ms", &Sample::mappedMs},
    {"start to first painted frame", "ms", &Sample::paintedMs},
    {"mapped but not yet painted", "ms", &Sample::blankMs},
};

std::vector<double> field(const std::vector<Sample>& samples, double Sample::*member) {
  std::vector<double> values;
  for (const Sample& s : samples) values.push_back(s.*member);
  return values;
}

std::vector<double> rssMiB(const std::vector<Sample>& samples) {
  std::vector<double> values;
  for (const Sample& s : samples) values.push_back(static_cast<double>(s.rssKiB) / 1024.0);
  return values;
}

void printRow(const char* label, const char* what, const Range& r, const char* unit) {
  std::printf("  %-6s %-30s min %8.1f  median %8.1f  max %8.1f %s\n", label, what, r.min, r.median, r.max, unit);
}

void printRatio(const char* what, const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.size(); ++i)
    if (theirs[i] > 0) ratios.push_back(ours[i] / theirs[i]);
  if (ratios.empty()) return;
  const Range r = range(ratios);
  std::printf("  %-6s %-30s min %8.3f  median %8.3f  max %8.3f (this / other, run by run)\n", "ratio", what, r.min,
              r.median, r.max);
}

// Runs both builds in turn on one platform and prints their figures.
bool measurePlatform(const char* platform, int runs, const char* other) {
  setenv("QT_QPA_PLATFORM", platform, 1);
  std::vector<Sample> ours, theirs;
  for (int i = 0; i < runs; ++i) {
    Sample sample;
    if (other) {
      if (!runOnce(other, sample)) {
        std::fprintf(stderr, "bench_startup: %s: run %d of %s failed\n", platform, i + 1, other);
        return false;
      }
      theirs.push_back(sample);
    }
    if (!runOnce("/proc/self/exe", sample)) {
      std::fprintf(stderr, "bench_startup: %s: run %d failed\n", platform, i + 1);
      return false;
    }
    ours.push_back(sample);
  }
  std::printf("%s, %d runs%s\n", platform, runs, other ? ", alternating with the other build" : "");
  for (const Column& column : kColumns) {
    printRow("this", column.what, range(field(ours, column.field)), column.unit);
    if (!other) continue;
    printRow("other", column.what, range(field(theirs, column.field)), column.unit);
    printRatio(column.what, field(ours, column.field), field(theirs, column.field));
  }
  printRow("this", "peak resident memory", range(rssMiB(ours)), "MiB");
  if (other) {
    printRow("other", "peak resident memory", range(rssMiB(theirs)), "MiB");
    printRatio("peak resident memory", rssMiB(ours), rssMiB(theirs));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return measureOnce(argc, argv);
  int runs = 10;
  const char* other = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
      other = argv[++i];
    else
      runs = std::max(1, std::atoi(argv[i]));
  }
  bool ok = measurePlatform("offscreen", runs, other);
  const char* display = std::getenv("DISPLAY");
  if (display && *display)
    ok = measurePlatform("xcb", runs, other) && ok;
  else
    std::printf("xcb: not measured, DISPLAY names no X server (run under xvfb-run -a)\n");
  return ok ? 0 : 1;
}
