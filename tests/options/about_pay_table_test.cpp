// The About window with its web link, and the pay-table window.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  void openUrl(const std::string& url, std::function<void(int error)> failed) override {
    pointerWhileOpening = mousePointer();
    tk::HeadlessHost::openUrl(url, std::move(failed));
  }
  tk::MsgAnswer messageBox(const tk::MessageBox& box) override {
    pointerUnderMessage = mousePointer();
    return tk::HeadlessHost::messageBox(box);
  }
  tk::MousePointer pointerWhileOpening = tk::MousePointer::Default;
  tk::MousePointer pointerUnderMessage = tk::MousePointer::Hourglass;
};

// The desktop's opener answers a while after the press, which does not wait
// for it; only an address nothing could open is told, once the answer comes.
TEST(WebLinkTest, AFailureIsToldWhenTheOpenerAnswersAndTheAboutWindowStaysOpen) {
  for (const std::optional<int> failure : {std::optional<int>(), std::optional<int>(3), std::optional<int>(2)}) {
    SCOPED_TRACE(failure.value_or(0));
    PointerWatchingHost host;
    Game game(host);
    host.run([&] { game.zorrin.load(); });
    host.failOpeningUrls(failure, 300);
    host.menu(game.zorrin.mnuabout);
    host.idle();
    Aboutzorrin& w = *game.sideWindows.aboutzorrin;

    host.click(w.cmdtervan);
    host.idle();
    EXPECT_EQ(host.urlsOpened(), std::vector<std::string>{"https://quillmere.example/zorrin"});
    EXPECT_EQ(host.pointerWhileOpening, tk::MousePointer::Hourglass);
    EXPECT_EQ(host.mousePointer(), tk::MousePointer::Default);
    EXPECT_TRUE(host.messages().empty());

    host.advance(300);
    ASSERT_EQ(host.messages().size(), failure ? 1u : 0u);
    if (failure) {
      const tk::MessageBox& box = host.messages()[0].box;
      EXPECT_EQ(box.title, "ExecuteLink");
      EXPECT_EQ(box.text, "error Opening Link to https://quillmere.example/zorrin\r\n\r\n" + std::to_string(*failure));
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
