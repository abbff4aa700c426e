// The sound player feeds its sink from a thread of its own: a sound started
// just before the game's thread sleeps (as the reel animation does) is fed
// from its start while it sleeps, and a newer sound cuts it off. The sink
// here is a stand-in device that pulls at its own pace and keeps what it
// was fed.

#include "toolkit/qt/sound_player.h"

#include <gtest/gtest.h>

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <vector>

#include "qt/wave_bytes.h"

namespace {

using qttest::wave;

// What each sink the player made was fed, in the order they were made.
class Tape {
 public:
  struct Sink {
    QByteArray fed;
    bool drained = false;  // its sound came to an end
    bool ended = false;    // the player let it go
  };

  int open() {
    std::lock_guard lock(mutex_);
    sinks_.emplace_back();
    return static_cast<int>(sinks_.size()) - 1;
  }
  void feed(int sink, const QByteArray& bytes, bool atEnd) {
    std::lock_guard lock(mutex_);
    sinks_[static_cast<size_t>(sink)].fed += bytes;
    sinks_[static_cast<size_t>(sink)].drained = atEnd;
  }
  void end(int sink) {
    std::lock_guard lock(mutex_);
    sinks_[static_cast<size_t>(sink)].ended = true;
  }
  std::vector<Sink> sinks() const {
    std::lock_guard lock(mutex_);
    return sinks_;
  }

  // Sleeps on the calling thread, letting no event of it run, until `done`
  // holds of what the sinks were fed; that, or nothing when it never holds.
  std::optional<std::vector<Sink>> sleepUntil(const std::function<bool(const std::vector<Sink>&)>& done) const {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
      auto now = sinks();
      if (done(now)) return now;
      if (waited.elapsed() > 10000) return std::nullopt;
      QThread::msleep(5);
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Sink> sinks_;
};

// Pulls 5 ms of samples every 5 ms, as a device plays them.
class PacedDevice : public QObject {
 public:
  PacedDevice(Tape& tape, const QAudioFormat& format, QIODevice* samples)
      : tape_(tape), samples_(samples), index_(tape.open()), chunk_(format.bytesForDuration(5000)) {
    timer_.callOnTimeout(this, [this] { tape_.feed(index_, samples_->read(chunk_), samples_->atEnd()); });
    timer_.start(5);
  }
  ~PacedDevice() override { tape_.end(index_); }

 private:
  Tape& tape_;
  QIODevice* samples_;
  int index_;
  qint64 chunk_;
  QTimer timer_;
};

constexpr int kRate = 8000;           // 8-bit mono: a byte a sample
constexpr int kNoDeviceRate = 11025;  // a format no device takes

std::vector<uint8_t> samples(int count, int seed) {
  std::vector<uint8_t> out(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 7 + seed) % 251);
  return out;
}
QByteArray bytes(const std::vector<uint8_t>& s) {
  return QByteArray(reinterpret_cast<const char*>(s.data()), static_cast<qsizetype>(s.size()));
}
bool startsWith(const QByteArray& whole, const QByteArray& part) { return whole.left(part.size()) == part; }

class SoundPlayerFeed : public ::testing::Test {
 protected:
  std::unique_ptr<QObject> device(const QAudioFormat& format, QIODevice* samples) {
    if (format.sampleRate() == kNoDeviceRate) return nullptr;
    return std::make_unique<PacedDevice>(tape, format, samples);
  }

  Tape tape;
  tk::qt::SoundPlayer player{[this](const QAudioFormat& f, QIODevice* s) { return device(f, s); }};
  const std::vector<uint8_t> first = samples(2 * kRate, 1);  // 2 s
  const std::vector<uint8_t> second = samples(2 * kRate, 100);
};

TEST_F(SoundPlayerFeed, ASoundIsFedFromItsStartWhileTheStartingThreadSleeps) {
  player.play(116, wave(1, kRate, 8, first), false);
  const auto sinks = tape.sleepUntil([](const auto& s) { return s.size() == 1 && s[0].fed.size() >= kRate / 5; });
  ASSERT_TRUE(sinks);
  const QByteArray fed = (*sinks)[0].fed;
  EXPECT_TRUE(startsWith(bytes(first), fed));
  EXPECT_LT(fed.size(), static_cast<qsizetype>(first.size())) << "fed at the device's pace, not all at once";
}

TEST_F(SoundPlayerFeed, ANewSoundCutsTheOldOneOffAndStartsFromItsOwnStart) {
  player.play(116, wave(1, kRate, 8, first), false);
  ASSERT_TRUE(tape.sleepUntil([](const auto& s) { return !s.empty() && s[0].fed.size() >= kRate / 20; }));
  player.play(119, wave(1, kRate, 8, second), false);
  const auto seen = tape.sleepUntil([](const auto& s) { return s.size() == 2 && s[1].fed.size() >= kRate / 5; });
  ASSERT_TRUE(seen);
  const auto& sinks = *seen;
  EXPECT_TRUE(sinks[0].ended);
  EXPECT_FALSE(sinks[0].drained);
  EXPECT_TRUE(startsWith(bytes(first), sinks[0].fed));
  EXPECT_TRUE(startsWith(bytes(second), sinks[1].fed));
  EXPECT_FALSE(sinks[1].ended);
}

TEST_F(SoundPlayerFeed, AStormOfSoundsEndsWithTheNewestPlayingAndNoneBetweenStarted) {
  // The sound thread is held in its first sink until the whole storm is
  // queued, as a slow audio server holds it: what was queued meanwhile and
  // then overtaken must not each open a stream of its own.
  std::promise<void> stormQueued;
  std::shared_future<void> held = stormQueued.get_future().share();
  Tape stormTape;
  tk::qt::SoundPlayer stormy{[&](const QAudioFormat& f, QIODevice* s) -> std::unique_ptr<QObject> {
    held.wait();
    return std::make_unique<PacedDevice>(stormTape, f, s);
  }};
  const auto click = wave(1, kRate, 8, first);
  const auto tune = wave(1, kRate, 8, samples(kRate / 10, 3));
  for (int i = 0; i < 300; ++i) i % 2 ? stormy.play(124, click, false) : stormy.play(117, tune, true);
  stormy.play(119, wave(1, kRate, 8, second), false);
  stormQueued.set_value();

  const auto sinks = stormTape.sleepUntil([&](const auto& s) {
    return !s.empty() && startsWith(s.back().fed, bytes(second).left(kRate / 5));
  });
  ASSERT_TRUE(sinks);
  EXPECT_LE(sinks->size(), 2u) << "only the first and the newest were started";
  EXPECT_TRUE(startsWith(bytes(second), sinks->back().fed));
}

struct LoopCase {
  const char* name;
  bool loop;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class SoundPlayerLoop : public SoundPlayerFeed, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SoundPlayerLoop, OnlyALoopingSoundStartsAgainAtItsEnd) {
  const std::vector<uint8_t> tune = samples(kRate / 10, 3);  // 100 ms
  player.play(117, wave(1, kRate, 8, tune), GetParam().loop);
  // Three lengths of it, or its end.
  const auto sinks = tape.sleepUntil([&](const auto& s) {
    return !s.empty() && (s[0].drained || s[0].fed.size() >= 3 * static_cast<qsizetype>(tune.size()));
  });
  ASSERT_TRUE(sinks);
  const QByteArray fed = (*sinks)[0].fed;
  const QByteArray once = bytes(tune);
  if (!GetParam().loop) {
    EXPECT_EQ(fed, once);
    return;
  }
  EXPECT_EQ(fed.left(3 * once.size()), once + once + once);
}

INSTANTIATE_TEST_SUITE_P(QtHost, SoundPlayerLoop, ::testing::Values(LoopCase{"Once", false}, LoopCase{"Looping", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundPlayerFeed, ASoundThatCannotPlayStillCutsOffTheOneBeforeAndHarmsNothing) {
  const std::vector<uint8_t> broken = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
  const std::vector<std::vector<uint8_t>> unplayable = {broken, wave(1, kNoDeviceRate, 8, first),
                                                        wave(1, kRate, 8, {})};
  for (const auto& sound : unplayable) {
    const size_t before = tape.sinks().size();
    player.play(116, wave(1, kRate, 8, first), false);
    ASSERT_TRUE(tape.sleepUntil([&](const auto& s) { return s.size() == before + 1; }));
    player.play(101, sound, false);
    ASSERT_TRUE(tape.sleepUntil([&](const auto& s) { return s[before].ended; }));
    EXPECT_EQ(tape.sinks().size(), before + 1) << "nothing was made for it";
  }
  player.play(119, wave(1, kRate, 8, second), false);
  ASSERT_TRUE(tape.sleepUntil([](const auto& s) { return s.size() == 4 && s[3].fed.size() >= kRate / 20; }));
  EXPECT_TRUE(startsWith(bytes(second), tape.sinks()[3].fed));
}

TEST_F(SoundPlayerFeed, StopAndTheEndOfThePlayerLetTheSoundGo) {
  player.play(116, wave(1, kRate, 8, first), false);
  ASSERT_TRUE(tape.sleepUntil([](const auto& s) { return !s.empty(); }));
  player.stop();
  ASSERT_TRUE(tape.sleepUntil([](const auto& s) { return s[0].ended; }));

  Tape ownTape;
  {
    tk::qt::SoundPlayer doomed{[&ownTape](const QAudioFormat& f, QIODevice* s) -> std::unique_ptr<QObject> {
      return std::make_unique<PacedDevice>(ownTape, f, s);
    }};
    doomed.play(117, wave(1, kRate, 8, first), true);
    ASSERT_TRUE(ownTape.sleepUntil([](const auto& s) { return !s.empty(); }));
  }
  EXPECT_TRUE(ownTape.sinks()[0].ended);
}

}  // namespace
