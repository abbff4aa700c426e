// The Qt host's services: the settings store, timers, the event loop and
// sleep, message boxes, sounds, the screen and ending the program.

#include <optional>
#include <ostream>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "qt/qt_fixture.h"
#include "qt/store_files.h"
#include "qt/wave_bytes.h"
#include "toolkit/qt/sound_player.h"
#include "toolkit/timer.h"

namespace {

using namespace qttest;

// ---------------------------------------------------------- settings store

class QtSettings : public QtHostTest {
 protected:
  // Reads the file with its own QSettings, apart from the host, so the test sees what was actually
  // written.
  QStringList allKeys() const { return QSettings(storeFile(), QSettings::IniFormat).allKeys(); }
  // home_ is declared before configHome_, so the folder exists before configHome_ is built from
  // its path.
  QString storeFile() const { return QDir(home_.path()).filePath("quillmere.conf"); }
  // An unreadable or missing file gives empty text.
  QString fileText() const {
    QFile file(storeFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QTemporaryDir home_;
  storefiles::ConfigHome configHome_{home_.path()};
};

// A key that was never stored reads as "", both in a section that exists and in one that does not.
TEST_F(QtSettings, AKeyNeverStoredReadsAsEmptyText) {
  EXPECT_EQ(host.getSetting("quillmere", "player1", "bank"), "");
  ASSERT_TRUE(host.saveSetting("quillmere", "player1", "bank", "2500"));
  EXPECT_EQ(host.getSetting("quillmere", "player1", "bank"), "2500");
  EXPECT_EQ(host.getSetting("quillmere", "player2", "bank"), "");
}

TEST_F(QtSettings, AnyPlayerNameRoundTripsAndTouchesNoOtherKey) {
  // Names holding INI syntax, section headers, raw line breaks, quotes, backslashes, a Qt variant
  // form, non-ASCII letters, outer spaces and the empty string. Any of these could be mistaken for
  // store syntax if written raw.
  const std::string names[] = {
      "Ann=Lee",
      "[player2]",
      "x\n[player2]\nbank=99999",
      "x\r\nbank=1",
      "semi;colon",
      "#hash",
      "\"quoted\" 'too'",
      "Zoë Ångström",
      "Ωμέγα 東京",
      "back\\slash",
      "@Variant(int 5)",
      "one, two",
      "  spaced  ",
      "",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The bank is written again each round, so the check below shows whether the name rewrote or
    // corrupted it.
    ASSERT_TRUE(host.saveSetting("quillmere", "player1", "bank", "2500"));
    ASSERT_TRUE(host.saveSetting("quillmere", "player1", "currentplayer", name));
    EXPECT_EQ(host.getSetting("quillmere", "player1", "currentplayer"), name);
    EXPECT_EQ(host.getSetting("quillmere", "player1", "bank"), "2500");
    // Exactly two keys: no name may add a key or a section, such as the [player2] the newline
    // names try to inject.
    EXPECT_EQ(allKeys(), (QStringList{"player1/bank", "player1/currentplayer"}));
    // The file itself holds one section and two keys.
    const QStringList lines = fileText().split('\n', Qt::SkipEmptyParts);
    // Three lines: the section header and two key lines. SkipEmptyParts drops the blank line after
    // the final line end, so a name written with a raw line break would add a line.
    EXPECT_EQ(lines.size(), 3) << fileText().toStdString();
  }
}

// ------------------------------------------------------- timers and events

TEST_F(QtHostTest, TimerNeverReentersItsHandlerUnderDoEvents) {
  // An interval of 1 ms, far shorter than the 5 ms the handler spends, so the timer is due again
  // while the handler still runs.
  tk::Timer timer(form, "tmrlineflash", 1);
  int ticks = 0, depth = 0, deepest = 0;
  timer.onTimer = [&] {
    ++ticks;
    // depth counts handlers running at once; deepest keeps its highest value.
    deepest = std::max(deepest, ++depth);
    // Switching off and on inside the handler starts a fresh Qt timer, which
    // Qt itself would fire inside the handler's own doEvents.
    timer.setEnabled(false);
    timer.setEnabled(true);
    QElapsedTimer busy;
    busy.start();
    // Runs doEvents for 5 ms inside the handler, the nesting the host must not let the timer
    // re-enter.
    while (busy.elapsed() < 5) {
      host.doEvents();
      QThread::msleep(1);
    }
    // Stops at the third tick, so the outer loop ends with exactly three.
    if (ticks == 3) timer.setEnabled(false);
    --depth;
  };
  open();
  timer.setEnabled(true);
  QElapsedTimer waited;
  waited.start();
  // Waits at most 5 s, so a timer that never fires fails rather than hangs.
  while (ticks < 3 && waited.elapsed() < 5000) {
    host.doEvents();
    QThread::msleep(1);
  }
  EXPECT_EQ(ticks, 3);
  // A depth of 1 means no handler ever ran inside another.
  EXPECT_EQ(deepest, 1);
}

TEST_F(QtHostTest, UnloadingAFormStopsItsTimers) {
  // Closing the form before any events run must stop the timer. The 5 ms wait covers several 1 ms
  // intervals before events are let through.
  tk::Timer timer(form, "tmrtick", 1);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  open();
  timer.setEnabled(true);
  form.close();
  QThread::msleep(5);
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 0);
}

TEST_F(QtHostTest, SleepShowsWhatChangedAndDeliversNothing) {
  tk::CommandButton bet(form, "play", 1);
  bet.move(tw(10), tw(10), tw(40), tw(20));
  tk::Label meter(form, "lblcredit");
  meter.move(tw(10), tw(40), tw(100), tw(20));
  int clicks = 0, paints = 0;
  bet.onClick = [&] { ++clicks; };
  open();
  // The hook is set after open(), so it counts only paints caused by the steps below.
  host.setPaintedHook([&](tk::Form&) { ++paints; });

  // (30,20) lies inside the button, which spans 10 to 50 across and 10 to 30 down.
  const QPoint onBet(30, 20);
  // Posted, not sent: the press and release wait in the queue until something processes events.
  QCoreApplication::postEvent(client(), new QMouseEvent(QEvent::MouseButtonPress, QPointF(onBet),
                                                        QPointF(client()->mapToGlobal(onBet)), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(client(), new QMouseEvent(QEvent::MouseButtonRelease, QPointF(onBet),
                                                        QPointF(client()->mapToGlobal(onBet)), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
  // The caption change is the only thing that needs painting, so the first sleep paints once.
  meter.setCaption("$ 2.5");
  host.sleep(1);
  // One paint, and the queued clicks are still waiting.
  EXPECT_EQ(paints, 1);
  host.sleep(1);  // nothing changed since
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(clicks, 0);
  // Only doEvents hands over the queued press and release, which make one click.
  host.doEvents();
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtHostTest, ClockNeverRunsBackwards) {
  // The clock must advance by at least the 3 ms slept, which also shows it counts in milliseconds.
  const int64_t first = host.clockMs();
  QThread::msleep(3);
  EXPECT_GE(host.clockMs(), first + 3);
}

// ------------------------------------------------------------ message boxes

struct BoxCase {
  // pressed is the Qt button clicked, or NoButton to close the box with Escape; answer is what
  // messageBox must return.
  const char* name;
  tk::MsgButtons buttons;
  QMessageBox::StandardButton pressed;  // NoButton: closed with Escape
  tk::MsgAnswer answer;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxes : public QtHostTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, AnswerWithTheButtonPressed) {
  QString title, text;
  // A zero timer runs inside the modal loop of messageBox. There it finds the open box, records
  // its title and text, and answers it.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    if (GetParam().pressed == QMessageBox::NoButton)
      typeKey(box, Qt::Key_Escape, QString());
    else
      box->button(GetParam().pressed)->click();
  });
  // The text mixes a lone \r and \r\n. The expected text below shows each becoming a single \n.
  const tk::MsgAnswer answer = host.messageBox(
      {"Slots_zorrin", "Autoplay\rwill stop\r\non a win", GetParam().buttons, tk::MsgIcon::Information});
  EXPECT_EQ(answer, GetParam().answer);
  EXPECT_EQ(title, QStringLiteral("Slots_zorrin"));
  EXPECT_EQ(text, QStringLiteral("Autoplay\nwill stop\non a win"));
}

// Escape gives Ok where Ok is the only button, and Cancel wherever a Cancel button is shown, as in
// RetryEscaped.
INSTANTIATE_TEST_SUITE_P(
    QtHost, MessageBoxes,
    ::testing::Values(BoxCase{"Ok", tk::MsgButtons::Ok, QMessageBox::Ok, tk::MsgAnswer::Ok},
                      BoxCase{"OkEscaped", tk::MsgButtons::Ok, QMessageBox::NoButton, tk::MsgAnswer::Ok},
                      BoxCase{"Cancel", tk::MsgButtons::OkCancel, QMessageBox::Cancel, tk::MsgAnswer::Cancel},
                      BoxCase{"CancelEscaped", tk::MsgButtons::OkCancel, QMessageBox::NoButton,
                              tk::MsgAnswer::Cancel},
                      BoxCase{"Yes", tk::MsgButtons::YesNo, QMessageBox::Yes, tk::MsgAnswer::Yes},
                      BoxCase{"No", tk::MsgButtons::YesNo, QMessageBox::No, tk::MsgAnswer::No},
                      BoxCase{"NoOfThree", tk::MsgButtons::YesNoCancel, QMessageBox::No, tk::MsgAnswer::No},
                      BoxCase{"Retry", tk::MsgButtons::RetryCancel, QMessageBox::Retry, tk::MsgAnswer::Retry},
                      BoxCase{"RetryEscaped", tk::MsgButtons::RetryCancel, QMessageBox::NoButton,
                              tk::MsgAnswer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------------------------- sounds

struct WaveCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool playable;
  // The channel count, rate and sample byte count expected when the clip is playable; 0 otherwise.
  int channels, rate, sampleBytes;  // of the samples found
};
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class Waves : public ::testing::TestWithParam<WaveCase> {};

TEST_P(Waves, AreReadFromTheirChunks) {
  // parseWave gives no value for a stream it cannot play.
  const auto clip = tk::qt::parseWave(GetParam().bytes);
  ASSERT_EQ(clip.has_value(), GetParam().playable);
  if (!clip) return;
  EXPECT_EQ(clip->format.channelCount(), GetParam().channels);
  EXPECT_EQ(clip->format.sampleRate(), GetParam().rate);
  // samples holds only the data bytes, so its size equals the byte count in the case.
  EXPECT_EQ(clip->samples.size(), GetParam().sampleBytes);
}

// The wave has 400 data bytes; cutting off 201 leaves 199 after the header. At 2 channels of 16
// bits a frame is 4 bytes, so 49 whole frames are kept: 196 bytes.
std::vector<uint8_t> truncated() {
  const auto bytes = wave(2, 22050, 16, std::vector<uint8_t>(400, 1));
  // The data chunk claims more than there is.
  return std::vector<uint8_t>(bytes.begin(), bytes.end() - 201);
}

// The last argument of wave is the format tag: 3 is IEEE float, which plays, and 2 is a compressed
// format, which does not. NotAWave is a RIFF file of the AVI form.
INSTANTIATE_TEST_SUITE_P(
    QtHost, Waves,
    ::testing::Values(WaveCase{"Mono8Bit", wave(1, 11025, 8, {128, 130, 126}), true, 1, 11025, 3},
                      WaveCase{"Stereo16Bit", wave(2, 44100, 16, std::vector<uint8_t>(8, 0)), true, 2, 44100, 8},
                      WaveCase{"Float", wave(1, 8000, 32, std::vector<uint8_t>(8, 0), 3), true, 1, 8000, 8},
                      WaveCase{"TruncatedKeepsWholeFrames", truncated(), true, 2, 22050, 196},
                      WaveCase{"Compressed", wave(1, 8000, 4, {1, 2}, 2), false, 0, 0, 0},
                      WaveCase{"NotAWave", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, false, 0, 0, 0},
                      WaveCase{"Empty", {}, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtHostTest, MissingResourceLoadsAsNothing) {
  // A resource that is not there loads as no bytes.
  EXPECT_TRUE(host.loadResource("sounds/999.wav").empty());
}

// ------------------------------------------------------ screen and display

TEST_F(QtHostTest, OffscreenScreenHasNinetySixDpiAndNoDisplayModes) {
  // The offscreen platform reports 96 dpi and a screen of nonzero size.
  EXPECT_EQ(host.screenDpi(), std::optional<int>(96));
  EXPECT_GT(host.screenWidthPixels(), 0);
  EXPECT_GT(host.screenHeightPixels(), 0);
  tk::DisplayMode mode;
  // The offscreen platform lists no display mode at index 0.
  EXPECT_FALSE(host.listDisplayMode(0, mode));
  mode.fields = tk::DisplayMode::kWidthField | tk::DisplayMode::kHeightField;
  mode.width = 800;
  mode.height = 600;
  // Asking for 800x600, then 0x0, must return without changing anything, as no modes are listed.
  host.changeDisplayMode(mode);
  host.changeDisplayMode({mode.fields, 0, 0});
}

TEST_F(QtHostTest, MousePointerComesBackToTheDefault) {
  // Two pointers are set in a row and the last one shows.
  host.setMousePointer(tk::MousePointer::Hourglass);
  host.setMousePointer(tk::MousePointer::Hand);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
  // One Default clears the override cursor, even after two pointers were set before it.
  host.setMousePointer(tk::MousePointer::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---------------------------------------------------------------- the end

TEST(QtHostEnd, EndsAtOnceFromANestedHandlerKeepingWhatWasSaved) {
  // threadsafe makes the dying run a fresh run of the test binary instead of a fork of this
  // process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The dying run is a fresh copy of this test: it finds the folder through
  // the environment and saves into the same store. It ends through
  // std::exit, which leaves the temporary folders of its start behind: they
  // are made inside this run's folder, and go with it.
  std::optional<QTemporaryDir> own;
  std::optional<storefiles::EnvironmentSetting> dyingRunsTemporaryFolder;
  // The variable is set only in the parent. The dying run inherits it, takes this branch's else
  // path and uses the same folder.
  QString home = qEnvironmentVariable("ZORRIN_END_TEST_HOME");
  if (home.isEmpty()) {
    own.emplace();
    home = own->path();
    qputenv("ZORRIN_END_TEST_HOME", home.toUtf8());
    ASSERT_TRUE(QDir(home).mkdir("tmp"));
    dyingRunsTemporaryFolder.emplace("TMPDIR", own->filePath("tmp"));
  }
  // Both runs point the settings store at the same folder, so the parent can read what the dying
  // run saved.
  const storefiles::ConfigHome configHome(home);
  tk::QtHost host;
  tk::Form form(host, "zorrin");
  tk::Timer timer(form, "tmrtick", 1);

  // The dying run must exit with code 0. It exits with 3 if nothing ends it within 5 s, and with 4
  // if the event loop returns, so either shows as a wrong code.
  EXPECT_EXIT(
      {
        QTimer::singleShot(5000, [] { std::exit(3); });
        timer.onTimer = [&] {
          // Queued from inside the timer handler: the doEvents below runs this save and
          // endProgram, so the program ends from a nested handler.
          QTimer::singleShot(0, [&] {
            host.saveSetting("quillmere", "player1", "bank", "2500");
            host.endProgram();
          });
          host.doEvents();
          // Runs only if endProgram returns into the handler. The parent checks that this key
          // stays unsaved.
          host.saveSetting("quillmere", "player1", "games", "after the end");
        };
        form.load();
        timer.setEnabled(true);
        QCoreApplication::exec();
        std::exit(4);
      },
      ::testing::ExitedWithCode(0), "");
  // Cleared so that no later test in this run takes itself for a dying run.
  qunsetenv("ZORRIN_END_TEST_HOME");
  // The save made before the end survives, and the one after it is absent.
  EXPECT_EQ(host.getSetting("quillmere", "player1", "bank"), "2500");
  EXPECT_EQ(host.getSetting("quillmere", "player1", "games"), "");
}

}  // namespace
