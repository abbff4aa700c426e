#pragma once
// The started game with helpers to open, drive and close its side windows
// the way a player would: through the menus, clicks, keys and close boxes.

#include <string>
#include <vector>

#include "options/side_windows.h"
#include "support/game_fixture.h"

class SideWindowTest : public GameTest {
 protected:
  static constexpr int kClickSound = 124;

  void SetUp() override {
    start();
    host.clearSounds();
    host.clearSettingWrites();
  }

  Frmzorrinoptions* options() const { return game.sideWindows.frmzorrinoptions.get(); }
  Aboutzorrin* about() const { return game.sideWindows.aboutzorrin.get(); }
  Zorrinpays* pays() const { return game.sideWindows.zorrinpays.get(); }

  void choose(tk::MenuItem& menu) {
    host.menu(menu);
    host.idle();
  }
  void click(tk::Control& control) {
    host.click(control);
    host.idle();
  }
  void closeBox(tk::Form& form) {
    host.closeWindow(form);
    host.idle();
  }
  void press(tk::Form& form, int key) {
    host.key(form, key);
    host.idle();
  }
  // Types into the focused control of the Options window, then Enter.
  void enterName(const std::u32string& name) {
    for (const char32_t c : name) host.key(*options(), static_cast<int>(c));
    press(*options(), 13);
  }

  int clicks() const { return played(kClickSound); }
  // How often slot n was written whole: every save writes the name last.
  int saves(int slot) const {
    int count = 0;
    for (const auto& w : host.settingWrites())
      if (w.section == "player" + std::to_string(slot) && w.key == "currentplayer") ++count;
    return count;
  }
  // Stores a whole slot, as a previous run of the game would have.
  void storeSlot(int slot, const std::vector<std::pair<std::string, std::string>>& keys) {
    for (const auto& [key, value] : keys) store(slot, key, value);
  }
};
