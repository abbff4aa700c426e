#pragma once
// The menus that open the Options, About and pay-table windows, and the
// windows themselves: each is made when its menu opens it and unloads itself
// when it closes; the object goes at the next opening (never from inside one
// of its own handlers).

#include <memory>
#include <vector>

#include "options/about_window.h"
#include "options/options_window.h"
#include "options/pay_table_window.h"

class Game;

class SideWindows {
 public:
  explicit SideWindows(Game& game);

  void mnuabout_Click();
  void mnuptble_Click();
  void mnuplayer_Click();

  // The window last opened from each menu; empty before the first opening.
  std::unique_ptr<Aboutzorrin> aboutzorrin;
  std::unique_ptr<Zorrinpays> zorrinpays;
  std::unique_ptr<Frmzorrinoptions> frmzorrinoptions;

 private:
  // The window to open: the one still loaded, or a new one in place of a
  // closed one.
  template <typename Window>
  Window& fresh(std::unique_ptr<Window>& window);
  void playClick();

  Game& game_;
  // Closed windows whose handler was still running when they were replaced.
  std::vector<std::unique_ptr<SideForm>> retired_;
};
