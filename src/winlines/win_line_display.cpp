#include "winlines/win_line_display.h"

#include "core/game.h"

WinLineDisplay::WinLineDisplay(Game& game) : game_(game) {}

// Stand-in until its group is built.
void WinLineDisplay::tmrlineflash_Timer() {}
