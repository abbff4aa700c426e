#include "core/win_rollup.h"

#include "core/game.h"

WinRollup::WinRollup(Game& game) : game_(game) {}

// Stand-in until its group is built.
void WinRollup::tmrtick_Timer() {}

// Stand-in until its group is built.
void WinRollup::Tmrwincounter_Timer() {}
