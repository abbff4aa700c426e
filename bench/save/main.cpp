// Save benchmark: over settings stores of 10 KB, 1 MB and 10 MB, how long the
// game takes to read its slot at start-up, to save one slot, and to close,
// by the window's close and by the exit menu (which saves twice).
//
//   bench_save [runs] [other]   `runs` fresh processes per store and way of
//                               closing (default 5); with `other`, another
//                               build of this benchmark, the two take turns
//                               and each figure is shown for both with the
//                               ratio this / other, pair by pair
//   bench_save --once close|exit   one measured run on the store that
//                               XDG_CONFIG_HOME points at
//   bench_save startup [runs] [other-game]   the game itself (this build's
//                               zorrin, and `other-game`, any build of the
//                               game, taking turns) started `runs` times
//                               (default 5) on each store, timed from outside
//                               on the X server DISPLAY names: spawn to first
//                               frame, and the peak resident memory by then
//   bench_save keys [runs]      one key of a slot read, and the slot saved,
//                               by the game's store and by QSettings taking
//                               turns on the same bytes, `runs` times
//                               (default 3) over stores of 1, 10 and 100 MB
//                               with the bulk in other sections and in the
//                               player's own: the medians, and the median of
//                               ours / QSettings pair by pair
//
// A store is the six player slots followed by sections of keys no slot uses
// (100 keys of 100 bytes each), as a long-lived or hand-made store holds; or,
// for `keys`, with the same keys inside the first player's section.
// Offscreen unless QT_QPA_PLATFORM says otherwise.

#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "init_resources.h"
#include "save/first_frame.h"
#include "support/child_process.h"
#include "toolkit/qt/qt_host.h"
#include "toolkit/qt/settings_store.h"

namespace {

double nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Prints the start-up and save times and the moment the close begins; the
// parent takes the close as ending when the process has ended.
int measureOnce(int argc, char** argv, bool byExitMenu) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zorrinInitResources();
  tk::QtHost host;
  auto game = std::make_unique<Game>(host);
  const double loading = nowMs();
  game->zorrin.load();
  const double saving = nowMs();
  game->mod.bank += 25;
  game->mod.saveslot();
  const double saved = nowMs();
  game->mod.bank += 25;  // so the close has something new to save
  std::printf("%.3f %.3f %.3f\n", saving - loading, saved - saving, nowMs());
  std::fflush(stdout);
  if (byExitMenu)
    game->zorrin.mnuexit.onClick();
  else
    game->zorrin.close();
  return 3;  // the close ends the program: never here
}

// Where the keys no slot uses stand.
enum class Bulk { OtherSections, PlayersOwn };

void writeStore(const std::string& folder, long bytes, Bulk bulk = Bulk::OtherSections) {
  std::ofstream out(folder + "/quillmere.conf", std::ios::trunc);
  const std::string value(90, 'x');
  auto writeBulk = [&](bool inSections) {
    for (long key = 0, written = 0; written < bytes; ++key) {
      if (inSections && key % 100 == 0) out << "[filler" << key / 100 << "]\n";
      out << "key" << (inSections ? key % 100 : key) << "=" << value << "\n";
      written += 96;
    }
  };
  for (int n = 1; n <= 6; ++n) {
    out << "[player" << n << "]\namountinvested=5000\nbank=5000\ncurrentplayer=Player " << n
        << "\ngames=0\nmachinepay=6\nreelspeed=1\nsoundonoff=0\ntotal=0\nwager=0\nwinroll=0\n";
    if (n == 1 && bulk == Bulk::PlayersOwn) writeBulk(false);
  }
  if (bulk == Bulk::OtherSections) writeBulk(true);
}

struct Sample {
  double load = 0, save = 0, close = 0;
};

bool runOnce(const std::string& program, const char* how, Sample& sample) {
  const bench::ChildRun run = bench::runChild(program, {"--once", how});
  const double ended = nowMs();
  double closing = 0;
  if (!run.exitedCleanly) return false;
  if (std::sscanf(run.output.c_str(), "%lf %lf %lf", &sample.load, &sample.save, &closing) != 3) return false;
  sample.close = ended - closing;
  return true;
}

struct Figures {
  std::vector<double> load, save, close, exit;
};

struct Range {
  double min, median, max;
};

Range rangeOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2], values.back()};
}

std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(b[i] > 0 ? a[i] / b[i] : 0);
  return r;
}

void row(const char* what, const std::vector<double>& mine, const std::vector<double>* other) {
  const Range m = rangeOf(mine);
  std::printf("  %-22s %9.1f %9.1f %9.1f", what, m.min, m.median, m.max);
  if (other) {
    const Range o = rangeOf(*other);
    const Range r = rangeOf(ratios(mine, *other));
    std::printf("   | %9.1f %9.1f %9.1f   | %7.3f %7.3f %7.3f", o.min, o.median, o.max, r.min, r.median, r.max);
  }
  std::printf("\n");
}

bool measure(const std::string& program, Figures& figures) {
  Sample sample;
  if (!runOnce(program, "close", sample)) return false;
  figures.load.push_back(sample.load);
  figures.save.push_back(sample.save);
  figures.close.push_back(sample.close);
  if (!runOnce(program, "exit", sample)) return false;
  figures.exit.push_back(sample.close);
  return true;
}

struct Size {
  const char* name;
  long bytes;
};
const Size kSizes[] = {{"10 KB", 10'000}, {"1 MB", 1'000'000}, {"10 MB", 10'000'000}};

struct Startups {
  std::vector<double> frame, rss;
  bool add(const bench::FirstFrame& run, const std::string& program, const char* store) {
    if (!run.measured) {
      std::fprintf(stderr, "bench_save: %s on the store of %s: %s\n", program.c_str(), store, run.failure.c_str());
      return false;
    }
    frame.push_back(run.frameMs);
    rss.push_back(run.peakRssMiB);
    return true;
  }
};

int measureStartups(int runs, const std::string& other) {
  bench::FrameWatch watch;
  if (!watch.ready())
    return std::fprintf(stderr, "bench_save startup: needs an X server with XDamage (xvfb-run -a)\n"), 1;
  for (const Size& size : kSizes) {
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
    const std::string folder = config.path().toStdString();
    Startups mine, theirs;
    for (int i = 0; i < runs; ++i) {
      // The builds take turns at going first.
      const bool mineFirst = i % 2 == 0;
      for (const bool isMine : {mineFirst, !mineFirst}) {
        if (!isMine && other.empty()) continue;
        writeStore(folder, size.bytes);
        const std::string program = isMine ? ZORRIN_GAME : other;
        Startups& startups = isMine ? mine : theirs;
        if (!startups.add(watch.time(program), program, size.name)) return 1;
      }
    }
    const bool paired = !other.empty();
    std::printf("store of %s, %d starts%s\n", size.name, runs, paired ? " (this | other | this/other)" : "");
    std::printf("  %-22s %9s %9s %9s\n", "", "min", "median", "max");
    row("first frame, ms", mine.frame, paired ? &theirs.frame : nullptr);
    row("peak RSS, MiB", mine.rss, paired ? &theirs.rss : nullptr);
  }
  return 0;
}

// The first slot's ten keys as a save writes them, its bank changed.
std::vector<tk::Setting> slotKeys() {
  return {{"soundonoff", "0"}, {"machinepay", "6"},  {"winroll", "0"}, {"reelspeed", "1"},
          {"amountinvested", "5000"}, {"wager", "0"}, {"total", "0"}, {"bank", "5025"},
          {"games", "0"}, {"currentplayer", "Player 1"}};
}

// One key read by a store that has read nothing yet, and one save of the
// slot after it, in ms.
struct KeyFigures {
  double read = 0, save = 0;
};

KeyFigures ourStore() {
  KeyFigures figures;
  double start = nowMs();
  tk::qt::SettingsStore store("quillmere");
  if (store.read("player1", "bank") != "5000") std::fprintf(stderr, "bench_save: the store misread the bank\n");
  figures.read = nowMs() - start;
  start = nowMs();
  if (!store.write("player1", slotKeys())) std::fprintf(stderr, "bench_save: the store's save failed\n");
  figures.save = nowMs() - start;
  return figures;
}

KeyFigures qSettings(const QString& file) {
  KeyFigures figures;
  double start = nowMs();
  QSettings settings(file, QSettings::IniFormat);
  if (settings.value("player1/bank").toString() != "5000") std::fprintf(stderr, "bench_save: QSettings misread\n");
  figures.read = nowMs() - start;
  start = nowMs();
  for (const tk::Setting& key : slotKeys())
    settings.setValue(QString::fromStdString("player1/" + key.key), QString::fromStdString(key.value));
  settings.sync();
  figures.save = nowMs() - start;
  if (settings.status() != QSettings::NoError) std::fprintf(stderr, "bench_save: QSettings' save failed\n");
  return figures;
}

double median(std::vector<double> values) { return rangeOf(std::move(values)).median; }

int measureKeys(int argc, char** argv, int runs) {
  QCoreApplication app(argc, argv);
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
  const std::string folder = config.path().toStdString();
  const QString file = config.filePath("quillmere.conf");
  std::printf("one key read and one save of a slot, median of %d runs, ms (ours, QSettings, ours / QSettings)\n",
              runs);
  std::printf("  %-7s %-15s %9s %9s %7s   %9s %9s %7s\n", "store", "bulk in", "read", "QSettings", "ratio", "save",
              "QSettings", "ratio");
  const Size sizes[] = {{"1 MB", 1'000'000}, {"10 MB", 10'000'000}, {"100 MB", 100'000'000}};
  for (const Size& size : sizes) {
    for (const Bulk bulk : {Bulk::OtherSections, Bulk::PlayersOwn}) {
      std::vector<double> ourRead, theirRead, ourSave, theirSave;
      for (int i = 0; i < runs; ++i) {
        writeStore(folder, size.bytes, bulk);
        const KeyFigures ours = ourStore();
        writeStore(folder, size.bytes, bulk);
        const KeyFigures theirs = qSettings(file);
        ourRead.push_back(ours.read), theirRead.push_back(theirs.read);
        ourSave.push_back(ours.save), theirSave.push_back(theirs.save);
      }
      std::printf("  %-7s %-15s %9.1f %9.1f %7.3f   %9.1f %9.1f %7.3f\n", size.name,
                  bulk == Bulk::PlayersOwn ? "player's own" : "other sections", median(ourRead), median(theirRead),
                  median(ratios(ourRead, theirRead)), median(ourSave), median(theirSave),
                  median(ratios(ourSave, theirSave)));
      std::fflush(stdout);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--once") == 0) return measureOnce(argc, argv, std::strcmp(argv[2], "exit") == 0);
  if (argc > 1 && std::strcmp(argv[1], "keys") == 0)
    return measureKeys(argc, argv, argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
  if (argc > 1 && std::strcmp(argv[1], "startup") == 0)
    return measureStartups(argc > 2 ? std::max(1, std::atoi(argv[2])) : 5, argc > 3 ? argv[3] : "");
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string self = "/proc/self/exe";
  const std::string other = argc > 2 ? argv[2] : "";
  for (const Size& size : kSizes) {
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
    Figures mine, theirs;
    for (int i = 0; i < runs; ++i) {
      writeStore(config.path().toStdString(), size.bytes);
      if (!measure(self, mine)) return std::fprintf(stderr, "bench_save: a run failed\n"), 1;
      if (other.empty()) continue;
      writeStore(config.path().toStdString(), size.bytes);
      if (!measure(other, theirs)) return std::fprintf(stderr, "bench_save: a run of %s failed\n", other.c_str()), 1;
    }
    const bool paired = !other.empty();
    std::printf("store of %s, %d runs, ms%s\n", size.name, runs, paired ? " (this | other | this/other)" : "");
    std::printf("  %-22s %9s %9s %9s\n", "", "min", "median", "max");
    row("start-up", mine.load, paired ? &theirs.load : nullptr);
    row("save one slot", mine.save, paired ? &theirs.save : nullptr);
    row("close the window", mine.close, paired ? &theirs.close : nullptr);
    row("exit menu", mine.exit, paired ? &theirs.exit : nullptr);
  }
  return 0;
}
