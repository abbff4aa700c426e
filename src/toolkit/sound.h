#pragma once
// A WAVE image held in memory, loaded once by its number.

#include <cstdint>
#include <vector>

namespace tk {

class Host;

struct SoundBuffer {
  int number = 0;
  std::vector<uint8_t> wave;  // empty when the resource could not be loaded

  // Loads "sounds/<number>.wav"; a missing resource leaves the buffer empty.
  void load(Host& host, int number);
  // Asynchronous; an empty buffer plays nothing.
  void play(Host& host, bool loop = false) const;
};

}  // namespace tk
