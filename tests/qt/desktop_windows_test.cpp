// The game's windows behave as desktop windows: each side window belongs to
// the main window and stands in front of it, closing one gives the main
// window back in front and with the keyboard, the About window stays out of
// the taskbar, the model follows moves made on the desktop, a side window
// dragged larger shows its own ground, and the dollar form follows the
// user's locale.

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "core/game.h"
#include "support/side_window_menus.h"
#include "support/wait_until.h"
#include "qt_fixture.h"
#include "toolkit/qt/form_painter.h"
#include "toolkit/qt/form_window.h"

namespace {

constexpr const char* kSkipTaskbar = "_NET_WM_STATE_SKIP_TASKBAR";

QStringList windowManagerStates(QWidget* window) {
  return static_cast<tk::qt::FormWindow*>(window)->windowManagerStates();
}

// Counts the times a window is made the active one.
class Activations : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) ++count;
    return false;
  }
};

class QtDesktopWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    game.zorrin.load();
    QCoreApplication::processEvents();
  }
  // The store is the whole run's: later tests find it as they expect.
  void TearDown() override { QSettings(QSettings::NativeFormat, QSettings::UserScope, "quillmere").clear(); }
  QWidget* mainWindow() const { return host.window(game.zorrin); }
  // The main window holds the keyboard: it is the active window and its
  // client area, where keys reach the game, has the focus.
  void expectMainWindowHasTheKeyboard() const {
    EXPECT_EQ(QApplication::activeWindow(), mainWindow());
    EXPECT_EQ(QApplication::focusWidget(), host.clientArea(game.zorrin));
  }

  tk::QtHost host;
  Game game{host};
};

TEST_F(QtDesktopWindows, ClosingASideWindowGivesTheMainWindowTheKeyboard) {
  struct Case {
    const char* how;
    std::function<tk::Form&(Game&)> open;
    std::function<void(Game&)> close;
  };
  const Case cases[] = {
      {"Options, OK", openOptions, [](Game& g) { g.sideWindows.frmzorrinoptions->btnokplayer.press(); }},
      {"Options, close box", openOptions, [](Game& g) { g.sideWindows.frmzorrinoptions->close(); }},
      {"About, OK", openAbout, [](Game& g) { g.sideWindows.aboutzorrin->cmdOK.press(); }},
      {"pay table, close box", openPayTable, [](Game& g) { g.sideWindows.zorrinpays->close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    tk::Form& side = c.open(game);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), host.window(side));
    c.close(game);
    QCoreApplication::processEvents();
    expectMainWindowHasTheKeyboard();
  }
}

// The desktop activates the disabled main window when the player clicks it
// or its taskbar button; the keys go on to the side window it waits for.
TEST_F(QtDesktopWindows, ActivatingTheDisabledMainWindowGivesTheSideWindowTheKeyboard) {
  const std::pair<const char*, std::function<tk::Form&(Game&)>> cases[] = {
      {"Options", openOptions}, {"pay table", openPayTable}, {"About", openAbout}};
  for (const auto& [name, open] : cases) {
    SCOPED_TRACE(name);
    tk::Form& side = open(game);
    QCoreApplication::processEvents();
    Activations mainActivations;
    mainWindow()->installEventFilter(&mainActivations);
    mainWindow()->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return mainActivations.count > 0; }, 2000));
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == host.window(side); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), host.clientArea(side));
    side.close();
    QCoreApplication::processEvents();
    expectMainWindowHasTheKeyboard();
  }
}

// A side window minimised by a pager or an outside request comes back
// whenever it is brought to the front: left an icon, the disabled main
// window would look frozen.
TEST_F(QtDesktopWindows, ASideWindowBroughtToTheFrontIsRestoredFromMinimised) {
  struct Case {
    const char* how;
    std::function<tk::Form&(Game&)> open;
    std::function<void(QWidget& mainWindow, tk::Form& side)> bringToFront;
  };
  const auto clickMainWindow = [](QWidget& mainWindow, tk::Form&) { mainWindow.activateWindow(); };
  const Case cases[] = {
      {"pay table, main window clicked", openPayTable, clickMainWindow},
      {"Options, main window clicked", openOptions, clickMainWindow},
      {"About, shown again", openAbout, [](QWidget&, tk::Form& side) { side.show(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    tk::Form& side = c.open(game);
    QCoreApplication::processEvents();
    QWidget* sideWindow = host.window(side);
    sideWindow->showMinimized();
    QCoreApplication::processEvents();
    c.bringToFront(*mainWindow(), side);
    EXPECT_TRUE(waitUntil([&] { return !sideWindow->isMinimized(); }, 2000));
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == sideWindow; }, 2000));
    side.close();
    QCoreApplication::processEvents();
  }
}

TEST_F(QtDesktopWindows, ShowingAShownWindowBringsItToTheFront) {
  game.sideWindows.mnuabout_Click();
  QCoreApplication::processEvents();
  // The close steps of the Options window show the main window, which is
  // shown already, before the Options window itself goes.
  game.zorrin.show();
  QCoreApplication::processEvents();
  expectMainWindowHasTheKeyboard();
  game.sideWindows.aboutzorrin->close();
}

// The window manager keeps an owned window in front of its owner, and Qt
// names the owner to it only for dialog and tool windows. Only the About
// window asks to stay out of the taskbar.
TEST_F(QtDesktopWindows, EachSideWindowBelongsToTheMainWindow) {
  struct Case {
    const char* name;
    std::function<tk::Form&(Game&)> open;
    Qt::WindowType type;
    bool offTheTaskbar;
  };
  const Case cases[] = {
      {"Options", openOptions, Qt::Dialog, false},
      {"pay table", openPayTable, Qt::Dialog, false},
      {"About", openAbout, Qt::Tool, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tk::Form& side = c.open(game);
    QCoreApplication::processEvents();
    QWidget* window = host.window(side);
    ASSERT_TRUE(window->windowHandle());
    EXPECT_EQ(window->windowHandle()->transientParent(), mainWindow()->windowHandle());
    EXPECT_EQ(window->windowType(), c.type);
    EXPECT_EQ(windowManagerStates(window).contains(kSkipTaskbar), c.offTheTaskbar);
    side.close();
  }
  EXPECT_EQ(mainWindow()->windowType(), Qt::Window);
  EXPECT_FALSE(mainWindow()->windowHandle()->transientParent());
  EXPECT_TRUE(windowManagerStates(mainWindow()).isEmpty());
}

// The confirmation belongs to the Options window, so it stays in front of
// it too, and asks for no title at all.
TEST_F(QtDesktopWindows, TheDeleteConfirmationBelongsToTheOptionsWindowAndHasNoTitle) {
  auto& options = openOptions(game);
  QCoreApplication::processEvents();
  QWindow* optionsWindow = host.window(options)->windowHandle();
  bool seen = false;
  QString title = QStringLiteral("unseen");
  QWindow* owner = nullptr;
  // Looks for the box while it waits for an answer, then answers No.
  QTimer watch;
  int looks = 0;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (++looks > 500) watch.stop();
      return;
    }
    watch.stop();
    seen = true;
    title = box->windowTitle();
    owner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    box->button(QMessageBox::No)->click();
  });
  watch.start(10);
  options.Btndeletedetails.press();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(title.isEmpty());
  EXPECT_EQ(owner, optionsWindow);
  EXPECT_FALSE(options.loaded());
}

// A move made on the desktop is a move the game knows of, so the restore
// button's move to the corner is seen as one. (The large-size button moves
// the window the same way, but only on a screen of 800 x 600.)
TEST_F(QtDesktopWindows, TheRestoreButtonPutsAMovedMainWindowBackInTheCorner) {
  mainWindow()->move(201, 154);
  QCoreApplication::processEvents();
  EXPECT_EQ(game.zorrin.left(), qttest::tw(201));
  EXPECT_EQ(game.zorrin.top(), qttest::tw(154));
  openOptions(game).cmdorigonal.press();
  QCoreApplication::processEvents();
  EXPECT_EQ(mainWindow()->pos(), QPoint(0, 0));
  EXPECT_EQ(game.zorrin.left(), 0);
  EXPECT_EQ(game.zorrin.top(), 0);
}

TEST_F(QtDesktopWindows, ASideWindowDraggedLargerShowsItsGroundBeyondItsContent) {
  struct Case {
    const char* name;
    std::function<tk::Form&(Game&)> open;
  };
  const Case cases[] = {{"pay table", openPayTable}, {"Options", openOptions}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tk::Form& side = c.open(game);
    QCoreApplication::processEvents();
    const QSize content(tk::qt::px(side.clientWidth()), tk::qt::px(side.clientHeight()));
    QWidget* window = host.window(side);
    window->resize(window->size() + QSize(60, 40));
    QCoreApplication::processEvents();
    const QImage shot = host.clientArea(side)->grab().toImage();
    ASSERT_EQ(shot.size(), content + QSize(60, 40));
    const QPoint beyond[] = {{content.width() + 30, 5},
                             {5, content.height() + 20},
                             {content.width() + 59, content.height() + 39}};
    for (const QPoint& point : beyond) {
      SCOPED_TRACE(point.x());
      EXPECT_EQ(shot.pixel(point) & 0xFFFFFFu, side.backColor() & 0xFFFFFFu);
    }
    side.close();
  }
}

TEST_F(QtDesktopWindows, TheDollarFormTakesTheDecimalSeparatorOfTheUsersLocale) {
  const QLocale before;
  struct Case {
    QLocale locale;
    const char *credit, *win;
  };
  const Case cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "$ 2.5", "$ 0.01"},
      {QLocale(QLocale::German, QLocale::Germany), "$ 2,5", "$ 0,01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    game.zorrin.showCredit(250);
    game.zorrin.showWin(1);
    EXPECT_EQ(game.zorrin.Lblcredit.caption(), c.credit);
    EXPECT_EQ(game.zorrin.lblwin.caption(), c.win);
    // The plain form and the store know no separator.
    EXPECT_EQ(game.zorrin.PANELBANK.caption(), "250");
    game.mod.bank = 250;
    game.mod.saveslot();
    EXPECT_EQ(host.getSetting("quillmere", "player" + game.mod.currentmachine, "bank"), "250");
  }
  QLocale::setDefault(before);
}

}  // namespace
