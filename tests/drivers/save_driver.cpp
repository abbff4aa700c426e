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
//                              or the window's close ends it
//
// The store is the one QSettings finds (XDG_CONFIG_HOME); the platform is
// whatever QT_QPA_PLATFORM says (offscreen in the tests). "ready" on standard
// output tells that the store is read and the saving begins.

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game.h"
#include "init_resources.h"
#include "toolkit/numbers.h"
#include "toolkit/qt/qt_host.h"

namespace {

const char* const kKeys[] = {"soundonoff", "machinepay", "winroll", "reelspeed", "amountinvested",
                             "wager",      "total",      "bank",    "games",     "currentplayer"};

void sayReady() {
  std::puts("ready");
  std::fflush(stdout);
}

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
    // Appended: GCC 12 at -O2 takes "C" + a number for an overlapping copy.
    game_.mod.currentplayer = std::string("C").append(std::to_string(game_.mod.amountinvested / 25));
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

}  // namespace

int main(int argc, char** argv) {
  const bool play = argc > 1 && std::strcmp(argv[1], "play") == 0;
  if (!play && !(argc > 1 && std::strcmp(argv[1], "store") == 0)) {
    std::fprintf(stderr, "usage: zorrin_save_driver store|play\n");
    return 2;
  }
  QApplication app(argc, argv);
  zorrinInitResources();
  tk::QtHost host;
  if (!play) saveCountsForever(host);
  auto game = std::make_unique<Game>(host);
  Player player(*game);
  QTimer moves;
  QObject::connect(&moves, &QTimer::timeout, [&player] { player.move(); });
  moves.start(0);
  game->zorrin.load();
  sayReady();
  return app.exec();
}
