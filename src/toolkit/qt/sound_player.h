#pragma once
// Plays WAVE images from memory, one at a time: a new sound cuts off the one
// playing. Without an audio device it stays silent.

#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAudioSink;

namespace tk::qt {

class PcmSource;

struct WaveClip {
  QAudioFormat format;
  QByteArray samples;
};

// The format and samples of a PCM (integer or float) WAVE image; nothing
// for anything else.
std::optional<WaveClip> parseWave(const std::vector<uint8_t>& wave);

class SoundPlayer {
 public:
  SoundPlayer();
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
  std::unique_ptr<QAudioSink> sink_;
  std::unique_ptr<PcmSource> source_;
};

}  // namespace tk::qt
