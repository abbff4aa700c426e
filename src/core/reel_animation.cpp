#include "core/reel_animation.h"

#include "core/game.h"

ReelAnimation::ReelAnimation(Game& game) : game_(game) {}

// Stand-in until its group is built.
void ReelAnimation::animate() {}
