// What the reel animation costs to paint in the Qt host: the real main
// window, the real animation, every frame painted as the host paints it
// before its sleep, but without the sleep itself; and what autoplay costs
// the processor in real time, sleeps and all.
//
//   zorrin_bench_frame [spins] [--against EXE]
//       the reel animation, `spins` spins (default 20) at reel speed 1,
//       offscreen and, when DISPLAY names an X server, on it: median and 99th
//       percentile per frame, the processor time of each spin's whole
//       animation, and a check that fails when the median frame costs more
//       than 2 ms. With EXE (another build of this benchmark) each figure is
//       measured for both, in turn, with the ratio of this build to it.
//   zorrin_bench_frame --autoplay SECONDS [--rounds N] [--against EXE]
//       autoplay left running for SECONDS (N rounds, default 3): the share of
//       one core that the program uses meanwhile. The X server's own work is
//       not counted.
//
// The child modes --frames SPINS and --autoplay-once SECONDS run one
// measurement on QT_QPA_PLATFORM and end with a line "= figures...".

#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "core/game.h"
#include "init_resources.h"
#include "support/child_process.h"
#include "toolkit/qt/qt_host.h"


namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameLimitUs = 2000;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Processor time, user and system, of this thread or of the whole process.
double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Range {
  double min, median, p99, max;
};

Range range(std::vector<double> values) {
  if (values.empty()) return {0, 0, 0, 0};
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values[(n - 1) * 99 / 100], values.back()};
}

// Paints each frame exactly as the Qt host does before it sleeps, times it,
// and skips the sleep so that the run takes only the painting time.
class FrameTimingHost : public tk::QtHost {
 public:
  bool timing = false;
  std::vector<double> paintUs;  // the paint before the sleep
  std::vector<double> frameUs;  // from the end of one paint to the end of the next: moves and paint
  int frameMs = 0;              // the sleep the game asks after a frame

  void startSpin() { havePrevious_ = false; }
  void sleep(int ms) override {
    const Clock::time_point start = Clock::now();
    tk::QtHost::sleep(0);
    const Clock::time_point end = Clock::now();
    if (timing) {
      paintUs.push_back(microseconds(end - start));
      if (havePrevious_) frameUs.push_back(microseconds(end - previousEnd_));
      frameMs = frameMs == 0 ? ms : std::min(frameMs, ms);
    }
    previousEnd_ = end;
    havePrevious_ = true;
  }

 private:
  Clock::time_point previousEnd_;
  bool havePrevious_ = false;
};

// The main window loaded on this platform, with a settings store of its own.
struct Setup {
  Setup(int& argc, char** argv) : app((prepare(), argc), argv) { zorrinInitResources(); }
  void prepare() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The start-up reads a player profile: never the one of the user running this.
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  }
  QTemporaryDir config;
  QApplication app;
};

// Lets the window system map the main window: until it is exposed, Qt
// paints nothing and the frames would not count.
void waitUntilShown(tk::QtHost& host, Game& game) {
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QWidget* window = host.window(game.zorrin);
    if (window && window->windowHandle() && window->windowHandle()->isExposed()) return;
    if (Clock::now() > giveUp) return;
  }
}

void spin(Game& game, FrameTimingHost& host, std::mt19937& rng) {
  std::uniform_int_distribution<int> stop(1, 22);
  for (int r = 1; r <= 5; ++r) game.zorrin.reeltarget(r) = -stop(rng) * 1875;
  host.startSpin();
  game.reelAnimation.animate();
}

int measureFrames(int argc, char** argv, int spins) {
  Setup setup(argc, argv);
  FrameTimingHost host;
  if (host.screenDpi() != 96) {
    std::fprintf(stderr, "the screen is not at 96 DPI; the game would refuse to start\n");
    return 2;
  }
  Game game(host);
  game.zorrin.load();
  waitUntilShown(host, game);
  game.mod.reelspeed = 1;
  game.mod.soundonoff = 0;

  long paints = 0;
  host.setPaintedHook([&paints](tk::Form&) { ++paints; });

  std::mt19937 rng(7);
  spin(game, host, rng);  // warms the picture caches
  host.timing = true;
  paints = 0;
  std::vector<double> spinCpuMs;
  for (int n = 0; n < spins; ++n) {
    const double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    spin(game, host, rng);
    spinCpuMs.push_back((cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before) * 1000.0);
  }

  if (host.paintUs.empty() || paints < static_cast<long>(host.paintUs.size())) {
    std::fprintf(stderr, "frames were not painted (%ld paints for %zu frames)\n", paints, host.paintUs.size());
    return 2;
  }
  const Range paint = range(host.paintUs), frame = range(host.frameUs), cpu = range(spinCpuMs);
  std::printf("  %zu frames of %d spins, %ld paints, %d ms sleep per frame at reel speed 1\n", host.paintUs.size(),
              spins, paints, host.frameMs);
  std::printf("  paint of one frame              median %7.1f us  99th %7.1f us  max %7.1f us\n", paint.median,
              paint.p99, paint.max);
  std::printf("  whole frame (moves and paint)   median %7.1f us  99th %7.1f us  max %7.1f us\n", frame.median,
              frame.p99, frame.max);
  std::printf("  processor time of one spin's animation  min %6.2f ms  median %6.2f ms  max %6.2f ms\n", cpu.min,
              cpu.median, cpu.max);
  const bool pass = frame.median <= kFrameLimitUs;
  std::printf("  %s: the median frame costs %.1f us, %s the %.0f us allowed\n", pass ? "PASS" : "FAIL", frame.median,
              pass ? "within" : "more than", kFrameLimitUs);
  std::printf("= %f %f %f %d\n", frame.median, frame.p99, cpu.median, pass ? 1 : 0);
  return 0;
}

int measureAutoplay(int argc, char** argv, int seconds) {
  Setup setup(argc, argv);
  tk::QtHost host;
  if (host.screenDpi() != 96) {
    std::fprintf(stderr, "the screen is not at 96 DPI; the game would refuse to start\n");
    return 2;
  }
  // The notice a first autoplay shows would wait for a click.
  host.saveSetting(Modzorrin::kApplication, "notice", "autoplay", "-1");
  Game game(host);
  game.zorrin.load();
  waitUntilShown(host, game);
  for (int i = 0; i < 4; ++i) game.zorrin.notes.press();

  const Clock::time_point start = Clock::now();
  const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  // Autoplay runs inside its handlers and timers from here on; the end is
  // noted at the first pending-events point after the time is up.
  QTimer::singleShot(0, [&game] { game.zorrin.autoplayon.press(); });
  QTimer::singleShot(seconds * 1000, [&] {
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    std::printf("  autoplay for %.1f s: %.2f s of processor time, %.2f %% of one core, %d games\n", wall, cpu,
                100.0 * cpu / wall, game.mod.games);
    std::printf("= %f\n", 100.0 * cpu / wall);
    std::fflush(stdout);
    std::_Exit(0);
  });
  return setup.app.exec();
}

// Runs `exe` in one of the child modes and passes on what it prints; the
// figures of its last line are returned.
bool runOnce(const char* exe, const std::vector<std::string>& arguments, std::vector<double>& figures) {
  const bench::ChildRun run = bench::runChild(exe, arguments);
  const std::string& text = run.output;
  size_t figuresAt = text.rfind("\n= ");
  if (figuresAt != std::string::npos)
    ++figuresAt;
  else if (text.rfind("= ", 0) == 0)
    figuresAt = 0;
  std::fputs(text.substr(0, figuresAt == std::string::npos ? text.size() : figuresAt).c_str(), stdout);
  if (!run.exitedCleanly || figuresAt == std::string::npos) return false;
  figures.clear();
  const char* cursor = text.c_str() + figuresAt + 2;
  char* end = nullptr;
  for (double value = std::strtod(cursor, &end); end != cursor; value = std::strtod(cursor, &end)) {
    figures.push_back(value);
    cursor = end;
  }
  return true;
}

struct Options {
  int spins = 20;
  int autoplaySeconds = 0;
  int rounds = 0;
  const char* other = nullptr;
};

void printRange(const char* what, const std::vector<double>& values, const char* unit) {
  if (values.empty()) return;
  const Range r = range(values);
  std::printf("  %-44s min %8.3f  median %8.3f  max %8.3f %s\n", what, r.min, r.median, r.max, unit);
}

// One platform: the child mode run `rounds` times, alternating with the
// other build, and the ratios of this build to it.
bool measurePlatform(const char* platform, const Options& options) {
  setenv("QT_QPA_PLATFORM", platform, 1);
  const bool autoplay = options.autoplaySeconds > 0;
  const std::vector<std::string> arguments =
      autoplay ? std::vector<std::string>{"--autoplay-once", std::to_string(options.autoplaySeconds)}
               : std::vector<std::string>{"--frames", std::to_string(options.spins)};
  const int rounds = options.rounds > 0 ? options.rounds : (autoplay ? 3 : 1);
  std::vector<std::vector<double>> ours, theirs;
  bool pass = true;
  for (int round = 1; round <= rounds; ++round) {
    std::vector<double> figures, others;
    bool otherRan = true;
    if (options.other) {
      std::printf("%s, round %d, the other build:\n", platform, round);
      otherRan = runOnce(options.other, arguments, others);
      if (!otherRan) std::printf("  the other build's run failed\n");
    }
    std::printf("%s, round %d, this build:\n", platform, round);
    if (!runOnce("/proc/self/exe", arguments, figures)) {
      std::printf("  this build's run failed\n");
      pass = false;
      continue;
    }
    if (!autoplay && figures.size() > 3 && figures[3] == 0) pass = false;
    // Ratios are taken only from rounds that both builds finished.
    if (!otherRan) continue;
    ours.push_back(figures);
    theirs.push_back(others);
  }
  if (!options.other) return pass;
  const char* names[] = {"whole frame, median", "whole frame, 99th percentile", "one spin's animation, processor"};
  std::printf("%s, this build against the other, round by round:\n", platform);
  const size_t count = autoplay ? 1 : 3;
  for (size_t f = 0; f < count; ++f) {
    std::vector<double> ratios;
    for (size_t r = 0; r < ours.size(); ++r)
      if (f < ours[r].size() && f < theirs[r].size() && theirs[r][f] > 0) ratios.push_back(ours[r][f] / theirs[r][f]);
    printRange(autoplay ? "autoplay share of a core, this / other" : names[f], ratios, "");
  }
  return pass;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--frames") == 0)
    return measureFrames(argc, argv, std::max(1, std::atoi(argv[2])));
  if (argc > 2 && std::strcmp(argv[1], "--autoplay-once") == 0)
    return measureAutoplay(argc, argv, std::max(1, std::atoi(argv[2])));
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
      options.other = argv[++i];
    else if (std::strcmp(argv[i], "--autoplay") == 0 && i + 1 < argc)
      options.autoplaySeconds = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
      options.rounds = std::max(1, std::atoi(argv[++i]));
    else
      options.spins = std::max(1, std::atoi(argv[i]));
  }
  bool ok = measurePlatform("offscreen", options);
  const char* display = std::getenv("DISPLAY");
  if (display && *display)
    ok = measurePlatform("xcb", options) && ok;
  else
    std::printf("xcb: not measured, DISPLAY names no X server (run under xvfb-run -a)\n");
  return ok ? 0 : 1;
}
