// The three menus that open the side windows: what refuses them, what they
// give up while a window is open, and each window's lifetime.

#include <functional>

#include "side_window_fixture.h"
#include "toolkit/input.h"

namespace {

struct MenuCase {
  const char* name;
  tk::MenuItem& (*menu)(Zorrin&);
  tk::Form* (*window)(const SideWindows&);
  int clicks;  // with sounds on
};

const MenuCase kMenus[] = {
    {"about", [](Zorrin& z) -> tk::MenuItem& { return z.mnuabout; },
     [](const SideWindows& s) -> tk::Form* { return s.aboutzorrin.get(); }, 1},
    {"paytable", [](Zorrin& z) -> tk::MenuItem& { return z.mnuptble; },
     [](const SideWindows& s) -> tk::Form* { return s.zorrinpays.get(); }, 1},
    {"options", [](Zorrin& z) -> tk::MenuItem& { return z.mnuplayer; },
     [](const SideWindows& s) -> tk::Form* { return s.frmzorrinoptions.get(); }, 2},
};

class SideWindowMenuTest : public SideWindowTest {
 protected:
  tk::Form* window(const MenuCase& c) const { return c.window(game.sideWindows); }
  void choose(const MenuCase& c) { SideWindowTest::choose(c.menu(zorrin)); }
  bool opened(const MenuCase& c) const { return window(c) && window(c)->loaded(); }
};

TEST_F(SideWindowMenuTest, EachMenuOpensItsWindowOverTheDisabledMainWindow) {
  mod.soundonoff = -1;
  for (const MenuCase& c : kMenus) {
    SCOPED_TRACE(c.name);
    host.clearSounds();
    zorrin.tmrtick.setEnabled(true);

    choose(c);

    ASSERT_TRUE(opened(c));
    EXPECT_TRUE(window(c)->visible());
    EXPECT_FALSE(zorrin.enabled());
    EXPECT_EQ(clicks(), c.clicks);
    EXPECT_TRUE(zorrin.tmrtick.enabled());
    // While it is open no other menu reaches its handler.
    for (const MenuCase& other : kMenus) choose(other);
    EXPECT_EQ(clicks(), c.clicks);

    closeBox(*window(c));
    EXPECT_FALSE(opened(c));
    EXPECT_TRUE(zorrin.enabled());
  }
}

TEST_F(SideWindowMenuTest, DuringFreeSpinsNoMenuDoesAnything) {
  mod.soundonoff = -1;
  zorrin.infreespins = -1;
  for (const MenuCase& c : kMenus) {
    SCOPED_TRACE(c.name);
    choose(c);
    EXPECT_EQ(window(c), nullptr);
  }
  EXPECT_EQ(clicks(), 0);
  EXPECT_TRUE(zorrin.enabled());
}

// Autoplay switches the menus off before its first spin: a menu chosen while
// the spins run never reaches its handler.
TEST_F(SideWindowMenuTest, UnderAutoplayTheMenusAreOutOfReach) {
  mod.bank = 50;  // two spins on 25 lines at 1 cent
  for (int spin = 0; spin < 2; ++spin) {
    forceStops(1, 4, 1, 1, 1);
    host.scriptRandom(tk::HeadlessHost::rFor(1, 6));
  }
  for (const MenuCase& c : kMenus) host.menu(c.menu(zorrin));

  run([&] { game.autoplay.autoplayon_Click(); });

  EXPECT_EQ(mod.games, 2);
  for (const MenuCase& c : kMenus) EXPECT_EQ(window(c), nullptr) << c.name;
  EXPECT_TRUE(zorrin.enabled());
}

TEST_F(SideWindowMenuTest, TheGamblePanelRefusesOnlyTheOptionsWindow) {
  mod.soundonoff = -1;
  zorrin.pandouble.setVisible(true);
  for (const MenuCase& c : kMenus) {
    SCOPED_TRACE(c.name);
    host.clearSounds();
    choose(c);
    const bool isOptions = &c == &kMenus[2];
    EXPECT_EQ(opened(c), !isOptions);
    EXPECT_EQ(clicks(), isOptions ? 0 : 1);
    if (opened(c)) closeBox(*window(c));
    EXPECT_TRUE(zorrin.pandouble.visible());
  }
}

// Chosen where a spin lets events run, About and the pay table open over
// the spin, which ends behind them with its money and its locks as at rest;
// the Options window, which saves and reloads slots, waits.
TEST_F(SideWindowMenuTest, WhereASpinLetsEventsRunOnlyTheOptionsWindowWaits) {
  mod.bank = 1000;
  for (const MenuCase& c : kMenus) {
    SCOPED_TRACE(c.name);
    const int32_t bank = mod.bank;
    forceStops(16, 15, 16, 21, 13);  // nothing pays
    host.click(zorrin.play(1));
    host.menu(c.menu(zorrin));  // reaches the first point of the spin's draw
    host.idle();

    const bool isOptions = &c == &kMenus[2];
    EXPECT_EQ(opened(c), !isOptions);
    EXPECT_EQ(zorrin.enabled(), isOptions);
    EXPECT_EQ(mod.bank, bank - 25);
    EXPECT_TRUE(zorrin.play(1).enabled() && zorrin.keyPreview()) << "the spin ended at rest";
    if (opened(c)) closeBox(*window(c));

    forceStops(16, 15, 16, 21, 13);
    press(zorrin, ' ');
    EXPECT_EQ(mod.bank, bank - 50) << "the space bar spins once the window has closed";
  }
  EXPECT_EQ(mod.games, 6);
}

TEST_F(SideWindowMenuTest, OnlyTheOptionsWindowWithdrawsAnOfferedGamble) {
  for (const MenuCase& c : kMenus) {
    SCOPED_TRACE(c.name);
    zorrin.doublebutton.setEnabled(true);
    choose(c);
    closeBox(*window(c));
    EXPECT_EQ(zorrin.doublebutton.enabled(), &c != &kMenus[2]);
  }
}

TEST_F(SideWindowMenuTest, ThePayTableHidesTheNoCreditPanelForGood) {
  zorrin.pannomoney.setVisible(true);
  SideWindowTest::choose(zorrin.mnuptble);
  EXPECT_FALSE(zorrin.pannomoney.visible());
  closeBox(*pays());
  EXPECT_FALSE(zorrin.pannomoney.visible());
}

// Every opening builds the window afresh from its design state.
TEST_F(SideWindowMenuTest, ReopenedWindowsStartFromTheirDesignState) {
  SideWindowTest::choose(zorrin.mnuplayer);
  options()->Text1.setText("scribbled");
  click(options()->btnokplayer);
  SideWindowTest::choose(zorrin.mnuplayer);
  EXPECT_EQ(options()->Text1.text(), "Note :- Some machines \r\nmay not support this \r\noption.\r\n");
  closeBox(*options());

  for (int opening = 0; opening < 2; ++opening) {
    SideWindowTest::choose(zorrin.mnuabout);
    EXPECT_EQ(about()->caption(), "About slots_zorrin");
    click(about()->cmdOK);
  }
}

// A window closed from inside its own opening (here by OK and the menu
// chosen again while the slot choice lets events run) is replaced, but not
// destroyed while its opening still runs.
TEST_F(SideWindowMenuTest, AWindowReplacedWhileItsHandlerRunsIsKeptUntilItReturns) {
  host.menu(zorrin.mnuplayer);
  host.post([this] { tk::input::click(options()->btnokplayer); });
  host.menu(zorrin.mnuplayer);
  host.idle();

  // The second window is the one the menu holds; close whatever is still open.
  for (tk::Form* form : std::vector<tk::Form*>(host.loadedForms()))
    if (form != &zorrin) closeBox(*form);
  EXPECT_TRUE(zorrin.enabled());
  SideWindowTest::choose(zorrin.mnuplayer);
  EXPECT_TRUE(options()->loaded());
}

}  // namespace
