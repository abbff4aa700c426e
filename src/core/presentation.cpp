#include "core/presentation.h"

#include "core/game.h"

Presentation::Presentation(Game& game) : game_(game) {}

// Stand-in until its group is built.
void Presentation::present() {}
