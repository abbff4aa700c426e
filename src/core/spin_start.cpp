#include "core/spin_start.h"

#include "core/game.h"

SpinStart::SpinStart(Game& game) : game_(game) {}
