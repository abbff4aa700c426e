#pragma once
// Random draws: the generator starts from the host's seed (the system's
// entropy on a real machine) and every draw reseeds from the wall clock
// first. A reseed mixes the reading into the generator's running state, so
// draws within one clock reading still differ, and knowing when a button was
// pressed does not tell what it draws.

#include <cstdint>

namespace tk {

class Host;

class Random {
 public:
  explicit Random(Host& host);
  // Mixes the host's wall-clock reading into the state.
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
