#include "viewer/pay_line_viewer.h"

#include "core/game.h"

PayLineViewer::PayLineViewer(Game& game) : game_(game) {}
