/*
 * Adds each wait's passes up as nanoseconds and sleeps whole milliseconds once a frame's worth is
 * owed.
 */
#include "freespins/pass_pacer.h"

#include "toolkit/host.h"

namespace {
constexpr int64_t kNsPerMs = 1'000'000;
}

void PassPacer::wait(int64_t passes) {
  if (passes <= 0) return;
  owedNs_ += passes * kPassNs;
  if (owedNs_ < kFrameMs * kNsPerMs) return;
  const int64_t ms = owedNs_ / kNsPerMs;
  owedNs_ -= ms * kNsPerMs;
  host_.sleep(static_cast<int>(ms));
}
