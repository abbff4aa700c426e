#pragma once
// The state that belongs to no window: the live player profile, the slot in
// use, the click sound, the measured screen DPI, the shared loop counter, and
// the profile's load and save against the settings store.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/host.h"
#include "toolkit/sound.h"

class Modzorrin {
 public:
  explicit Modzorrin(tk::Host& host) : host_(host) {}

  static constexpr const char* kApplication = "quillmere";
  // The longest player name, in characters.
  static constexpr size_t kLongestName = 12;

  // ---- the player profile
  int16_t soundonoff = 0;   // -1 on, anything else off
  int16_t machinepay = 0;   // 6, 4 or 2
  int16_t winroll = 0;      // 1 count the win up, 0 show it at once
  int16_t reelspeed = 0;    // 1, 2, 4, 8 or 10; 1 the fastest
  int32_t amountinvested = 0;
  int32_t wager = 0;
  int32_t total = 0;
  int32_t bank = 0;
  int32_t games = 0;
  std::string currentplayer;
  std::string currentmachine;  // "1" .. "6"

  tk::SoundBuffer clicksound;
  int16_t loopcounter = 0;
  int32_t screendpi = 0;
  tk::DisplayMode displaymode;

  // Reads slot n's ten keys; a key that is missing or does not convert
  // leaves its variable as it was, and `onFailedRead` (when given) runs right
  // then, before the next key is read: the Options window's slot choice has
  // its own rule for a failed read. A stored name longer than kLongestName
  // is not taken either (and is no failed read).
  void loadProfile(int slot, const std::function<void()>& onFailedRead = {});
  // Writes the ten keys of slot `currentmachine`, in their fixed order, in
  // one save of the store; a write that fails skips only its own key. False
  // when the store refused the save (the host tells why).
  bool saveslot();
  // The same save with the four options (sounds, payout, win counter, reel
  // speed) as the slot's last save wrote them, or tried to, or as its load
  // left them: a switch to another slot drops what the option buttons changed
  // since, and only the money and the name of the slot in play are kept.
  bool saveslotWithOptionsAsSaved();
  // Whether the slot in play holds what its last save could not write.
  bool slotUnsaved() const { return unsaved_; }
  // Where the store is kept and why its last save failed, for a message.
  std::string saveFailureText() const;
  // Switches the desktop to width x height without storing the change.
  void SetScreenMode(float width, float height);
  // Asks for the display's stored mode back (every caller passes 0 x 0).
  void RestoreScreenMode(int32_t width = 0, int32_t height = 0);

  // Plays a sound when sounds are on.
  void playSound(const tk::SoundBuffer& sound, bool loop = false) const;

 private:
  // The four fields the option buttons set.
  struct OptionSettings {
    int16_t soundonoff, machinepay, winroll, reelspeed;
  };
  OptionSettings liveOptions() const { return {soundonoff, machinepay, winroll, reelspeed}; }
  bool saveProfile(const OptionSettings& options);
  void takeName(int slot, std::string stored);
  // The name to save: a stored name the load refused is written back as it
  // was, until the player enters another.
  const std::string& nameToSave(int slot) const;
  // Steps through the display's modes until the first that is not there.
  void walkDisplayModes();
  tk::Host& host_;
  // A stored name the load of `slot` did not take, and the name that stayed
  // in force instead.
  struct RefusedName {
    int slot = 0;
    std::string stored, inForce;
  };
  std::optional<RefusedName> refusedName_;
  bool unsaved_ = false;
  OptionSettings optionsAsSaved_{};
};
