// The sound player under a storm of plays: pairs of sounds posted 0 to 1 ms
// apart, the looping tune among them, stops and the end of the player at
// random moments. Once on a real audio sink, in a child process playing on
// a private sound server of its own (when one can be started), once with no
// server at all, and once in this process on a stand-in device that, like
// Qt's PulseAudio sink, lets pending events run while it is torn down.

#include <gtest/gtest.h>

#include <QAudioFormat>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "qt/wave_bytes.h"
#include "toolkit/qt/sound_player.h"

namespace {

// A PulseAudio server with a null sink, reached by its own socket only:
// nobody's speakers, nobody else's server.
class PrivateSoundServer {
 public:
  PrivateSoundServer() {
    const QString binary = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (binary.isEmpty()) {
      // ./test leaves PulseAudio out where another sound server is installed.
      why_ = "PulseAudio is not installed, so no private server could be started";
      return;
    }
    if (!dir_.isValid()) return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir_.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("runtime")));
    server_.setProcessEnvironment(environment);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(dir_.filePath(QStringLiteral("server.log")));
    // It never ends by itself: should this test be killed, it goes too.
    const pid_t test = getpid();
    server_.setChildProcessModifier([test] {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != test) _exit(1);
    });
    server_.start(binary,
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--use-pid-file=false"), QStringLiteral("-L"),
                   QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket()),
                   QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=storm")});
    QElapsedTimer waited;
    waited.start();
    while (server_.state() != QProcess::NotRunning && !QFile::exists(socket()) && waited.elapsed() < 10000)
      QThread::msleep(20);
    running_ = QFile::exists(socket());
    if (!running_) why_ = "PulseAudio did not open its socket within 10 s";
  }
  ~PrivateSoundServer() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
  }
  bool running() const { return running_; }
  // Why it is not running.
  const std::string& why() const { return why_; }
  QString address() const { return QStringLiteral("unix:") + socket(); }

 private:
  QString socket() const { return dir_.filePath(QStringLiteral("native")); }

  QTemporaryDir dir_;
  QProcess server_;
  bool running_ = false;
  std::string why_ = "no folder for a private PulseAudio server";
};

struct StormCase {
  const char* name;
  bool server;
};
void PrintTo(const StormCase& c, std::ostream* os) { *os << c.name; }

class SoundStorm : public ::testing::TestWithParam<StormCase> {};

TEST_P(SoundStorm, TheGameOutlivesThousandsOfSoundsAMillisecondApart) {
  std::unique_ptr<PrivateSoundServer> server;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QTemporaryDir nowhere;
  QString address = QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("no-server"));
  if (GetParam().server) {
    server = std::make_unique<PrivateSoundServer>();
    if (!server->running()) GTEST_SKIP() << "no real sink: " << server->why();
    address = server->address();
  }
  environment.insert(QStringLiteral("PULSE_SERVER"), address);
  for (int seed : {1, 2, 3}) {
    QProcess driver;
    driver.setProcessEnvironment(environment);
    driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    driver.start(QStringLiteral(ZORRIN_SOUND_STORM_DRIVER), {QStringLiteral("2000"), QString::number(seed)});
    ASSERT_TRUE(driver.waitForFinished(120000)) << "seed " << seed;
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit) << "seed " << seed;
    EXPECT_EQ(driver.exitCode(), 0) << "seed " << seed;
    EXPECT_EQ(driver.readAllStandardOutput().trimmed(), QByteArray("done")) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(QtHost, SoundStorm,
                         ::testing::Values(StormCase{"OnAPrivateSoundServer", true},
                                           StormCase{"WithNoSoundServer", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pulls 5 ms of samples every millisecond, and counts each time it would
// have read samples that are gone. Like Qt's PulseAudio sink, it takes a
// round trip to the server to go and lets pending events run meanwhile.
class EagerDevice : public QObject {
 public:
  EagerDevice(const QAudioFormat& format, QIODevice* samples, std::atomic<long>& bytesRead,
              std::atomic<int>& readsOfGone)
      : samples_(samples), chunk_(format.bytesForDuration(5000)) {
    QObject::connect(samples_, &QObject::destroyed, this, [this] { samples_ = nullptr; });
    timer_.callOnTimeout(this, [this, &bytesRead, &readsOfGone] {
      if (!samples_)
        ++readsOfGone;
      else
        bytesRead += samples_->read(chunk_).size();
    });
    timer_.start(1);
  }
  ~EagerDevice() override {
    timer_.stop();
    QThread::usleep(500);
    QCoreApplication::processEvents();
  }

 private:
  QIODevice* samples_;
  qint64 chunk_;
  QTimer timer_;
};

TEST(SoundStormOnAStandIn, NoSinkReadsASoundThatIsGone) {
  std::atomic<long> bytesRead{0};
  std::atomic<int> readsOfGone{0};
  auto makePlayer = [&] {
    return std::make_unique<tk::qt::SoundPlayer>([&](const QAudioFormat& f, QIODevice* s) -> std::unique_ptr<QObject> {
      return std::make_unique<EagerDevice>(f, s, bytesRead, readsOfGone);
    });
  };
  std::vector<std::vector<uint8_t>> clips;
  for (int i = 0; i < 4; ++i)
    clips.push_back(qttest::wave(1, 8000, 8, std::vector<uint8_t>(400 + 800 * i, static_cast<uint8_t>(i))));
  std::mt19937 random(7);
  auto player = makePlayer();
  for (int pair = 0; pair < 1500; ++pair) {
    for (int i = 0; i < 2; ++i) {
      const size_t which = random() % clips.size();
      player->play(116 + static_cast<int>(which), clips[which], which == 0);
      if (i == 0) QThread::usleep(random() % 1001);
    }
    if (random() % 100 < 5) player->stop();
    if (random() % 100 < 1) player = makePlayer();
    QThread::usleep(random() % 2001);
  }
  player.reset();
  EXPECT_EQ(readsOfGone.load(), 0);
  EXPECT_GT(bytesRead.load(), 0);
}

}  // namespace
