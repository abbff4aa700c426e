#include "core/presentation.h"

#include "core/game.h"

Presentation::Presentation(Game& game) : game_(game) {}
