#include "core/stop_draw.h"

#include "core/game.h"

StopDraw::StopDraw(Game& game) : game_(game) {}
