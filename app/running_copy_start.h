#pragma once
// A start of the game while another copy may run on the same settings store:
// two machines on one store would each save over what the other saved.

#include <memory>
#include <string>

#include "toolkit/qt/running_copy.h"

// The running copy this start becomes; nothing when another copy runs (it
// came to the front, or the player has been told that the game is already
// running) and the program should end. A start that runs with less than the
// whole guard tells the player first. Needs only the QApplication, so a
// refused start costs nothing more.
std::unique_ptr<tk::qt::RunningCopy> startAsTheRunningCopy(const std::string& app);
