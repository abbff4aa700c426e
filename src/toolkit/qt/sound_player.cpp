#include "toolkit/qt/sound_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>

namespace tk::qt {

Q_LOGGING_CATEGORY(soundLog, "zorrin.sound", QtWarningMsg)

// The samples of one clip, read by the audio sink; round and round when the
// clip loops.
class PcmSource : public QIODevice {
 public:
  PcmSource(QByteArray samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override {
    return (loop_ ? samples_.size() : samples_.size() - position_) + QIODevice::bytesAvailable();
  }
  bool atEnd() const override { return !loop_ && position_ >= samples_.size(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    qint64 written = 0;
    while (written < maxSize && !samples_.isEmpty()) {
      if (position_ >= samples_.size()) {
        if (!loop_) break;
        position_ = 0;
      }
      const qint64 chunk = std::min(maxSize - written, samples_.size() - position_);
      std::memcpy(data + written, samples_.constData() + position_, static_cast<size_t>(chunk));
      written += chunk;
      position_ += chunk;
    }
    return written;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray samples_;
  bool loop_;
  qint64 position_ = 0;
};

namespace {

uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<WaveClip> parseWave(const std::vector<uint8_t>& wave) {
  const size_t size = wave.size();
  const uint8_t* bytes = wave.data();
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return std::nullopt;
  std::optional<QAudioFormat> format;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = bytes + at;
    const size_t length = le32(chunk + 4);
    const size_t bodyAt = at + 8;
    const size_t available = size - bodyAt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || length > available) return std::nullopt;
      const uint8_t* body = chunk + 8;
      uint16_t tag = le16(body);
      // The extensible header keeps the real tag at the head of its GUID.
      if (tag == 0xFFFE && length >= 26) tag = le16(body + 24);
      const int channels = le16(body + 2);
      const int rate = static_cast<int>(le32(body + 4));
      const int bits = le16(body + 14);
      QAudioFormat::SampleFormat sampleFormat = QAudioFormat::Unknown;
      if (tag == 1 && bits == 8) sampleFormat = QAudioFormat::UInt8;
      if (tag == 1 && bits == 16) sampleFormat = QAudioFormat::Int16;
      if (tag == 1 && bits == 32) sampleFormat = QAudioFormat::Int32;
      if (tag == 3 && bits == 32) sampleFormat = QAudioFormat::Float;
      if (sampleFormat == QAudioFormat::Unknown || channels < 1 || channels > 8 || rate < 1000 || rate > 384000)
        return std::nullopt;
      QAudioFormat f;
      f.setSampleFormat(sampleFormat);
      f.setChannelCount(channels);
      f.setSampleRate(rate);
      format = f;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) return std::nullopt;
      // A truncated data chunk plays what is there, in whole frames.
      const size_t frame = static_cast<size_t>(format->bytesPerFrame());
      size_t usable = std::min(length, available);
      usable -= usable % frame;
      WaveClip clip{*format, QByteArray(reinterpret_cast<const char*>(chunk + 8), static_cast<qsizetype>(usable))};
      return clip;
    }
    if (length > available) return std::nullopt;
    at = bodyAt + length + (length & 1);
  }
  return std::nullopt;
}

// One sound on its way to the device: the sink and the samples it reads,
// made together and destroyed together, the sink first.
class Stream {
 public:
  // Null when nothing can play the clip.
  static std::unique_ptr<Stream> start(const SoundPlayer::SinkFactory& makeSink, const WaveClip& clip, bool loop) {
    auto stream = std::unique_ptr<Stream>(new Stream(clip.samples, loop));
    stream->sink_ = makeSink(clip.format, &stream->source_);
    if (!stream->sink_) return nullptr;
    return stream;
  }
  ~Stream() { sink_.reset(); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

 private:
  Stream(QByteArray samples, bool loop) : source_(std::move(samples), loop) {
    source_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  PcmSource source_;  // outlives the sink that reads it
  std::unique_ptr<QObject> sink_;
};

// Plays the newest sound asked for on the player's own thread; the stream
// of each sound is made, read and destroyed there only. Lives on that
// thread; only post() is called from elsewhere.
class Feeder : public QObject {
 public:
  struct Sound {
    std::optional<WaveClip> clip;  // none: silence
    bool loop = false;
  };

  explicit Feeder(SoundPlayer::SinkFactory makeSink) : makeSink_(std::move(makeSink)) {}
  ~Feeder() override {
    serving_ = true;  // a sink that lets events run as it goes starts nothing
    endStream();
    // Qt's PulseAudio backend is torn down at the process's end without
    // waiting for the server's answer to a stream it has just closed, and
    // aborts when that answer comes in meanwhile: give it time to come.
    constexpr qint64 kAnswerMs = 100;
    if (lastEnded_.isValid() && lastEnded_.elapsed() < kAnswerMs) QThread::msleep(kAnswerMs - lastEnded_.elapsed());
  }

  // Runs `open` on the player's thread ahead of every sound; it may open
  // and close a stream of its own.
  void postOpen(void (*open)()) {
    QMetaObject::invokeMethod(
        this,
        [this, open] {
          open();
          lastEnded_.start();
        },
        Qt::QueuedConnection);
  }

  // Cuts off the sound playing and starts this one from its start. A sound
  // that a newer one follows before the thread gets to it is skipped: it
  // would be cut off before a sample of it were heard.
  void post(Sound sound) {
    {
      std::lock_guard lock(mutex_);
      newest_ = std::move(sound);
    }
    QMetaObject::invokeMethod(this, [this] { serve(); }, Qt::QueuedConnection);
  }

 private:
  void serve() {
    // Called again from inside a sink that lets events run as it is
    // destroyed (Qt's PulseAudio sink does): the call already running then
    // takes the newest sound, once that sink is gone.
    if (serving_) return;
    serving_ = true;
    while (auto sound = takeNewest()) {
      endStream();
      if (sound->clip) stream_ = Stream::start(makeSink_, *sound->clip, sound->loop);
    }
    serving_ = false;
  }

  void endStream() {
    if (!stream_) return;
    stream_.reset();
    lastEnded_.start();
  }

  std::optional<Sound> takeNewest() {
    std::lock_guard lock(mutex_);
    return std::exchange(newest_, std::nullopt);
  }

  SoundPlayer::SinkFactory makeSink_;
  std::unique_ptr<Stream> stream_;
  QElapsedTimer lastEnded_;
  bool serving_ = false;
  std::mutex mutex_;
  std::optional<Sound> newest_;
};

namespace {

// Qt's PulseAudio sink closes its stream as it is destroyed and then lets
// pending events run; one for the sink that finds it still playing reads
// the stream that is gone. Stopped first, it reads nothing.
class DeviceSink : public QAudioSink {
 public:
  using QAudioSink::QAudioSink;
  ~DeviceSink() override { stop(); }
};

// Asked for each sound, so that a device that appears later is used. Qt's
// PulseAudio backend tries its server again once, three seconds after
// losing it: a server back by then is used from then on, one that is not
// never again in this run.
std::unique_ptr<QObject> deviceSink(const QAudioFormat& format, QIODevice* samples) {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || !device.isFormatSupported(format)) return nullptr;
  auto sink = std::make_unique<DeviceSink>(device, format);
  QAudioSink* raw = sink.get();
  // A played-out sound gives its audio stream back, once what the sink has
  // buffered has surely been heard. Timed on the sink, so the call dies with
  // it when a newer sound has replaced it.
  QObject::connect(raw, &QAudioSink::stateChanged, raw, [raw](QAudio::State state) {
    if (state != QAudio::IdleState) return;
    QTimer::singleShot(1000, raw, [raw] {
      if (raw->state() == QAudio::IdleState) raw->stop();
    });
  });
  raw->start(samples);
  if (raw->error() != QAudio::NoError) return nullptr;
  return sink;
}

// Finds the default output and opens a stream on it once, on the sound
// thread while the game is still loading: left to the first sound, this
// made that sound late.
void openDevice() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;
  QAudioFormat format;  // that of the scatter chimes
  format.setSampleFormat(QAudioFormat::Int16);
  format.setChannelCount(1);
  format.setSampleRate(44100);
  PcmSource silence({}, false);
  silence.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  QAudioSink sink(device, format);
  sink.start(&silence);
  sink.stop();
}

// Microseconds of the wall clock, which other programs can line up with.
long long wallClockUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SoundPlayer::SoundPlayer() : SoundPlayer(deviceSink) {
  feeder_->postOpen(openDevice);
}

SoundPlayer::SoundPlayer(SinkFactory makeSink)
    : thread_(std::make_unique<QThread>()), feeder_(new Feeder(std::move(makeSink))) {
  thread_->setObjectName(QStringLiteral("sound"));
  feeder_->moveToThread(thread_.get());
  QObject::connect(thread_.get(), &QThread::finished, feeder_, &QObject::deleteLater);
  thread_->start(QThread::HighPriority);
}

SoundPlayer::~SoundPlayer() {
  thread_->quit();
  // A device that hangs is left behind rather than hanging the game's end.
  if (!thread_->wait(QDeadlineTimer(2000))) (void)thread_.release();
}

const std::optional<WaveClip>& SoundPlayer::clipFor(int number, const std::vector<uint8_t>& wave) {
  const size_t hash = qHash(QByteArrayView(reinterpret_cast<const char*>(wave.data()),
                                           static_cast<qsizetype>(wave.size())));
  auto it = clips_.find(number);
  if (it == clips_.end() || it->size != wave.size() || it->hash != hash)
    it = clips_.insert(number, Cached{wave.size(), hash, parseWave(wave)});
  return it->clip;
}

void SoundPlayer::stop() { feeder_->post({}); }

void SoundPlayer::play(int number, const std::vector<uint8_t>& wave, bool loop) {
  // Off unless asked for (QT_LOGGING_RULES="zorrin.sound.info=true"): lets a
  // recording of the device be lined up with what was played.
  qCInfo(soundLog, "play %d loop %d at %lld us", number, int(loop), wallClockUs());
  const auto& clip = clipFor(number, wave);
  // Even a sound that cannot play cuts off the one before.
  feeder_->post({clip && !clip->samples.isEmpty() ? clip : std::nullopt, loop});
}

}  // namespace tk::qt
