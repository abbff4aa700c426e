#pragma once
// Opens a side window through its menu, as the player does, and gives the
// window back.

#include "core/game.h"

inline Frmzorrinoptions& openOptions(Game& game) {
  game.sideWindows.mnuplayer_Click();
  return *game.sideWindows.frmzorrinoptions;
}
inline Aboutzorrin& openAbout(Game& game) {
  game.sideWindows.mnuabout_Click();
  return *game.sideWindows.aboutzorrin;
}
inline Zorrinpays& openPayTable(Game& game) {
  game.sideWindows.mnuptble_Click();
  return *game.sideWindows.zorrinpays;
}
