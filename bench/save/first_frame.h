#pragma once
// Times a game program's start from outside, so that any build of the game
// can be measured alike: from its spawn until its first frame reaches the X
// server (the first drawing into any of its windows, seen through XDamage),
// and the most memory it held by then.

#include <string>

namespace bench {

struct FirstFrame {
  bool measured = false;
  double frameMs = 0;  // spawn to first frame
  double peakRssMiB = 0;
};

// Starts `program` on the X display that DISPLAY names, with the environment
// as it stands, and kills it once its first frame is drawn.
FirstFrame timeFirstFrame(const std::string& program);

// Whether this build can measure at all (XDamage on the display).
bool canTimeFirstFrames();

}  // namespace bench
