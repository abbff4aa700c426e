// About's web link on the Qt host, with stand-in openers alone on the path:
// one that finds no program for the address, one that opens it, and none at
// all. The game runs on while the opener works; only a failure is told.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <optional>
#include <string>

#include "core/game.h"
#include "support/side_window_menus.h"
#include "support/wait_until.h"
#include "toolkit/qt/qt_host.h"

namespace {

// Puts `dir` alone on the path for the life of the guard.
class PathOf {
 public:
  explicit PathOf(const QString& dir) : saved_(qgetenv("PATH")) { qputenv("PATH", dir.toUtf8()); }
  ~PathOf() { qputenv("PATH", saved_); }
  PathOf(const PathOf&) = delete;
  PathOf& operator=(const PathOf&) = delete;

 private:
  QByteArray saved_;
};

// A desktop opener that notes the address it was given, then does `then`.
void writeOpener(const QString& dir, const char* then) {
  QFile script(dir + QStringLiteral("/xdg-open"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QByteArray("#!/bin/sh\nprintf '%s' \"$1\" >\"${0%/*}/asked\"\n") + then + "\n");
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

// What a message box showed, answered with OK as soon as it is up.
struct BoxSeen {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

struct LinkCase {
  const char* name;
  const char* opener;  // what the opener does; nothing: there is none
  std::optional<int> error;
};

TEST(QtWebLink, OnlyALinkNothingCouldOpenIsToldAndTheGameDoesNotWaitForIt) {
  const LinkCase cases[] = {
      {"no program for it", "echo 'xdg-open: no method available' >&2; exit 3", 3},
      {"opened", "exit 0", std::nullopt},
      {"no opener", nullptr, ENOENT},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir bin;
    if (c.opener) writeOpener(bin.path(), c.opener);
    tk::QtHost host;
    Game game(host);
    game.zorrin.load();
    Aboutzorrin& about = openAbout(game);
    QCoreApplication::processEvents();

    std::optional<BoxSeen> seen;
    QTimer answerer;
    answerer.callOnTimeout([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = BoxSeen{box->windowTitle(), box->text(), box->icon()};
      box->button(QMessageBox::Ok)->click();
    });
    answerer.start(20);
    {
      PathOf path(bin.path());
      about.cmdtervan.press();
      EXPECT_FALSE(seen);
      if (c.opener) {
        // The opener has had its say once it is gone.
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(bin.filePath("asked")).size() > 0; }, 5000));
        QFile asked(bin.filePath("asked"));
        ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
        EXPECT_EQ(asked.readAll(), QByteArray(Aboutzorrin::kWebAddress));
      }
      waitUntil([&] { return seen.has_value(); }, c.error ? 5000 : 500);
    }
    ASSERT_EQ(seen.has_value(), c.error.has_value());
    if (seen) {
      EXPECT_EQ(seen->title, QStringLiteral("ExecuteLink"));
      EXPECT_EQ(seen->text, QStringLiteral("error Opening Link to %1\n\n%2").arg(Aboutzorrin::kWebAddress).arg(*c.error));
      EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(about.loaded());
    EXPECT_FALSE(game.zorrin.enabled());
    about.close();
  }
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "quillmere").clear();
}

}  // namespace
