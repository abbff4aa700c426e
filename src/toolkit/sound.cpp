/*
 * Loads a sound's WAVE bytes from the host's resources by number and hands them, number included,
 * to the host to play.
 */
#include "toolkit/sound.h"

#include <string>

#include "toolkit/host.h"

namespace tk {

void SoundBuffer::load(Host& host, int soundNumber) {
  number = soundNumber;
  wave = host.loadResource("sounds/" + std::to_string(soundNumber) + ".wav");
}

void SoundBuffer::play(Host& host, bool loop) const {
  if (wave.empty()) return;
  host.playSound(number, wave, loop);
}

}  // namespace tk
