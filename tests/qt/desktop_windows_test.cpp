// The game's windows behave as desktop windows: closing a side window gives
// the main window back in front and with the keyboard, the About window
// stays out of the taskbar, and the dollar form follows the user's locale.

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QWidget>

#include "core/game.h"
#include "qt_fixture.h"

namespace {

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
      {"Options, OK",
       [](Game& g) -> tk::Form& {
         g.sideWindows.mnuplayer_Click();
         return *g.sideWindows.frmzorrinoptions;
       },
       [](Game& g) { g.sideWindows.frmzorrinoptions->btnokplayer.press(); }},
      {"Options, close box",
       [](Game& g) -> tk::Form& {
         g.sideWindows.mnuplayer_Click();
         return *g.sideWindows.frmzorrinoptions;
       },
       [](Game& g) { g.sideWindows.frmzorrinoptions->close(); }},
      {"About, OK",
       [](Game& g) -> tk::Form& {
         g.sideWindows.mnuabout_Click();
         return *g.sideWindows.aboutzorrin;
       },
       [](Game& g) { g.sideWindows.aboutzorrin->cmdOK.press(); }},
      {"pay table, close box",
       [](Game& g) -> tk::Form& {
         g.sideWindows.mnuptble_Click();
         return *g.sideWindows.zorrinpays;
       },
       [](Game& g) { g.sideWindows.zorrinpays->close(); }},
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

TEST_F(QtDesktopWindows, OnlyTheAboutWindowStaysOutOfTheTaskbar) {
  game.sideWindows.mnuabout_Click();
  EXPECT_EQ(host.window(*game.sideWindows.aboutzorrin)->windowType(), Qt::Tool);
  game.sideWindows.aboutzorrin->close();
  game.sideWindows.mnuplayer_Click();
  EXPECT_EQ(host.window(*game.sideWindows.frmzorrinoptions)->windowType(), Qt::Window);
  game.sideWindows.frmzorrinoptions->close();
  game.sideWindows.mnuptble_Click();
  EXPECT_EQ(host.window(*game.sideWindows.zorrinpays)->windowType(), Qt::Window);
  game.sideWindows.zorrinpays->close();
  EXPECT_EQ(mainWindow()->windowType(), Qt::Window);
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
