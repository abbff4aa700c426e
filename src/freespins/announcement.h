#pragma once
// The free-spins banner and the countdown after it. The banner slides in
// and blinks for 100 ticks of its 10 ms timer; then two seconds are counted
// on the 100 ms timer while the banner runs on, and the glasses award starts.

#include <cstdint>

class Game;

class FreeSpinAnnouncement {
 public:
  explicit FreeSpinAnnouncement(Game& game);

  void tmrhavespin_Timer();
  void tmrcounter_Timer();

  // Kept between ticks and not reset when the timers stop, so the next
  // announcement carries on with the interrupted banner cycle.
  int16_t havespintick = 0;   // +5 a tick; the cycle ends at 500
  int16_t havespinblink = 0;  // 1..20; the banner shows in 1..9
  int16_t countertick = 0;    // countdown ticks, 20 to the award

 private:
  void slideBanner();
  Game& game_;
};
