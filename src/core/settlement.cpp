#include "core/settlement.h"

#include "core/game.h"

Settlement::Settlement(Game& game) : game_(game) {}
