#include "core/money_in.h"

#include "core/game.h"

MoneyIn::MoneyIn(Game& game) : game_(game) {}
