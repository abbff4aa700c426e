#pragma once
// Times a game program's start from outside, so that any build of the game
// can be measured alike: from its spawn until its first frame reaches the X
// server (the first drawing into any of its windows, seen through XDamage),
// and the most memory it held by then.

#include <string>

struct _XDisplay;

namespace bench {

struct FirstFrame {
  bool measured = false;
  double frameMs = 0;  // spawn to first frame
  double peakRssMiB = 0;
  std::string failure;  // why nothing was measured
};

// Watches the X display that DISPLAY names, for as long as it lives.
class FrameWatch {
 public:
  FrameWatch();
  ~FrameWatch();
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  // Whether it can measure at all (the display, with XDamage).
  bool ready() const { return display_ != nullptr; }
  // Starts `program` with the environment as it stands, and kills it once
  // its first frame is drawn.
  FirstFrame time(const std::string& program);

 private:
  _XDisplay* display_ = nullptr;
  int damageEvents_ = 0;
};

}  // namespace bench
