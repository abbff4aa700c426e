#include "core/startup.h"

#include "core/game.h"

Startup::Startup(Game& game) : game_(game) {}
