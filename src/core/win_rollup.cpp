#include "core/win_rollup.h"

#include "core/game.h"

WinRollup::WinRollup(Game& game) : game_(game) {}
