// Under a real window manager a side window stays in front of the main
// window, which is disabled while it is open, and keeps the keyboard,
// whatever the player clicks; and the window manager reads what the side
// windows ask of it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "core/game.h"
#include "desktop.h"
#include "support/side_window_menus.h"
#include "toolkit/qt/qt_host.h"

namespace {

using wmtest::waitUntil;

// Counts the mouse presses that reach a widget.
class Presses : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // A press soon after the last one, at the same point, comes as the
    // second of a double click.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) ++count;
    return false;
  }
};

class SideWindowsUnderAWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desktop.open()) << "no X display";
    ASSERT_TRUE(desktop.waitForWindowManager()) << "no window manager";
    game.zorrin.load();
    ASSERT_TRUE(waitUntil([this] { return managed(game.zorrin); }));
  }

  WId id(const tk::Form& form) const { return host.window(form)->winId(); }
  bool managed(const tk::Form& form) const { return desktop.stackingPlace(id(form)) >= 0; }
  bool inFront(const tk::Form& side) const {
    return desktop.stackingPlace(id(side)) > desktop.stackingPlace(id(game.zorrin));
  }

  wmtest::Desktop desktop;
  tk::QtHost host;
  Game game{host};
};

TEST_F(SideWindowsUnderAWindowManager, AClickOnTheMainWindowLeavesTheSideWindowInFrontWithTheKeyboard) {
  struct Case {
    const char* name;
    std::function<tk::Form&(Game&)> open;
  };
  const Case cases[] = {{"Options", openOptions}, {"pay table", openPayTable}, {"About", openAbout}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tk::Form& side = c.open(game);
    ASSERT_TRUE(waitUntil([&] { return managed(side) && inFront(side); }));
    ASSERT_FALSE(game.zorrin.enabled());
    // A point among the main window's right-hand line markers, beside the
    // side window both at its design place, where it first shows, and where
    // it is then placed.
    const QPoint point = host.clientArea(game.zorrin)->mapToGlobal(QPoint(760, 300));
    ASSERT_TRUE(waitUntil([&] { return !host.window(side)->frameGeometry().contains(point); }));
    ASSERT_TRUE(desktop.syncWithWindowManager());
    Presses presses;
    host.clientArea(game.zorrin)->installEventFilter(&presses);
    desktop.click(point);
    // The window manager passes the press on to the window once it has
    // acted on it.
    ASSERT_TRUE(waitUntil([&] { return presses.count > 0; }));
    ASSERT_TRUE(desktop.syncWithWindowManager());
    EXPECT_TRUE(inFront(side)) << "stacked at " << desktop.stackingPlace(id(side)) << ", the main window at "
                               << desktop.stackingPlace(id(game.zorrin));
    // The keys go on to the side window, not to the disabled main window.
    EXPECT_TRUE(waitUntil([&] { return desktop.activeWindow() == id(side); }, 3000));
    const WId sideId = id(side);
    side.close();
    ASSERT_TRUE(waitUntil([&] { return desktop.stackingPlace(sideId) < 0; }));
  }
}

TEST_F(SideWindowsUnderAWindowManager, TheWindowManagerReadsWhatTheSideWindowsAsk) {
  tk::Form& about = openAbout(game);
  ASSERT_TRUE(waitUntil([&] { return managed(about); }));
  EXPECT_EQ(desktop.owner(id(about)), id(game.zorrin));
  EXPECT_TRUE(desktop.states(id(about)).contains("_NET_WM_STATE_SKIP_TASKBAR"));
  about.close();

  auto& options = openOptions(game);
  ASSERT_TRUE(waitUntil([&] { return managed(options); }));
  EXPECT_EQ(desktop.owner(id(options)), id(game.zorrin));
  EXPECT_FALSE(desktop.states(id(options)).contains("_NET_WM_STATE_SKIP_TASKBAR"));
  // The delete confirmation, looked at while it waits for its answer.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    const bool up = waitUntil([&] {
      box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      return box && desktop.stackingPlace(box->winId()) >= 0;
    });
    if (!box) return;
    if (up) {
      seen = true;
      EXPECT_EQ(desktop.owner(box->winId()), id(options));
      EXPECT_EQ(desktop.title(box->winId()).value_or("none").toStdString(), "");
      EXPECT_EQ(desktop.shownTitle(box->winId()).value_or("").toStdString(), "");
    }
    box->button(QMessageBox::No)->click();
  });
  options.Btndeletedetails.press();
  EXPECT_TRUE(seen);
}

}  // namespace
