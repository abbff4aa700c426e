// The picture sets, one function per part of the game that shows them.
#pragma once

#include "kit.h"

namespace art {

void makeSymbols(Output& out);    // symbol_*.png and the five reel strips
void makeMachine(Output& out);    // main window background, button faces, captions, line tabs
void makeAnimations(Output& out); // imagelist1 and imagelist2
void makeFeature(Output& out);    // free-spins banner and the glass
void makeGamble(Output& out);     // gamble panel, cards, faces, WIN and LOSE
void makePaytable(Output& out);   // pay-table picture and the program icon

}  // namespace art
