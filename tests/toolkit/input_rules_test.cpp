/*
 * Tests of the toolkit's input rules on the fixture's window. The host queues clicks, keys, menu
 * picks, mouse moves and close requests, and delivers them only at idle or at a doEvents inside a
 * running handler. Delivery drops input meant for a hidden or disabled target, or for a target
 * inside a hidden or disabled container or window. press() and select() run their handlers at
 * once, nested in the caller. Ending the program unwinds every handler and stops all later ticks.
 */
#include "toolkit/input.h"

#include "toolkit_fixture.h"

namespace {

TEST_F(ToolkitTest, ControlsAreFoundByNameAndIndexAndArraysKeepTheirBase) {
  // The buttons array starts at 1, so index 0 finds nothing, while the options array starts at 0.
  // last() reports 3, the highest index of buttons.
  EXPECT_EQ(window.find("buttons", 1), &window.buttons(1));
  EXPECT_EQ(window.find("buttons", 3), &window.buttons(3));
  EXPECT_EQ(window.find("buttons", 0), nullptr);
  EXPECT_EQ(window.find("options", 0), &window.options(0));
  EXPECT_EQ(window.find("box"), &window.box);
  EXPECT_EQ(window.findTimer("timer"), &window.timer);
  EXPECT_EQ(window.findMenu("mnufile"), &window.menu);
  EXPECT_EQ(window.options.base(), 0);
  EXPECT_EQ(window.buttons.last(), 3);
}

TEST_F(ToolkitTest, InputWaitsUntilIdleOrDoEvents) {
  window.buttons.onClick([this](int i) { log.push_back("click " + std::to_string(i)); });
  // The click waits in the queue: neither posting it nor the sleep inside the handler delivers it,
  // and only doEvents does, which is why "click 2" falls between the two later entries.
  host.click(window.buttons(2));
  EXPECT_TRUE(log.empty()) << "nothing is delivered before the program is idle";
  host.run([this] {
    log.push_back("handler starts");
    host.sleep(50);
    log.push_back("after sleep");
    host.doEvents();
    log.push_back("after doEvents");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"handler starts", "after sleep", "click 2", "after doEvents"}));
}

TEST_F(ToolkitTest, InputForHiddenOrDisabledTargetsIsDropped) {
  int clicks = 0;
  window.buttons(1).onClick = [&] { ++clicks; };
  window.inside.onClick = [&] { ++clicks; };
  window.menu.onClick = [&] { ++clicks; };
  window.marker.onMouseMove = [&] { ++clicks; };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> act;
  };
  // Each case makes one target unreachable by a single change. Any delivery would raise clicks, so
  // the count must stay 0 through every case.
  const std::vector<Case> cases = {
      {"hidden button", [&] { window.buttons(1).setVisible(false); }, [&] { host.click(window.buttons(1)); }},
      {"disabled button", [&] { window.buttons(1).setEnabled(false); }, [&] { host.click(window.buttons(1)); }},
      {"child of hidden box", [&] { window.box.setVisible(false); }, [&] { host.click(window.inside); }},
      {"child of disabled box", [&] { window.box.setEnabled(false); }, [&] { host.click(window.inside); }},
      {"disabled menu", [&] { window.menu.setEnabled(false); }, [&] { host.menu(window.menu); }},
      {"hidden menu", [&] { window.menu.setVisible(false); }, [&] { host.menu(window.menu); }},
      {"disabled window", [&] { window.setEnabled(false); }, [&] { host.click(window.buttons(1)); }},
      {"menu of disabled window", [&] { window.setEnabled(false); }, [&] { host.menu(window.menu); }},
      {"disabled image", [&] { window.marker.setEnabled(false); }, [&] { host.mouseMove(window.marker); }},
  };
  for (const auto& c : cases) {
    c.arrange();
    c.act();
    host.idle();
    EXPECT_EQ(clicks, 0) << c.what;
    // Every control, the menu and the window are made visible and enabled again, so the next case
    // starts with only its own change.
    for (tk::Control* control : window.controls()) {
      control->setVisible(true);
      control->setEnabled(true);
    }
    window.menu.setEnabled(true);
    window.menu.setVisible(true);
    window.setEnabled(true);
  }
  // After the last reset the same three inputs are sent to reachable targets, and each adds one
  // click.
  host.click(window.buttons(1));
  host.menu(window.menu);
  host.mouseMove(window.marker);
  host.idle();
  EXPECT_EQ(clicks, 3) << "the same input reaches shown, enabled targets";
}

TEST_F(ToolkitTest, PressingByProgramRunsTheClickNestedEvenWhenHiddenAndDisabled) {
  window.buttons(3).setVisible(false);
  window.buttons(3).setEnabled(false);
  window.buttons(3).onClick = [this] { log.push_back("pressed handler"); };
  log.push_back("before");
  // press() runs the handler at once, between "before" and "after". Unlike a click it ignores the
  // button being hidden and disabled.
  window.buttons(3).press();
  log.push_back("after");
  EXPECT_EQ(log, (std::vector<std::string>{"before", "pressed handler", "after"}));
}

TEST_F(ToolkitTest, OptionButtonsGroupByContainerAndSelectingAlwaysRunsTheClick) {
  int clicks = 0;
  window.options.onClick([&](int) { ++clicks; });
  // The second select on an option already chosen still counts. Choosing option 2 then clears both
  // 1 and 0, which are in the same group.
  window.options(1).select();
  window.options(1).select();
  EXPECT_EQ(clicks, 2) << "selecting an option that is already selected still runs its click";
  window.options(2).select();
  EXPECT_FALSE(window.options(1).value());
  EXPECT_TRUE(window.options(2).value());
  EXPECT_FALSE(window.options(0).value());
}

TEST_F(ToolkitTest, KeyPreviewSeesKeysFirstAndCanSwallowOrReplaceThem) {
  window.setFocus(window.entry);
  // The key is passed by reference, so setting it to 0 drops it and changing it replaces what the
  // focused entry gets.
  window.onKeyPress = [](int& key) {
    if (key == 'x') key = 0;          // swallowed
    if (key == 'a') key = 'b';        // replaced
  };
  struct Case {
    bool preview;
    int key;
    const char* text;
  };
  // With preview off the handler is skipped and 'a' arrives unchanged. Code point 0x00E9 is
  // entered as its two UTF-8 bytes.
  const Case cases[] = {{true, 'x', ""}, {true, 'a', "b"}, {false, 'a', "a"}, {true, 0x00E9, "\xC3\xA9"}};
  for (const auto& c : cases) {
    window.entry.setText("");
    window.setKeyPreview(c.preview);
    host.key(window, c.key);
    host.idle();
    EXPECT_EQ(window.entry.text(), c.text) << c.key;
  }
  window.entry.setText("n\xC3\xA9");
  // The entry holds n and a two-byte character, and a single key 8 leaves only n.
  host.key(window, 8);
  host.idle();
  EXPECT_EQ(window.entry.text(), "n") << "backspace removes a whole character";
}

// A disabled window (a side window is over it) drops its close box like
// any other input.
TEST_F(ToolkitTest, ClosingTheWindowAsksItsQueryUnloadHandlerUnlessItIsDisabled) {
  window.onQueryUnload = [this] { log.push_back("query unload"); };
  // A disabled window drops its close request: the query handler never runs and the window stays
  // loaded.
  window.setEnabled(false);
  host.closeWindow(window);
  host.idle();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(window.loaded());

  // Once enabled, the same request runs the query handler, which does not cancel, and the window
  // unloads.
  window.setEnabled(true);
  host.closeWindow(window);
  host.idle();
  EXPECT_EQ(log, std::vector<std::string>{"query unload"});
  EXPECT_FALSE(window.loaded());
}

TEST_F(ToolkitTest, EndingTheProgramUnwindsFromAnyDepth) {
  window.buttons(1).onClick = [this] {
    log.push_back("outer");
    // The nested press ends the program inside the inner handler, and the unwinding passes through
    // the outer one, so "never" is not logged.
    window.buttons(2).press();
    log.push_back("never");
  };
  window.buttons(2).onClick = [this] {
    log.push_back("inner");
    host.endProgram();
  };
  window.timer.onTimer = [this] { log.push_back("tick after end"); };
  // The timer is on when the program ends, and advancing 1000 afterwards logs no tick, so ending
  // stops the timers.
  window.timer.setEnabled(true);
  host.click(window.buttons(1));
  host.advance(1000);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
