// What one frame of the reel animation costs to paint in the Qt host,
// offscreen: the real main window, the real animation, every frame painted
// as the host paints it before its sleep, but without the sleep itself.
// Compared with the frame time of the fastest reel speed, since a frame
// that paints slower than its sleep would stretch every spin.
//
//   zorrin_bench_frame [spins]     (default 20 spins at reel speed 1)

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/game.h"
#include "toolkit/qt/qt_host.h"

#if __has_include("init_resources.h")
#include "init_resources.h"
#define ZORRIN_INIT_RESOURCES() zorrinInitResources()
#else
#define ZORRIN_INIT_RESOURCES() ((void)0)
#endif

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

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

struct Summary {
  double median, p99, worst;
};

Summary summarise(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values[(n - 1) * 99 / 100], values.back()};
}

void spin(Game& game, FrameTimingHost& host, std::mt19937& rng) {
  std::uniform_int_distribution<int> stop(1, 22);
  for (int r = 1; r <= 5; ++r) game.zorrin.reeltarget(r) = -stop(rng) * 1875;
  host.startSpin();
  game.reelAnimation.animate();
}

}  // namespace

int main(int argc, char** argv) {
  const int spins = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The start-up reads a player profile: never the one of the user running this.
  QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  ZORRIN_INIT_RESOURCES();

  FrameTimingHost host;
  if (host.screenDpi() != 96) {
    std::fprintf(stderr, "the screen is not at 96 DPI; the game would refuse to start\n");
    return 2;
  }
  Game game(host);
  game.zorrin.load();
  QCoreApplication::processEvents();
  game.mod.reelspeed = 1;
  game.mod.soundonoff = 0;

  long paints = 0;
  host.setPaintedHook([&paints](tk::Form&) { ++paints; });

  std::mt19937 rng(7);
  spin(game, host, rng);  // warms the picture caches
  host.timing = true;
  paints = 0;
  for (int n = 0; n < spins; ++n) spin(game, host, rng);

  if (host.paintUs.empty() || paints < static_cast<long>(host.paintUs.size())) {
    std::fprintf(stderr, "frames were not painted (%ld paints for %zu frames)\n", paints, host.paintUs.size());
    return 2;
  }
  const Summary paint = summarise(host.paintUs);
  const Summary frame = summarise(host.frameUs);
  const double budgetUs = host.frameMs * 1000.0;
  std::printf("reel animation at reel speed 1: %d spins, %zu frames, %ld paints, %d ms sleep per frame\n", spins,
              host.paintUs.size(), paints, host.frameMs);
  std::printf("paint of one frame:            median %8.1f us, 99th %8.1f us, worst %8.1f us (median %.1f%% of %.0f us)\n",
              paint.median, paint.p99, paint.worst, 100.0 * paint.median / budgetUs, budgetUs);
  std::printf("whole frame (moves and paint): median %8.1f us, 99th %8.1f us, worst %8.1f us (median %.1f%% of %.0f us)\n",
              frame.median, frame.p99, frame.worst, 100.0 * frame.median / budgetUs, budgetUs);
  const bool fits = frame.median < budgetUs;
  std::printf("%s: a typical frame %s within the %d ms that reel speed 1 sleeps after it\n", fits ? "PASS" : "FAIL",
              fits ? "paints" : "does not paint", host.frameMs);
  return fits ? 0 : 1;
}
