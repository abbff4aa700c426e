#include "core/settlement.h"

#include "core/game.h"

Settlement::Settlement(Game& game) : game_(game) {}

// Stand-in until its group is built.
void Settlement::resolvespin() {}
