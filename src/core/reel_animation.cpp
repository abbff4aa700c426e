#include "core/reel_animation.h"

#include "core/game.h"

ReelAnimation::ReelAnimation(Game& game) : game_(game) {}
