#include "core/spin_start.h"

#include "core/game.h"

SpinStart::SpinStart(Game& game) : game_(game) {}

// Stand-in until its group is built.
void SpinStart::play_Click(int) {}
