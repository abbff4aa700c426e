#include "core/autoplay.h"

#include "core/game.h"

Autoplay::Autoplay(Game& game) : game_(game) {}

// Stand-in until its group is built.
void Autoplay::autoplayon_Click() {}

// Stand-in until its group is built.
void Autoplay::autoplayoff_Click() {}

// Stand-in until its group is built.
void Autoplay::tmrautospin_Timer() {}
