/*
 * Constructs the banner, glasses, series and animation parts against one shared game.
 */
#include "freespins/free_spin_feature.h"

#include "core/game.h"

FreeSpinFeature::FreeSpinFeature(Game& game) : announcement(game), glasses(game), series(game), animations(game) {}
