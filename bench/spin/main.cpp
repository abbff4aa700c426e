// The spin path without the reel animation and the presentation: draw,
// evaluation, settlement and payout control, on the headless host. Prints,
// for each payout setting, the spins per second and what the player gets
// back from ordinary spins at 25 lines and 1 cent per line.
//
//   bench_spin [spins per setting, default 10000000]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "toolkit/headless/headless_host.h"

namespace {

struct Figures {
  int64_t spins = 0;
  int64_t wagered = 0;
  int64_t won = 0;
  int64_t winning = 0;     // standing outcomes that won
  int64_t scatter3 = 0;    // standing outcomes with three or more scatters
  double seconds = 0;
};

Figures measure(int16_t machinepay, int64_t spins) {
  tk::HeadlessHost host;
  Game game{host};
  Zorrin& z = game.zorrin;
  Modzorrin& mod = game.mod;
  z.linesplayed = 25;
  z.betperline = 1;
  mod.reelspeed = 1;
  mod.machinepay = machinepay;

  Figures f;
  const auto start = std::chrono::steady_clock::now();
  host.run([&] {
    for (int64_t i = 0; i < spins; ++i) {
      game.stopDraw.drawOutcome();
      game.settlement.resolveOutcome();
      // Read this spin's bookings, then start the counters afresh so that
      // they never come near their 32-bit limits.
      f.wagered += mod.wager;
      f.won += mod.total;
      mod.wager = mod.total = mod.bank = mod.games = 0;
      if (z.lastwin > 0) ++f.winning;
      if (z.scatters >= 3) ++f.scatter3;
    }
  });
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.spins = spins;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t spins = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
  if (spins <= 0) {
    std::fprintf(stderr, "usage: %s [spins per setting]\n", argv[0]);
    return 2;
  }
  for (int16_t machinepay : {6, 4, 2}) {
    const Figures f = measure(machinepay, spins);
    std::printf(
        "machinepay %d: %lld spins, %.0f spins/s, return to player %.4f, winning outcomes %.4f, "
        "3+ scatters %.5f\n",
        machinepay, static_cast<long long>(f.spins), f.spins / f.seconds,
        static_cast<double>(f.won) / static_cast<double>(f.wagered),
        static_cast<double>(f.winning) / static_cast<double>(f.spins),
        static_cast<double>(f.scatter3) / static_cast<double>(f.spins));
    std::fflush(stdout);
  }
  return 0;
}
