#include "core/evaluation.h"

#include "core/game.h"

Evaluation::Evaluation(Game& game) : game_(game) {}

// Stand-in until its group is built.
void Evaluation::evaluate() {}
