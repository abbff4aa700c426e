#include "core/evaluation.h"

#include "core/game.h"

Evaluation::Evaluation(Game& game) : game_(game) {}
