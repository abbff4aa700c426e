#include "core/autoplay.h"

#include "core/game.h"

Autoplay::Autoplay(Game& game) : game_(game) {}
