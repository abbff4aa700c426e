#pragma once
// The whole game on one host: the module state, the main window, the random
// generator and one object per group of handlers, wired to the controls and
// timers when they are made.

#include "core/autoplay.h"
#include "core/evaluation.h"
#include "core/modzorrin.h"
#include "core/money_in.h"
#include "core/presentation.h"
#include "core/reel_animation.h"
#include "core/settlement.h"
#include "core/spin_start.h"
#include "core/startup.h"
#include "core/stop_draw.h"
#include "core/win_rollup.h"
#include "core/zorrin.h"
#include "freespins/free_spin_feature.h"
#include "freespins/multiplier.h"
#include "gamble/gamble.h"
#include "options/side_windows.h"
#include "toolkit/random.h"
#include "viewer/pay_line_viewer.h"
#include "winlines/win_line_display.h"

class Game {
 public:
  explicit Game(tk::Host& host);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // A spin pass or the pay-line viewer's entry is under way. Input that
  // reaches a handler where they let events run may not start a spin or
  // autoplay, open the gamble or the Options window: the rest of the pass or
  // the entry would unlock or hide the machine around it.
  bool machineBusy() const;

  tk::Host& host;
  Modzorrin mod;
  Zorrin zorrin;
  tk::Random random;

  Startup startup;
  MoneyIn moneyIn;
  SpinStart spinStart;
  StopDraw stopDraw;
  Evaluation evaluation;
  Settlement settlement;
  ReelAnimation reelAnimation;
  Presentation presentation;
  WinRollup winRollup;
  Autoplay autoplay;
  WinLineDisplay winLineDisplay;
  FreeSpinMultiplier multiplier;
  FreeSpinFeature freeSpins;
  Gamble gamble;
  SideWindows sideWindows;
  PayLineViewer viewer;
};
