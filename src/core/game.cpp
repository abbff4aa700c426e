/*
 * Builds every handler group on one host, each handed the whole game, and reports whether a spin
 * pass or the pay-line viewer's entry is under way.
 */
#include "core/game.h"

// Members start in their declaration order, so host, mod, zorrin and random exist before any
// handler group, whose constructors (Autoplay's, for one) wire themselves to zorrin's controls.
Game::Game(tk::Host& hostIn)
    : host(hostIn),
      mod(hostIn),
      zorrin(hostIn),
      random(hostIn),
      startup(*this),
      moneyIn(*this),
      spinStart(*this),
      stopDraw(*this),
      evaluation(*this),
      settlement(*this),
      reelAnimation(*this),
      presentation(*this),
      winRollup(*this),
      autoplay(*this),
      winLineDisplay(*this),
      multiplier(*this),
      freeSpins(*this),
      gamble(*this),
      sideWindows(*this),
      viewer(*this) {}

bool Game::machineBusy() const { return spinStart.spinning() || viewer.entering(); }
