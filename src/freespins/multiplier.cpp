#include "freespins/multiplier.h"

#include "core/game.h"

FreeSpinMultiplier::FreeSpinMultiplier(Game& game) : game_(game) {}

// Stand-in until its group is built.
void FreeSpinMultiplier::freespinbusiness() {}
