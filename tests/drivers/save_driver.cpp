// Saves without end until it is killed, for the tests that kill it at random
// moments and then read the settings store back.
//
//   zorrin_save_driver store   the Qt host alone: saves the ten keys of
//                              "player1", every key holding the same count,
//                              one count higher each time
//   zorrin_save_driver play    the whole game, played the way a player
//                              would: a coin (and now and then a spin), then
//                              the Options window opened and closed by one
//                              of its ways out; now and then the exit menu
//                              or the window's close ends it; a save the
//                              close cannot make is tried again until it
//                              is made
//   zorrin_save_driver copy    the game as a player starts it, with one
//                              command a line on standard input: "coin"
//                              puts a coin in, "close" closes the window;
//                              "front" is printed each time a later start
//                              brought it to the front
//
// play and copy start as the game does: when another copy runs for the same
// store, they print "refused" and end.
//
// The store is the one QSettings finds (XDG_CONFIG_HOME); the platform is
// whatever QT_QPA_PLATFORM says (offscreen in the tests). "ready" on standard
// output tells that the store is read and the saving begins.

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game.h"
#include "init_resources.h"
#include "running_copy_start.h"
#include "toolkit/numbers.h"
#include "toolkit/qt/qt_host.h"

namespace {

const char* const kKeys[] = {"soundonoff", "machinepay", "winroll", "reelspeed", "amountinvested",
                             "wager",      "total",      "bank",    "games",     "currentplayer"};

void say(const char* word) {
  std::puts(word);
  std::fflush(stdout);
}

void sayReady() { say("ready"); }

[[noreturn]] void saveCountsForever(tk::QtHost& host) {
  int32_t count = 0;
  tk::parseInt32(host.getSetting("quillmere", "player1", "games"), count);
  sayReady();
  for (;;) {
    ++count;
    std::vector<tk::Setting> keys;
    for (const char* key : kKeys) keys.push_back({key, std::to_string(count)});
    host.saveSettings("quillmere", "player1", keys);
  }
}

// One move of the player each time the program is idle, so timers and
// animations run between moves as they would under a real hand.
class Player {
 public:
  explicit Player(Game& game) : game_(game) {}

  // A move that lets events run inside it is not followed by another until
  // it has returned, as a hand does not click twice at once.
  void move() {
    if (busy_) return;
    busy_ = true;
    act();
    busy_ = false;
  }

 private:
  void act() {
    Zorrin& zorrin = game_.zorrin;
    Frmzorrinoptions* options = game_.sideWindows.frmzorrinoptions.get();
    if (options && options->loaded()) return leaveOptions(*options);
    if (zorrin.infreespins == -1) return;  // the series plays by itself
    if (zorrin.takewin.visible() && zorrin.takewin.enabled()) return zorrin.takewin.press();
    if (!zorrin.enabled() || !zorrin.play(1).enabled()) return;
    if (paid_) return openOptions();
    zorrin.COINSIN.press();
    // Spins are slow (the reels are animated): most rounds only save.
    if (chance(6)) zorrin.play(1).press();
    paid_ = true;
  }

  void openOptions() {
    paid_ = false;
    ++rounds_;
    // The name tells which coin the save belongs to, as the counts do.
    // Built up in a string of its own: GCC 12's optimiser misreads a literal
    // added to a temporary, or written over the name, as an overlap.
    std::string name = "C";
    name += std::to_string(game_.mod.amountinvested / 25);
    game_.mod.currentplayer.swap(name);
    if (chance(8)) return chance(2) ? game_.zorrin.mnuexit.onClick() : game_.zorrin.close();
    if (game_.zorrin.mnuplayer.enabled()) game_.zorrin.mnuplayer.onClick();
  }

  // The OK button, or the window's own close; sometimes with the win counter
  // switched, so the second save differs from the opening's.
  void leaveOptions(Frmzorrinoptions& options) {
    if (rounds_ % 2 == 0) options.wincounter(game_.mod.winroll == 1 ? 2 : 1).select();
    if (rounds_ % 3 == 0)
      options.close();
    else
      options.btnokplayer.press();
  }

  // One in `n`; each run plays differently.
  bool chance(int n) { return std::uniform_int_distribution<int>(1, n)(dice_) == 1; }

  Game& game_;
  std::mt19937 dice_{std::random_device{}()};
  bool busy_ = false;
  bool paid_ = false;
  int rounds_ = 0;
};

// A save the close cannot make asks Retry or Cancel. A lock file that a
// killed run left half made holds the store until it is old enough to be
// taken for stale: the player retries until the save is made, as one who
// wants to keep the game would.
void answerMessageBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return;
  QAbstractButton* answer = box->button(QMessageBox::Retry);
  if (!answer) answer = box->defaultButton();
  if (answer) answer->click();
}

// Takes the commands of `copy` from standard input, a line each.
class Commands {
 public:
  explicit Commands(Game& game) : game_(game), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { take(); });
  }

 private:
  void take() {
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      notifier_.setEnabled(false);
      return;
    }
    pending_.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      const std::string command = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (command == "coin") game_.zorrin.COINSIN.press();
      if (command == "close") game_.zorrin.close();
    }
  }

  Game& game_;
  QSocketNotifier notifier_;
  std::string pending_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "store" && mode != "play" && mode != "copy") {
    std::fprintf(stderr, "usage: zorrin_save_driver store|play|copy\n");
    return 2;
  }
  QApplication app(argc, argv);
  std::unique_ptr<tk::qt::RunningCopy> runningCopy;
  if (mode != "store") {
    runningCopy = startAsTheRunningCopy(Modzorrin::kApplication);
    if (!runningCopy) {
      say("refused");
      return 0;
    }
  }
  zorrinInitResources();
  tk::QtHost host;
  if (mode == "store") saveCountsForever(host);
  host.holdRunningCopy(std::move(runningCopy), [] { say("front"); });
  auto game = std::make_unique<Game>(host);
  if (mode == "copy") {
    Commands commands(*game);
    game->zorrin.load();
    sayReady();
    return app.exec();
  }
  Player player(*game);
  QTimer moves;
  QObject::connect(&moves, &QTimer::timeout, [&player] { player.move(); });
  moves.start(0);
  QTimer answers;
  QObject::connect(&answers, &QTimer::timeout, answerMessageBox);
  answers.start(100);
  game->zorrin.load();
  sayReady();
  return app.exec();
}
