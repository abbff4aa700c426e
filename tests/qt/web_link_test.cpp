// About's web link on the Qt host, with stand-in openers first on the path.
// The press waits a short while for the opener, as a blocking call would:
// a failure within the wait is told inside the press, over the About window;
// an opener still running then is left to run, and never told.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "qt/qt_fixture.h"
#include "support/side_window_menus.h"
#include "support/wait_until.h"
#include "toolkit/qt/qt_host.h"

namespace {

constexpr int kBound = tk::Host::kOpenUrlWaitMs;

// Puts `dir` first on the path, or alone, so that no other opener is found,
// for the life of the guard.
class PathWith {
 public:
  PathWith(const QString& dir, bool alone) : saved_(qgetenv("PATH")) {
    qputenv("PATH", alone ? dir.toUtf8() : dir.toUtf8() + ':' + saved_);
  }
  ~PathWith() { qputenv("PATH", saved_); }
  PathWith(const PathWith&) = delete;
  PathWith& operator=(const PathWith&) = delete;

 private:
  QByteArray saved_;
};

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A desktop opener that notes how many arguments it was given, the first of
// them and its process number, then does `then`.
void writeOpener(const QString& dir, const QByteArray& then) {
  QFile script(dir + QStringLiteral("/xdg-open"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nd=${0%/*}\nprintf '%s %s' \"$#\" \"$1\" >\"$d/asked\"\necho $$ >\"$d/pid\"\n" + then + "\n");
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

// True once the process is gone and reaped: no zombie is left behind.
bool reaped(const QByteArray& pid) { return !QFile::exists(QStringLiteral("/proc/") + pid.trimmed()); }

// What Qt says of the openers' processes ("destroyed while running").
std::vector<std::string> processWarnings;
void keepProcessWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (text.contains(QStringLiteral("QProcess"))) processWarnings.push_back(text.toStdString());
}

// What the player met when a message box came up, answered with OK at once.
struct BoxSeen {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool duringPress = false, aboutOpen = false, hourglass = true;
  int ticks = -1;  // of the game's timer, when the box came up
};

class BoxWatch : public QObject {
 public:
  explicit BoxWatch(std::function<void(QMessageBox&)> shown) : shown_(std::move(shown)) {
    qApp->installEventFilter(this);
  }
  ~BoxWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(object);
    if (!box || event->type() != QEvent::Show) return false;
    shown_(*box);
    QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
    return false;
  }

 private:
  std::function<void(QMessageBox&)> shown_;
};

// What the opener does once the wait is over.
enum class After { Nothing, EndsWhileTheGameRuns, OutlivesTheGame };

struct Opener {
  const char* name;
  QByteArray does;  // empty: there is no opener
  std::optional<int> told;
  After after;
};

TEST(QtWebLink, AFailureWithinTheWaitIsToldInsideThePressAndNothingElseEver) {
  const QByteArray afterTheWait = QByteArray::number((kBound + 500) / 1000.0);
  const Opener openers[] = {
      {"missing", {}, ENOENT, After::Nothing},
      {"fails at once", "echo 'xdg-open: no method available' >&2; exit 3", 3, After::Nothing},
      {"crashes", "ulimit -c 0; kill -SEGV $$", 128 + SIGSEGV, After::Nothing},
      {"fails after the wait", "sleep " + afterTheWait + "; exit 4", std::nullopt, After::EndsWhileTheGameRuns},
      {"hangs", "while [ ! -e \"$d/let-go\" ]; do sleep 0.05; done; touch \"$d/ended\"", std::nullopt,
       After::OutlivesTheGame},
      {"succeeds", "exit 0", std::nullopt, After::Nothing},
  };
  for (const Opener& c : openers) {
    SCOPED_TRACE(c.name);
    QTemporaryDir bin;
    if (!c.does.isEmpty()) writeOpener(bin.path(), c.does);
    PathWith path(bin.path(), /*alone=*/c.does.isEmpty());
    processWarnings.clear();
    const QtMessageHandler previousHandler = qInstallMessageHandler(keepProcessWarning);

    auto host = std::make_unique<tk::QtHost>();
    auto game = std::make_unique<Game>(*host);
    game->zorrin.load();
    Aboutzorrin& about = openAbout(*game);
    QCoreApplication::processEvents();
    bool paintedWhileWaiting = false;
    host->setPaintedHook([&](tk::Form&) {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      if (cursor && cursor->shape() == Qt::WaitCursor) paintedWhileWaiting = true;
    });
    int ticks = 0;
    QTimer gameTimer;
    gameTimer.callOnTimeout([&] { ++ticks; });
    gameTimer.start(5);
    bool duringPress = false;
    std::vector<BoxSeen> seen;
    BoxWatch watch([&](QMessageBox& box) {
      seen.push_back({box.windowTitle(), box.text(), box.icon(), duringPress, about.loaded(),
                      QGuiApplication::overrideCursor() != nullptr, ticks});
    });

    const tk::CommandButton& link = about.cmdtervan;
    const QPoint onLink((link.left() + link.width() / 2) / tk::kTwipsPerPixel,
                        (link.top() + link.height() / 2) / tk::kTwipsPerPixel);
    const int ticksBefore = ticks;
    QElapsedTimer pressed;
    pressed.start();
    duringPress = true;
    qttest::clickAt(host->clientArea(about), onLink);
    duringPress = false;
    const int64_t pressTook = pressed.elapsed();

    ASSERT_EQ(seen.size(), c.told ? 1u : 0u);
    if (c.told) {
      const BoxSeen& box = seen[0];
      EXPECT_EQ(box.title, QStringLiteral("ExecuteLink"));
      EXPECT_EQ(box.text, QStringLiteral("error Opening Link to %1\n\n%2").arg(Aboutzorrin::kWebAddress).arg(*c.told));
      EXPECT_EQ(box.icon, QMessageBox::NoIcon);
      EXPECT_TRUE(box.duringPress);
      EXPECT_TRUE(box.aboutOpen);
      EXPECT_FALSE(box.hourglass);
      EXPECT_EQ(box.ticks, ticksBefore) << "the game ran while the press waited";
    } else {
      EXPECT_EQ(ticks, ticksBefore) << "the game ran while the press waited";
    }
    if (c.after != After::Nothing) {
      EXPECT_GE(pressTook, kBound);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    if (!c.does.isEmpty()) {
      EXPECT_EQ(readFile(bin.filePath("asked")), QByteArray("1 ") + Aboutzorrin::kWebAddress);
      EXPECT_TRUE(paintedWhileWaiting) << "nothing painted while the press waited";
    }
    const QByteArray pid = readFile(bin.filePath("pid"));

    if (c.after == After::EndsWhileTheGameRuns) {
      EXPECT_TRUE(waitUntil([&] { return reaped(pid); }, 10000)) << "the opener is left a zombie";
    }
    if (c.after == After::OutlivesTheGame) {
      EXPECT_FALSE(reaped(pid));
      about.close();
      game.reset();
      host.reset();
      QFile letGo(bin.filePath("let-go"));
      ASSERT_TRUE(letGo.open(QIODevice::WriteOnly));
      EXPECT_TRUE(waitUntil([&] { return reaped(pid); }, 10000)) << "the opener is left a zombie";
      EXPECT_TRUE(QFile::exists(bin.filePath("ended"))) << "the opener was ended with the game";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), c.told ? 1u : 0u) << "told after the press";
    qInstallMessageHandler(previousHandler);
    EXPECT_EQ(processWarnings, std::vector<std::string>());
    if (game) about.close();
  }
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "quillmere").clear();
}

}  // namespace
