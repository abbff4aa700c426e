#pragma once
// The glasses award is paced in passes of an empty wait loop. Each pass
// stands for a fixed sliver of time; the time owed is slept off a frame at a
// time, so a wait lets nothing run, the screen is painted once per frame and
// the processor is not kept busy.

#include <cstdint>

namespace tk {
class Host;
}

class PassPacer {
 public:
  explicit PassPacer(tk::Host& host) : host_(host) {}

  // Waits `passes` passes (nothing for none or fewer).
  void wait(int64_t passes);
  // Forgets the time owed that has not yet made up a frame.
  void reset() { owedNs_ = 0; }

  static constexpr int64_t kPassNs = 10;
  static constexpr int64_t kFrameMs = 10;

 private:
  tk::Host& host_;
  int64_t owedNs_ = 0;
};
