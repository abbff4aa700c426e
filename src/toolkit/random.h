#pragma once
// Random draws: every draw reseeds from the clock first. A reseed mixes the
// reading into the generator's running state, so draws within one clock
// reading still differ.

#include <cstdint>

namespace tk {

class Host;

class Random {
 public:
  explicit Random(Host& host);
  // Mixes the host's clock reading into the state.
  void reseed();
  // A uniform r in [0, 1) (a scripted one when the host has one).
  double next();
  // Reseeds, then Int(n x r) + 1: a whole number 1..n.
  int draw(int n);
  // Int(n x r) + 1 without reseeding, for a run of draws after one reseed.
  int drawWithoutReseed(int n);

 private:
  uint64_t nextRaw();
  Host& host_;
  uint64_t state_[4];
};

}  // namespace tk
