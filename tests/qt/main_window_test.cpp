// The real main window on the Qt host: it opens where and as large as the
// player expects, with its title and menus.

#include <QCoreApplication>
#include <QMenuBar>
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

}  // namespace
