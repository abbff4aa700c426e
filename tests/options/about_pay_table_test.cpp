// The About window with its web link, and the pay-table window.

#include <functional>

#include "side_window_fixture.h"

namespace {

class AboutWindowTest : public SideWindowTest {
 protected:
  Aboutzorrin& open() {
    choose(zorrin.mnuabout);
    return *about();
  }
};

TEST_F(AboutWindowTest, OpensAsABandCentredOverTheMainWindow) {
  Aboutzorrin& w = open();
  EXPECT_EQ(w.caption(), "About slots_zorrin");
  EXPECT_TRUE(w.lblTitle.visible());
  EXPECT_EQ(w.clientWidth(), 5730);
  EXPECT_LT(w.clientHeight(), 1815);
  EXPECT_GT(w.clientHeight(), w.cmdtervan.top() + w.cmdtervan.height());
  EXPECT_EQ(w.left(), (zorrin.clientWidth() - w.clientWidth()) / 2);
  EXPECT_EQ(w.top(), (zorrin.clientHeight() - w.clientHeight()) / 2);
  EXPECT_FALSE(zorrin.enabled());
}

TEST_F(AboutWindowTest, EveryWayOfClosingGivesTheMainWindowBack) {
  struct Case {
    const char* how;
    std::function<void(Aboutzorrin&)> close;
  };
  const Case cases[] = {
      {"OK", [this](Aboutzorrin& w) { click(w.cmdOK); }},
      {"Enter", [this](Aboutzorrin& w) { press(w, 13); }},
      {"Esc", [this](Aboutzorrin& w) { press(w, 27); }},
      {"close box", [this](Aboutzorrin& w) { closeBox(w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Aboutzorrin& w = open();
    c.close(w);
    EXPECT_FALSE(w.loaded());
    EXPECT_TRUE(zorrin.enabled());
  }
}

// Records the pointer the player sees while the link is handed over and
// while the failure message shows.
class PointerWatchingHost : public tk::HeadlessHost {
 public:
  int openUrl(const std::string& url) override {
    pointerWhileOpening = mousePointer();
    return tk::HeadlessHost::openUrl(url);
  }
  tk::MsgAnswer messageBox(const tk::MessageBox& box) override {
    pointerUnderMessage = mousePointer();
    return tk::HeadlessHost::messageBox(box);
  }
  tk::MousePointer pointerWhileOpening = tk::MousePointer::Default;
  tk::MousePointer pointerUnderMessage = tk::MousePointer::Hourglass;
};

TEST(WebLinkTest, FailuresAreReportedAndTheAboutWindowStaysOpen) {
  struct Case {
    int result;
    bool reported;
  };
  for (const Case c : {Case{42, false}, Case{33, false}, Case{32, true}, Case{2, true}, Case{0, true},
                       Case{-1, false}}) {
    SCOPED_TRACE(c.result);
    PointerWatchingHost host;
    Game game(host);
    host.run([&] { game.zorrin.load(); });
    host.setOpenUrlResult(c.result);
    host.menu(game.zorrin.mnuabout);
    host.idle();
    Aboutzorrin& w = *game.sideWindows.aboutzorrin;

    host.click(w.cmdtervan);
    host.idle();

    EXPECT_EQ(host.urlsOpened(), std::vector<std::string>{"https://quillmere.example/zorrin"});
    EXPECT_EQ(host.pointerWhileOpening, tk::MousePointer::Hourglass);
    EXPECT_EQ(host.mousePointer(), tk::MousePointer::Default);
    ASSERT_EQ(host.messages().size(), c.reported ? 1u : 0u);
    if (c.reported) {
      const tk::MessageBox& box = host.messages()[0].box;
      EXPECT_EQ(box.title, "ExecuteLink");
      EXPECT_EQ(box.text,
                "error Opening Link to https://quillmere.example/zorrin\r\n\r\n" + std::to_string(c.result));
      EXPECT_EQ(box.buttons, tk::MsgButtons::Ok);
      EXPECT_EQ(box.icon, tk::MsgIcon::None);
      EXPECT_EQ(host.pointerUnderMessage, tk::MousePointer::Default);
    }
    EXPECT_TRUE(w.loaded());
    EXPECT_FALSE(game.zorrin.enabled());
  }
}

// ------------------------------------------------------------- pay table

TEST_F(SideWindowTest, PayTableShowsThePictureAndClosesBothWays) {
  for (const bool byOk : {true, false}) {
    SCOPED_TRACE(byOk ? "OK" : "close box");
    choose(zorrin.mnuptble);
    Zorrinpays& w = *pays();
    EXPECT_EQ(w.caption(), "ZORRIN  PAYTABLE");
    EXPECT_EQ(w.picture().name, "images/paytable");
    EXPECT_EQ(w.clientWidth(), 7785);
    EXPECT_EQ(w.clientHeight(), 5970);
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
