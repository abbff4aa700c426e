#include "options/side_windows.h"

#include "core/game.h"

SideWindows::SideWindows(Game& game) : game_(game) {}
