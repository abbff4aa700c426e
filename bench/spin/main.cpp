// The spin path without the reel animation and the presentation: draw,
// evaluation, settlement and payout control, on the headless host. Prints,
// for each payout setting, the spins per second and what the player gets
// back from ordinary spins at 25 lines and 1 cent per line; then how fast the
// machine's rules alone price five stops. Every figure comes with its
// standard error. Each row draws from a stream of its own: its host's clock
// starts at a reading of its own, and every draw mixes the reading in.
//
//   bench_spin [spins per setting, default 10000000] [seed, default 1]

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "core/machine_rules.h"
#include "toolkit/headless/headless_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Running mean and standard error of a sample.
struct Sample {
  int64_t n = 0;
  double sum = 0, squares = 0;

  void add(double x) {
    ++n;
    sum += x;
    squares += x * x;
  }
  double mean() const { return n ? sum / static_cast<double>(n) : 0; }
  double error() const {
    if (n < 2) return 0;
    const double m = mean();
    const double variance = (squares - static_cast<double>(n) * m * m) / static_cast<double>(n - 1);
    return std::sqrt(std::max(variance, 0.0) / static_cast<double>(n));
  }
};

// The run is timed in batches; the spread of their rates gives the error.
constexpr int kBatches = 20;

// Each row's clock starts this far from the others'.
constexpr int64_t kRowClockStep = 1'000'003;

struct Figures {
  Sample rate;       // spins per second, per batch
  Sample won;        // cents won per spin
  Sample winning;    // 1 when the standing outcome won
  Sample scatter3;   // 1 when it showed three or more scatters
  int64_t wagered = 0;
};

Figures measure(int16_t machinepay, int64_t spins, int64_t clockStart) {
  tk::HeadlessHost host;
  host.advance(clockStart);
  Game game{host};
  Zorrin& z = game.zorrin;
  Modzorrin& mod = game.mod;
  z.linesplayed = 25;
  z.betperline = 1;
  mod.reelspeed = 1;
  mod.machinepay = machinepay;

  Figures f;
  host.run([&] {
    for (int batch = 0; batch < kBatches; ++batch) {
      const int64_t count = spins / kBatches + (batch < spins % kBatches ? 1 : 0);
      const auto start = Clock::now();
      for (int64_t i = 0; i < count; ++i) {
        game.stopDraw.drawOutcome();
        game.settlement.resolveOutcome();
        // Read this spin's bookings, then start the counters afresh so that
        // they never come near their 32-bit limits.
        f.wagered += mod.wager;
        f.won.add(mod.total);
        mod.wager = mod.total = mod.bank = mod.games = 0;
        f.winning.add(z.lastwin > 0);
        f.scatter3.add(z.scatters >= 3);
      }
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (count > 0 && seconds > 0) f.rate.add(static_cast<double>(count) / seconds);
    }
  });
  return f;
}

// The rules alone: five stops drawn, then shown and priced on every line.
struct RuleFigures {
  Sample rate;  // outcomes priced per second, per batch
  Sample pays;  // line pays per outcome, in bets per line
};

RuleFigures measureRules(int64_t outcomes, int64_t clockStart) {
  tk::HeadlessHost host;
  host.advance(clockStart);
  tk::Random random{host};
  random.reseed();
  RuleFigures f;
  for (int batch = 0; batch < kBatches; ++batch) {
    const int64_t count = outcomes / kBatches + (batch < outcomes % kBatches ? 1 : 0);
    const auto start = Clock::now();
    for (int64_t i = 0; i < count; ++i) {
      ReelStops stops{};
      for (int reel = 1; reel <= kReels; ++reel) stops[reel] = random.drawWithoutReseed(kStops);
      const PricedOutcome outcome = priceStops(stops);
      int32_t pays = 0;
      for (const LineWin& win : outcome.lines) pays += win.pays;
      f.pays.add(pays);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (count > 0 && seconds > 0) f.rate.add(static_cast<double>(count) / seconds);
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t spins = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
  const int64_t seed = argc > 2 ? std::atoll(argv[2]) : 1;
  if (spins <= 0 || seed < 0 || seed > 1'000'000) {
    std::fprintf(stderr, "usage: %s [spins per setting] [seed 0..1000000]\n", argv[0]);
    return 2;
  }
  int64_t clockStart = seed * 8 * kRowClockStep;
  for (int16_t machinepay : {6, 4, 2}) {
    const Figures f = measure(machinepay, spins, clockStart += kRowClockStep);
    const double perSpin = f.wagered > 0 ? static_cast<double>(f.wagered) / static_cast<double>(spins) : 1;
    std::printf(
        "machinepay %d: %lld spins, %.0f ± %.0f spins/s, return to player %.4f ± %.4f, "
        "winning outcomes %.4f ± %.4f, 3+ scatters %.5f ± %.5f\n",
        machinepay, static_cast<long long>(spins), f.rate.mean(), f.rate.error(), f.won.mean() / perSpin,
        f.won.error() / perSpin, f.winning.mean(), f.winning.error(), f.scatter3.mean(), f.scatter3.error());
    std::fflush(stdout);
  }
  const RuleFigures r = measureRules(spins, clockStart += kRowClockStep);
  std::printf("rules alone: %lld outcomes, %.0f ± %.0f priced/s, line pays %.3f ± %.3f bets per outcome\n",
              static_cast<long long>(spins), r.rate.mean(), r.rate.error(), r.pays.mean(), r.pays.error());
  return 0;
}
