/*
 * Gathers one of each kind of control on a form for the toolkit's own tests. ToolkitTest declares
 * host before window, so the host is built before the window that takes it by reference. SetUp
 * then loads the window.
 */
#pragma once
// A small window on the headless host for the toolkit's own tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/headless/headless_host.h"
#include "toolkit/timer.h"

class TestWindow : public tk::Form {
 public:
  // menu is a reference, so it must be bound in the initialiser list from addMenu.
  explicit TestWindow(tk::Host& host) : tk::Form(host, "window"), menu(addMenu("mnufile", "&File")) {}
  tk::PictureBox box{*this, "box"};
  tk::CommandButton inside{*this, "inside", tk::kNoIndex, &box};
  tk::ControlArray<tk::CommandButton> buttons{*this, "buttons", 1, 3};
  tk::ControlArray<tk::OptionButton> options{*this, "options", 0, 2};
  tk::Image marker{*this, "marker"};
  tk::TextBox entry{*this, "entry"};
  tk::MenuItem& menu;
  tk::Timer timer{*this, "timer", 100};
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { window.load(); }
  tk::HeadlessHost host;
  TestWindow window{host};
  std::vector<std::string> log;
};
