// The About window with its web link, and the pay-table window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "side_window_fixture.h"

namespace {

class AboutWindowTest : public SideWindowTest {
 protected:
  // Chooses the About menu and returns the window that the fixture's about() then points to.
  Aboutzorrin& open() {
    choose(zorrin.mnuabout);
    return *about();
  }
};

TEST_F(AboutWindowTest, OpensAsABandCentredOverTheMainWindow) {
  Aboutzorrin& w = open();
  EXPECT_EQ(w.caption(), "About slots_zorrin");
  EXPECT_TRUE(w.lblTitle.visible());
  // A fixed width, but shorter than 1815 while still reaching below the bottom of cmdtervan, so
  // the window shows as a band with the link button inside it.
  EXPECT_EQ(w.clientWidth(), 5730);
  EXPECT_LT(w.clientHeight(), 1815);
  EXPECT_GT(w.clientHeight(), w.cmdtervan.top() + w.cmdtervan.height());
  // Centred on the main window's client area by halving the leftover space on each axis; the main
  // window is disabled while it shows.
  EXPECT_EQ(w.left(), (zorrin.clientWidth() - w.clientWidth()) / 2);
  EXPECT_EQ(w.top(), (zorrin.clientHeight() - w.clientHeight()) / 2);
  EXPECT_FALSE(zorrin.enabled());
}

TEST_F(AboutWindowTest, EveryWayOfClosingGivesTheMainWindowBack) {
  struct Case {
    const char* how;
    std::function<void(Aboutzorrin&)> close;
  };
  // Key codes 13 and 27 are Enter and Esc.
  const Case cases[] = {
      {"OK", [this](Aboutzorrin& w) { click(w.cmdOK); }},
      {"Enter", [this](Aboutzorrin& w) { press(w, 13); }},
      {"Esc", [this](Aboutzorrin& w) { press(w, 27); }},
      {"close box", [this](Aboutzorrin& w) { closeBox(w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each way reopens the window, since the previous case unloaded it.
    Aboutzorrin& w = open();
    c.close(w);
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(zorrin.enabled());
  }
}

// Records what the player sees while the link is handed over and while the
// failure message shows.
class LinkWatchingHost : public tk::HeadlessHost {
 public:
  // Notes the mouse pointer at the moment the link is handed to the desktop, then opens it as the
  // base host does.
  std::optional<int> openUrl(const std::string& url) override {
    pointerWhileOpening = mousePointer();
    return tk::HeadlessHost::openUrl(url);
  }
  // Notes, as a message box appears, the pointer, whether the About window is still loaded,
  // whether the posted nudge has run and the host clock, then answers as the base host does.
  tk::MsgAnswer messageBox(const tk::MessageBox& box) override {
    pointerUnderMessage = mousePointer();
    aboutOpenUnderMessage = about && about->loaded();
    nudgedBeforeMessage = nudged;
    messageAtMs = now();
    return tk::HeadlessHost::messageBox(box);
  }
  // Set by the test once the About window exists, so the message hook can check it.
  Aboutzorrin* about = nullptr;
  bool nudged = false;
  // Each recorded field starts at the opposite of what the test expects, so a hook that never runs
  // fails the checks instead of passing by default.
  tk::MousePointer pointerWhileOpening = tk::MousePointer::Default;
  tk::MousePointer pointerUnderMessage = tk::MousePointer::Hourglass;
  bool aboutOpenUnderMessage = false;
  bool nudgedBeforeMessage = true;
  int64_t messageAtMs = -1;
};

// The press waits for the desktop's opener, as a blocking call would, for at
// most the bound: a failure within it is told inside the press, over the About
// window; one after it is never told.
TEST(WebLinkTest, AFailureWithinTheWaitIsToldInsideThePressAndNoneAfterIt) {
  constexpr int kBound = tk::Host::kOpenUrlWaitMs;
  struct Case {
    const char* name;
    std::optional<int> failure;
    int64_t afterMs;
    bool told;
  };
  // A failure is told only when it comes at or before kBound after the press: at exactly kBound it
  // is told, one millisecond later it is not.
  const Case cases[] = {
      {"opens", std::nullopt, 0, false},
      {"fails at once", 3, 0, true},
      {"fails a while later", 2, 300, true},
      {"fails as the wait ends", 4, kBound, true},
      {"fails after the wait", 1, kBound + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkWatchingHost host;
    Game game(host);
    host.run([&] { game.zorrin.load(); });
    // A nullopt failure lets the link open; otherwise opening fails with that code after afterMs.
    host.failOpeningUrls(c.failure, c.afterMs);
    host.menu(game.zorrin.mnuabout);
    host.idle();
    Aboutzorrin& w = *game.sideWindows.aboutzorrin;
    host.about = &w;

    const int64_t pressedAt = host.now();
    host.click(w.cmdtervan);
    // Posted with a delay of 1: it must not run before the message, so the wait holds input back
    // like a blocking call, yet it runs by the end.
    host.post([&] { host.nudged = true; }, 1);  // input that comes during the wait
    host.idle();
    EXPECT_EQ(host.urlsOpened(), std::vector<std::string>{"https://quillmere.example/zorrin"});
    EXPECT_EQ(host.pointerWhileOpening, tk::MousePointer::Hourglass);
    EXPECT_EQ(host.mousePointer(), tk::MousePointer::Default);
    ASSERT_EQ(host.messages().size(), c.told ? 1u : 0u);
    if (c.told) {
      const tk::MessageBox& box = host.messages()[0].box;
      EXPECT_EQ(box.title, "ExecuteLink");
      EXPECT_EQ(box.text,
                "error Opening Link to https://quillmere.example/zorrin\r\n\r\n" + std::to_string(*c.failure));
      EXPECT_EQ(box.buttons, tk::MsgButtons::Ok);
      EXPECT_EQ(box.icon, tk::MsgIcon::None);
      EXPECT_EQ(host.pointerUnderMessage, tk::MousePointer::Default);
      EXPECT_TRUE(host.aboutOpenUnderMessage);
      // The message comes exactly afterMs after the press, inside the press rather than from a
      // later event.
      EXPECT_EQ(host.messageAtMs, pressedAt + c.afterMs);
      EXPECT_FALSE(host.nudgedBeforeMessage);
    }
    // Runs well past the bound so a late failure has time to show; none does, and the About window
    // stays open over the disabled main window.
    host.advance(2 * kBound);
    EXPECT_EQ(host.messages().size(), c.told ? 1u : 0u);
    EXPECT_TRUE(host.nudged);
    EXPECT_TRUE(w.loaded());
    EXPECT_FALSE(game.zorrin.enabled());
  }
}

// ------------------------------------------------------------- pay table

TEST_F(SideWindowTest, PayTableShowsThePictureAndClosesBothWays) {
  // Both closings run in turn, each on a freshly opened window.
  for (const bool byOk : {true, false}) {
    SCOPED_TRACE(byOk ? "OK" : "close box");
    choose(zorrin.mnuptble);
    Zorrinpays& w = *pays();
    EXPECT_EQ(w.caption(), "ZORRIN  PAYTABLE");
    EXPECT_EQ(w.picture().name, "images/paytable");
    EXPECT_EQ(w.clientWidth(), 7785);
    EXPECT_EQ(w.clientHeight(), 5970);
    // Centred with the same halving as the About window, using the fixed 7785 by 5970 size.
    EXPECT_EQ(w.left(), (zorrin.clientWidth() - 7785) / 2);
    EXPECT_EQ(w.top(), (zorrin.clientHeight() - 5970) / 2);
    EXPECT_EQ(w.btnunloadpays.caption(), "OK");
    EXPECT_FALSE(zorrin.enabled());

    if (byOk)
      click(w.btnunloadpays);
    else
      closeBox(w);

    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(zorrin.enabled());
  }
}

}  // namespace
