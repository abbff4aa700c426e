// The real main window on the Qt host: it opens where and as large as the
// player expects, with its title and menus.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include "core/game.h"
#include "qt_fixture.h"

namespace {

TEST(QtMainWindow, OpensAtTheTopLeftWithItsClientSizeTitleAndMenus) {
  tk::QtHost host;
  Game game(host);
  game.zorrin.load();
  QCoreApplication::processEvents();

  QWidget* window = host.window(game.zorrin);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Current Player       "));
  EXPECT_EQ(host.clientArea(game.zorrin)->size(), QSize(800, 594));
  EXPECT_EQ(window->pos(), QPoint(0, 0));

  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QStringList menus;
  for (QAction* action : bar->actions()) menus << action->text();
  EXPECT_EQ(menus, (QStringList{"&about", "&Paytable", "PayLines", "Options", "&exit"}));
}

// The reel animation's frames without their sleeps, so that spins run fast.
class HurriedHost : public tk::QtHost {
 public:
  void sleep(int) override { tk::QtHost::sleep(0); }
};

// Each frame repaints only what changed; after whole spins and what they
// show, the window must still hold what a whole paint of the game shows.
TEST(QtMainWindow, AfterSpinsShowsWhatAWholePaintShows) {
  HurriedHost host;
  Game game(host);
  game.zorrin.load();
  QCoreApplication::processEvents();
  game.zorrin.notes.press();
  QWidget* window = host.window(game.zorrin);
  QWidget* client = host.clientArea(game.zorrin);
  ASSERT_NE(window, nullptr);
  const QPoint at = client->mapTo(window, QPoint(0, 0));
  for (int spin = 1; spin <= 4; ++spin) {
    SCOPED_TRACE(spin);
    game.zorrin.play(spin).press();
    QCoreApplication::processEvents();
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(window->winId(), at.x(), at.y(), client->width(), client->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage painted = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == painted) << "stale pixels on screen";
    EXPECT_EQ(game.mod.games, spin);
    // Three scatters (the draws are the clock's) start free spins: the
    // later presses would play them, and they count no game.
    if (game.zorrin.infreespins == -1) break;
  }
}

}  // namespace
