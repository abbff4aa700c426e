#include "core/stop_draw.h"

#include "core/game.h"

StopDraw::StopDraw(Game& game) : game_(game) {}

// Stand-in until its group is built.
void StopDraw::spinreel1() {}

// Stand-in until its group is built.
void StopDraw::drawOutcome() {}
