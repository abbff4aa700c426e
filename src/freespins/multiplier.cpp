#include "freespins/multiplier.h"

#include "core/game.h"

FreeSpinMultiplier::FreeSpinMultiplier(Game& game) : game_(game) {}
