#include "core/startup.h"

#include "core/game.h"

Startup::Startup(Game& game) : game_(game) {}

// Stand-in until its group is built.
void Startup::zorrin_Load() {}

// Stand-in until its group is built.
void Startup::zorrin_QueryUnload() {}

// Stand-in until its group is built.
void Startup::mnuexit_Click() {}

// Stand-in until its group is built.
bool Startup::IsScreenFontSmall() { return true; }
