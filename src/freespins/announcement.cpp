#include "freespins/announcement.h"

#include "core/game.h"

namespace {

constexpr int16_t kTickStep = 5;
constexpr int16_t kCycleEnd = 500;
constexpr int16_t kBlinkPhases = 20;
constexpr int16_t kFirstHiddenPhase = 10;
constexpr int16_t kCountdownTicks = 20;

constexpr int kSlideFromLeft = 12000;
constexpr int kSlideToLeft = 3200;
constexpr int kBannerTop = 6750;

}  // namespace

FreeSpinAnnouncement::FreeSpinAnnouncement(Game& game) : game_(game) {
  game_.zorrin.tmrhavespin.onTimer = [this] { tmrhavespin_Timer(); };
  game_.zorrin.tmrcounter.onTimer = [this] { tmrcounter_Timer(); };
}

void FreeSpinAnnouncement::tmrhavespin_Timer() {
  tk::PictureBox& banner = game_.zorrin.freespins1;
  havespintick = static_cast<int16_t>(havespintick + kTickStep);
  ++havespinblink;
  if (havespinblink > kBlinkPhases) havespinblink = 1;
  // Only a cycle's first tick slides; a resumed cycle blinks where it is.
  if (havespintick < 2 * kTickStep) slideBanner();
  banner.setVisible(havespinblink < kFirstHiddenPhase);
  if (havespintick >= kCycleEnd) {
    game_.zorrin.tmrcounter.setEnabled(true);
    havespintick = 0;
    havespinblink = 0;
    banner.setVisible(false);
  }
}

// Every position in one tick, nothing else running in between; the banner's
// visibility is left as it is.
void FreeSpinAnnouncement::slideBanner() {
  for (int left = kSlideFromLeft; left >= kSlideToLeft; --left) game_.zorrin.freespins1.move(left, kBannerTop);
}

void FreeSpinAnnouncement::tmrcounter_Timer() {
  Zorrin& zorrin = game_.zorrin;
  ++countertick;
  if (countertick < kCountdownTicks) return;
  zorrin.tmrglasses.setEnabled(true);
  countertick = 0;
  zorrin.tmrcounter.setEnabled(false);
  zorrin.tmrhavespin.setEnabled(false);
}
