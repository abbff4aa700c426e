// Start-up benchmark: how long from the process's start until the main
// window's first frame is painted, and how much memory the process has held
// at most by then.
//
//   bench_startup [runs]      starts itself `runs` times (default 10) and
//                             prints the minimum, median and maximum
//   bench_startup --once      one measured start, one line of numbers
//
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "toolkit/qt/qt_host.h"

#if __has_include("init_resources.h")
#include "init_resources.h"
#define ZORRIN_INIT_RESOURCES() zorrinInitResources()
#else
#define ZORRIN_INIT_RESOURCES() ((void)0)
#endif

extern char** environ;

namespace {

const auto kMainEntered = std::chrono::steady_clock::now();

// Milliseconds since the kernel started this process (to its clock tick).
double msSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces: count fields after its closing bracket.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i != 22) continue;
    const double startTicks = std::stod(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return -1;
}

int measureOnce(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A fresh settings store: the player's own is neither read nor written.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  ZORRIN_INIT_RESOURCES();
  tk::QtHost host;
  bool painted = false;
  host.setPaintedHook([&](tk::Form&) {
    if (painted) return;
    painted = true;
    const double sinceStart = msSinceProcessStart();
    const double sinceMain =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kMainEntered).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f %.2f %ld\n", sinceStart, sinceMain, usage.ru_maxrss);
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  });

  auto game = std::make_unique<Game>(host);
  game->zorrin.load();
  QTimer::singleShot(30000, &app, [] { std::_Exit(2); });
  return app.exec();
}

struct Sample {
  double sinceStart = 0, sinceMain = 0;
  long rssKiB = 0;
};

bool runChild(const char* self, Sample& sample) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char once[] = "--once";
  char* args[] = {const_cast<char*>(self), once, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  std::string text;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  return std::sscanf(text.c_str(), "%lf %lf %ld", &sample.sinceStart, &sample.sinceMain, &sample.rssKiB) == 3;
}

template <typename T>
void report(const char* what, std::vector<T> values, const char* unit) {
  std::sort(values.begin(), values.end());
  std::printf("%-34s min %9.2f  median %9.2f  max %9.2f %s\n", what, static_cast<double>(values.front()),
              static_cast<double>(values[values.size() / 2]), static_cast<double>(values.back()), unit);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--once") == 0) return measureOnce(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  std::vector<double> sinceStart, sinceMain;
  std::vector<long> rss;
  for (int i = 0; i < runs; ++i) {
    Sample sample;
    if (!runChild("/proc/self/exe", sample)) {
      std::fprintf(stderr, "bench_startup: run %d failed\n", i + 1);
      return 1;
    }
    sinceStart.push_back(sample.sinceStart);
    sinceMain.push_back(sample.sinceMain);
    rss.push_back(sample.rssKiB);
  }
  std::printf("startup over %d runs\n", runs);
  report("process start to first frame", sinceStart, "ms (10 ms ticks)");
  report("main() to first frame", sinceMain, "ms");
  report("peak resident memory", rss, "KiB");
  return 0;
}
