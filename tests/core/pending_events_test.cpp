// Input at every point where a handler lets pending events run. Each
// scenario runs once to find its points and what the player could do at
// each: every button that takes a click, every menu, the space bar and the
// close box, in the main window and in any side window that shows. Then, one
// case at a time, one of those inputs is delivered at one point (the first
// and the last time the point is reached), the game is left to settle, and
// the books, the locks and the spins are checked, and the books again after
// a close and a fresh start from the saved store. Each input is followed, in
// cases of their own, by every input it opened (Options then OK, Autoplay
// Off then a line button), queued right behind it, up to three in a row.
// Every close, the player's at a point and the one that ends each case,
// must end play at its save: the books watch it (see booked_game.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "freespins/free_spin_fixture.h"
#include "support/booked_game.h"
#include "toolkit/input.h"

namespace {

using books::BookedGame;
using tk::HeadlessHost;

constexpr int64_t kSettleMs = 20'000;
constexpr size_t kLongestChain = 3;

struct Input {
  enum Kind { Click, Menu, Space, CloseBox } kind = Click;
  std::string name{};
  int index = tk::kNoIndex;
  std::string window{};  // a side window's name; empty for the main window
  bool confirm = false;  // the message box that the click raises is answered Yes

  bool operator==(const Input&) const = default;

  std::string label() const {
    std::string text = window.empty() ? "" : window + " ";
    switch (kind) {
      case Click:
        // Appended piece by piece: GCC 12 misreads a literal added in front of
        // a temporary string as an overlapping copy.
        text += "click ";
        text += name;
        if (index != tk::kNoIndex) text.append("(").append(std::to_string(index)).append(")");
        break;
      case Menu: text += "menu " + name; break;
      case Space: text += "space bar"; break;
      default: text += "close box"; break;
    }
    return confirm ? text + " answering Yes" : text;
  }
  // Queued as the player's input is; the window is looked up when it
  // arrives, since an earlier input may have closed it.
  void deliver(BookedGame& g) const {
    g.host().post([&g, input = *this] { input.arrive(g); });
  }

 private:
  void arrive(BookedGame& g) const {
    tk::Form* form = windowOf(g);
    if (form == nullptr) return;
    switch (kind) {
      case Click:
        if (tk::Control* control = form->find(name, index)) {
          if (confirm) g.host().answerNext(tk::MsgAnswer::Yes);
          tk::input::click(*control);
        }
        break;
      case Menu: tk::input::menu(*form->findMenu(name)); break;
      case Space: tk::input::keyPress(*form, 32); break;
      default: tk::input::close(*form); break;
    }
  }
  tk::Form* windowOf(BookedGame& g) const {
    if (window.empty()) return &g.zorrin();
    for (tk::Form* form : g.host().loadedForms())
      if (form->name() == window) return form;
    return nullptr;
  }
};

// What the player could do at this moment.
std::vector<Input> inputsOpenTo(BookedGame& g) {
  Zorrin& z = g.zorrin();
  std::vector<Input> inputs;
  for (tk::Control* c : z.controls())
    if (c->kind() == tk::ControlKind::CommandButton && c->effectivelyVisible() && c->effectivelyEnabled())
      inputs.push_back({.kind = Input::Click, .name = c->name(), .index = c->index()});
  for (const auto& menu : z.menus())
    if (menu->visible() && menu->enabled()) inputs.push_back({.kind = Input::Menu, .name = menu->name()});
  inputs.push_back({.kind = Input::Space});
  inputs.push_back({.kind = Input::CloseBox});
  for (tk::Form* form : g.host().loadedForms()) {
    if (form == &z || !form->visible() || !form->enabled()) continue;
    for (tk::Control* c : form->controls()) {
      const bool button = c->kind() == tk::ControlKind::CommandButton;
      if (!(button || c->kind() == tk::ControlKind::OptionButton) || !c->effectivelyVisible() ||
          !c->effectivelyEnabled())
        continue;
      const Input click{.kind = Input::Click, .name = c->name(), .index = c->index(), .window = form->name()};
      inputs.push_back(click);
      if (button) {
        inputs.push_back(click);
        inputs.back().confirm = true;
      }
    }
    inputs.push_back({.kind = Input::CloseBox, .window = form->name()});
  }
  return inputs;
}

std::vector<Input> openedBetween(const std::vector<Input>& before, const std::vector<Input>& after) {
  std::vector<Input> opened;
  for (const Input& input : after)
    if (std::find(before.begin(), before.end(), input) == before.end()) opened.push_back(input);
  return opened;
}

struct Scenario {
  const char* name;
  std::function<void(tk::HeadlessHost&)> store;
  std::function<void(BookedGame&)> setUp;  // no input is delivered here
  std::function<void(BookedGame&)> act;
};

// A point: where a handler lets events run, seen from the order in which
// the scenario first reaches it.
struct Point {
  int number = 0;
  int reached = 0;
  std::vector<Input> first, last;
};

void storeProfile(tk::HeadlessHost& host, const char* bank) {
  for (const auto& [key, value] : {std::pair{"bank", bank}, {"reelspeed", "2"}, {"soundonoff", "-1"},
                                   {"winroll", "1"}})
    host.putSetting(Modzorrin::kApplication, "player1", key, value);
}
void anyCredit(tk::HeadlessHost& host) { storeProfile(host, "10000"); }

void stops(BookedGame& g, Stops s) {
  for (int stop : {s.s1, s.s2, s.s3, s.s4, s.s5}) g.host().scriptRandom(HeadlessHost::rFor(stop, 22));
}
void standing(BookedGame& g, Stops s) {
  stops(g, s);
  g.host().scriptRandom(HeadlessHost::rFor(1, g.mod().machinepay));
}
void press(BookedGame& g, int button) { g.clickNow(g.zorrin().play(button)); }

void winningSpinSettled(BookedGame& g) {
  standing(g, kWin175);
  press(g, 1);
  g.host().advance(10'000);
}
void gambleOpened(BookedGame& g) {
  winningSpinSettled(g);
  g.clickNow(g.zorrin().doublebutton);
}
void triggerAndAward(BookedGame& g) {
  standing(g, kThreeScatters);
  for (int column : {1, 3, 3}) g.host().scriptRandom(HeadlessHost::rFor(column, 5));
  press(g, 1);
  for (int i = 0; i < 120 && g.zorrin().autorespin != -1; ++i) g.host().advance(500);
}
void seriesPlayedOut(BookedGame& g) {
  for (int i = 0; i < 400 && (g.zorrin().infreespins == -1 || g.zorrin().freespinstotal > 0) &&
                  !g.zorrin().takewin.visible();
       ++i)
    g.host().advance(500);
}
void cardBet(BookedGame& g, int card) {
  g.host().scriptRandom(HeadlessHost::rFor(card, 4));
  g.clickNow(g.zorrin().betred);
}

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all{
      {"a losing spin", anyCredit, {},
       [](BookedGame& g) {
         stops(g, kLose);
         press(g, 1);
       }},
      {"a winning spin, its roll-up and its win lines", anyCredit, {},
       [](BookedGame& g) {
         standing(g, kWin175);
         press(g, 1);
         g.host().advance(3000);
       }},
      {"a winning outcome withdrawn and drawn again", anyCredit, {},
       [](BookedGame& g) {
         stops(g, kWin175);
         g.host().scriptRandom(HeadlessHost::rFor(2, 6));
         stops(g, kLose);
         press(g, 1);
       }},
      {"a bet refused for want of credit", [](tk::HeadlessHost& h) { storeProfile(h, "10"); }, {},
       [](BookedGame& g) {
         g.clickNow(g.zorrin().payline(2));  // 5 lines: Bet 1 and Bet 2 are covered, Bet 3 is not
         press(g, 3);
       }},
      {"three scatters and the glasses award", anyCredit, {}, triggerAndAward},
      {"a free spin", anyCredit, triggerAndAward,
       [](BookedGame& g) {
         stops(g, kWin175);
         g.host().scriptRandom(HeadlessHost::rFor(15, 25));
         g.host().scriptRandom(HeadlessHost::rFor(1, g.mod().machinepay));
         g.host().advance(4000);
       }},
      {"the gamble's opening", anyCredit, winningSpinSettled,
       [](BookedGame& g) { g.clickNow(g.zorrin().doublebutton); }},
      {"a won card bet", anyCredit, gambleOpened, [](BookedGame& g) { cardBet(g, 1); }},
      {"a lost card bet", anyCredit, gambleOpened, [](BookedGame& g) { cardBet(g, 2); }},
      {"the pay-line viewer's entry", anyCredit, winningSpinSettled,
       [](BookedGame& g) {
         g.host().menu(g.zorrin().Mnupaylines);
         g.host().idle();
       }},
      {"autoplay at Bet 1", anyCredit, {},
       [](BookedGame& g) {
         stops(g, kLose);
         stops(g, kLose);
         standing(g, kWin175);
         g.clickNow(g.zorrin().autoplayon);
         g.host().advance(6000);
       }},
      {"a series to its end, take win and the gamble on its total", anyCredit, triggerAndAward,
       [](BookedGame& g) {
         seriesPlayedOut(g);
         g.clickNow(g.zorrin().takewin);
         g.clickNow(g.zorrin().doublebutton);
       }},
      {"a series under autoplay, taken by the program", anyCredit, {},
       [](BookedGame& g) {
         standing(g, kThreeScatters);
         for (int column : {1, 3, 3}) g.host().scriptRandom(HeadlessHost::rFor(column, 5));
         g.clickNow(g.zorrin().autoplayon);
         for (int i = 0; i < 120 && g.zorrin().autorespin != -1; ++i) g.host().advance(500);
         seriesPlayedOut(g);
         g.host().advance(6000);  // autoplay's next spins after the pause
       }},
      {"autoplay on one line until the credit runs out", [](tk::HeadlessHost& h) { storeProfile(h, "3"); }, {},
       [](BookedGame& g) {
         g.clickNow(g.zorrin().payline(1));
         for (int spin = 0; spin < 3; ++spin) stops(g, kLose);
         g.clickNow(g.zorrin().autoplayon);
         g.host().advance(6000);
       }},
  };
  return all;
}

std::string nameOf(const ::testing::TestParamInfo<size_t>& info) {
  std::string name{};
  for (char c : std::string(scenarios()[info.param].name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

class PendingEventsTest : public ::testing::TestWithParam<size_t> {
 protected:
  const Scenario& scenario() const { return scenarios()[GetParam()]; }

  std::unique_ptr<BookedGame> prepared() const {
    auto g = std::make_unique<BookedGame>(scenario().store);
    g->start();
    if (scenario().setUp) scenario().setUp(*g);
    return g;
  }

  // The points of the scenario, with what the player could do at the first
  // and the last time each is reached.
  std::map<const void*, Point> findPoints() const {
    auto g = prepared();
    std::map<const void*, Point> points;
    g->host().beforeEvents = [&](const void* place) {
      Point& point = points[place];
      if (point.number == 0) point.number = static_cast<int>(points.size());
      std::vector<Input> inputs = inputsOpenTo(*g);
      if (++point.reached == 1) point.first = inputs;
      point.last = std::move(inputs);
    };
    scenario().act(*g);
    g->host().beforeEvents = {};
    return points;
  }

  // With a side window open the main window's close box does nothing, and
  // the Options window reloads the current slot from the store when the
  // player picks it: the store must hold what the game played.
  static void sideWindowsTested(BookedGame& g, const std::string& what) {
    std::vector<tk::Form*> sideWindows;
    for (tk::Form* form : g.host().loadedForms())
      if (form != &g.zorrin()) sideWindows.push_back(form);
    if (sideWindows.empty()) return;
    g.host().closeWindow(g.zorrin());
    g.host().idle();
    ASSERT_FALSE(g.host().ended()) << what << ": the close box reached a disabled main window";
    for (tk::Form* form : sideWindows)
      if (tk::Control* slot = form->find("machine", std::stoi(g.mod().currentmachine))) g.clickNow(*slot);
  }

  // One case: the inputs of `chain`, queued back to back at the
  // `reached`-th arrival at `place`. Returns what the last of them opened.
  std::vector<Input> deliverAt(const void* place, int reached, const std::vector<Input>& chain,
                               const std::string& what) const {
    auto g = prepared();
    int seen = 0;
    bool delivered = false;
    std::vector<Input> before, opened;
    g->host().beforeEvents = [&](const void* at) {
      if (delivered || at != place || ++seen != reached) return;
      delivered = true;
      for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i].deliver(*g);
      g->host().post([&] { before = inputsOpenTo(*g); });
      chain.back().deliver(*g);
      g->host().post([&] { opened = openedBetween(before, inputsOpenTo(*g)); });
    };
    scenario().act(*g);
    g->host().beforeEvents = {};
    EXPECT_TRUE(delivered) << what;
    if (!delivered) return {};
    g->host().advance(kSettleMs);
    EXPECT_EQ(g->overlap(), "") << what;
    if (!g->host().ended()) {
      EXPECT_EQ(g->lockError(), "") << what;
      sideWindowsTested(*g, what);
      EXPECT_EQ(g->moneyError(), "") << what;
    }
    EXPECT_EQ(g->restart(), "") << what << ", after a fresh start";
    return opened;
  }

  // The chain, then the chain followed by each input it opened.
  int deliverChains(const void* place, int reached, const std::vector<Input>& chain, const std::string& at) const {
    std::string what = at;
    for (const Input& input : chain) what += (&input == &chain.front() ? ": " : " then ") + input.label();
    const std::vector<Input> opened = deliverAt(place, reached, chain, what);
    int cases = 1;
    if (chain.size() == kLongestChain) return cases;
    for (const Input& next : opened) {
      std::vector<Input> longer = chain;
      longer.push_back(next);
      cases += deliverChains(place, reached, longer, at);
    }
    return cases;
  }
};

TEST_P(PendingEventsTest, EveryInputAtEveryPointKeepsTheBooksAndTheLocks) {
  const auto points = findPoints();
  ASSERT_FALSE(points.empty());
  int cases = 0;
  for (const auto& [place, point] : points) {
    for (const int reached : {1, point.reached}) {
      const std::vector<Input>& inputs = reached == 1 ? point.first : point.last;
      const std::string at = std::string(scenario().name) + ", point " + std::to_string(point.number) +
                             " reached " + std::to_string(reached) + " time(s)";
      for (const Input& input : inputs) cases += deliverChains(place, reached, {input}, at);
      if (point.reached == 1) break;
    }
  }
  RecordProperty("cases", cases);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PendingEventsTest, ::testing::Range<size_t>(0, scenarios().size()), nameOf);

// Between two free spins after a win that draws no line, nothing lets
// events run, and the close box or the exit menu arrives on its own. The
// books make the re-spin tick fall due at the close's point once the tick
// count has passed its wait: the free spin it would press, and under
// autoplay the run of spins behind it, never start.
TEST(CloseBetweenFreeSpins, PlayEndsWithTheSave) {
  constexpr Stops kTwoScattersAlone{11, 8, 16, 21, 13};  // the scatter pay, no line
  for (const bool autoplay : {false, true}) {
    for (const bool byExitMenu : {false, true}) {
      BookedGame g(anyCredit);
      g.start();
      standing(g, kThreeScatters);
      for (int column : {1, 1, 1}) g.host().scriptRandom(HeadlessHost::rFor(column, 5));
      stops(g, kTwoScattersAlone);
      g.host().scriptRandom(HeadlessHost::rFor(15, 25));
      g.host().scriptRandom(HeadlessHost::rFor(1, 6));
      g.clickNow(autoplay ? g.zorrin().autoplayon : g.zorrin().play(1));
      for (int ms = 0; ms < 60'000 && !(g.spins() == 2 && g.zorrin().ticks > 15); ++ms) g.host().advance(1);
      ASSERT_EQ(g.spins(), 2);
      ASSERT_GT(g.zorrin().lastwin, 0);
      ASSERT_EQ(g.zorrin().infreespins, -1);
      ASSERT_TRUE(g.zorrin().Timerrespin.enabled());

      EXPECT_EQ(g.restart(byExitMenu), "")
          << (autoplay ? "autoplay, " : "") << (byExitMenu ? "exit menu" : "close box");
    }
  }
}

}  // namespace
