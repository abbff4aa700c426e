#include "core/money_in.h"

#include "core/game.h"

MoneyIn::MoneyIn(Game& game) : game_(game) {}

// Stand-in until its group is built.
void MoneyIn::COINSIN_Click() {}

// Stand-in until its group is built.
void MoneyIn::notes_Click() {}

// Stand-in until its group is built.
void MoneyIn::payline_Click(int) {}

// Stand-in until its group is built.
void MoneyIn::zorrin_KeyPress(int&) {}
