/*
 * Draws uniform numbers with xoshiro256**, its four words of state spread from the host's seed by
 * splitmix64. Each draw first folds a wall-clock reading and the generator's own next output into
 * that state. A scripted value from the host replaces the generator's r.
 */
#include "toolkit/random.h"

#include "toolkit/host.h"

namespace tk {

static uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

Random::Random(Host& host) : host_(host) {
  uint64_t seed = host_.randomSeed();
  // splitmix64 advances seed on each call, so the four words differ even for a seed of 0.
  for (auto& word : state_) word = splitmix64(seed);
}

// xoshiro256**
inline uint64_t Random::nextRaw() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

void Random::reseed() {
  // Mix the reading into the running state: never restart the sequence.
  uint64_t mix = static_cast<uint64_t>(host_.wallClockNs()) ^ nextRaw();
  for (auto& word : state_) word ^= splitmix64(mix);
  // An all-zero state would stay zero for good under xoshiro, so it is given one set bit.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

double Random::next() {
  if (auto scripted = host_.scriptedRandom()) return *scripted;
  // The top 53 bits times 2^-53 give a double in [0, 1).
  return static_cast<double>(nextRaw() >> 11) * 0x1.0p-53;
}

int Random::drawWithoutReseed(int n) {
  // For example n = 6 and r = 0.5: Int(3.0) + 1 = 4.
  int value = static_cast<int>(n * next()) + 1;
  // A scripted r outside [0, 1) must not put a draw outside 1..n.
  if (value > n) value = n;
  if (value < 1) value = 1;
  return value;
}

int Random::draw(int n) {
  reseed();
  return drawWithoutReseed(n);
}

}  // namespace tk
