#pragma once
// Plays WAVE images from memory, one at a time: a new sound cuts off the one
// playing. The samples are fed from a thread of the player's own, so a sound
// goes on playing while the game's thread sleeps in an animation. Without a
// working audio device it stays silent.

#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class QObject;
class QThread;

namespace tk::qt {

class Feeder;

struct WaveClip {
  QAudioFormat format;
  QByteArray samples;
};

// The format and samples of a PCM (integer or float) WAVE image; nothing
// for anything else.
std::optional<WaveClip> parseWave(const std::vector<uint8_t>& wave);

class SoundPlayer {
 public:
  // Makes what one sound is played on. Called on the player's thread; what
  // it returns reads `samples` there, at its own pace, for as long as it
  // lives, and is destroyed there before `samples` are. It may let pending
  // events run while it is destroyed. Null when nothing can play the sound.
  using SinkFactory = std::function<std::unique_ptr<QObject>(const QAudioFormat& format, QIODevice* samples)>;

  // Plays on the default audio output.
  SoundPlayer();
  explicit SoundPlayer(SinkFactory makeSink);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void play(int number, const std::vector<uint8_t>& wave, bool loop);
  void stop();

 private:
  struct Cached {
    size_t size = 0;
    size_t hash = 0;
    std::optional<WaveClip> clip;
  };
  const std::optional<WaveClip>& clipFor(int number, const std::vector<uint8_t>& wave);

  QHash<int, Cached> clips_;
  std::unique_ptr<QThread> thread_;
  Feeder* feeder_;  // lives on thread_, which deletes it
};

}  // namespace tk::qt
