#include "gamble/gamble.h"

#include "core/game.h"

Gamble::Gamble(Game& game) : game_(game) {}
