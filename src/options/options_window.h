#pragma once
// The Options window: six player slots, naming and clearing a slot, its
// statistics, the four options of the live profile and the screen size.
// Built afresh at every opening, so each starts from the design state.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "options/side_form.h"
#include "toolkit/control.h"

class Frmzorrinoptions : public SideForm {
 public:
  explicit Frmzorrinoptions(Game& game);

  // ---- the main frame and what it holds
  tk::Frame Framemain{*this, "Framemain"};
  tk::Label lblplayername{*this, "lblplayername", tk::kNoIndex, &Framemain};
  tk::TextBox player1{*this, "player1", tk::kNoIndex, &Framemain};
  tk::Label lblcurrentplayer{*this, "lblcurrentplayer", tk::kNoIndex, &Framemain};
  tk::ControlArray<tk::OptionButton> machine{*this, "machine", 1, 6, &Framemain};
  tk::Label lblgames{*this, "lblgames", tk::kNoIndex, &Framemain};
  tk::Label lblwager{*this, "lblwager", tk::kNoIndex, &Framemain};
  tk::Label lbltotalwon{*this, "lbltotalwon", tk::kNoIndex, &Framemain};
  tk::Label lblwinlose{*this, "lblwinlose", tk::kNoIndex, &Framemain};
  tk::Label lblreturned{*this, "lblreturned", tk::kNoIndex, &Framemain};
  tk::Label lblinvested{*this, "lblinvested", tk::kNoIndex, &Framemain};
  tk::CommandButton Btndeletedetails{*this, "Btndeletedetails", tk::kNoIndex, &Framemain};
  tk::CommandButton btnokplayer{*this, "btnokplayer", tk::kNoIndex, &Framemain};

  // ---- the option groups, one frame each
  tk::Frame Framecounter{*this, "Framecounter", tk::kNoIndex, &Framemain};
  tk::ControlArray<tk::OptionButton> wincounter{*this, "wincounter", 1, 2, &Framecounter};
  tk::Frame soundonof{*this, "soundonof", tk::kNoIndex, &Framemain};
  tk::ControlArray<tk::OptionButton> sounds{*this, "sounds", 1, 2, &soundonof};
  tk::Frame Framespeed{*this, "Framespeed", tk::kNoIndex, &Framemain};
  tk::ControlArray<tk::OptionButton> setspeed{*this, "setspeed", 0, 4, &Framespeed};
  tk::Label fastslow{*this, "fastslow", tk::kNoIndex, &Framespeed};
  tk::Label speedlab{*this, "speedlab", tk::kNoIndex, &Framespeed};
  tk::Frame payout{*this, "payout", tk::kNoIndex, &Framemain};
  tk::ControlArray<tk::OptionButton> Amtpayout{*this, "Amtpayout", 0, 2, &payout};

  // ---- the screen-size frame, lying over the main frame's upper right
  tk::Frame Frame1{*this, "Frame1"};
  tk::CommandButton cmdorigonal{*this, "cmdorigonal", tk::kNoIndex, &Frame1};
  tk::CommandButton cmdlargescreen{*this, "cmdlargescreen", tk::kNoIndex, &Frame1};
  tk::TextBox Text1{*this, "Text1", tk::kNoIndex, &Frame1};

  // ---- handlers
  void frmzorrinoptions_Load();
  void frmzorrinoptions_QueryUnload();
  void machine_Click(int index);
  void player1_KeyPress(int& key);
  void Btndeletedetails_Click();
  void btnokplayer_Click();
  void cmdlargescreen_Click();
  void cmdorigonal_Click();
  void Amtpayout_Click(int index);
  void setspeed_Click(int index);
  void sounds_Click(int index);
  void wincounter_Click(int index);

  // Captions of the statistics labels, each written before its value.
  struct StatisticsCaptions {
    std::string currentPlayer, games, wager, totalWon, winLose, returned, invested;
  };
  // The captions that go before the numbers; the current player's label
  // differs by its blanks.
  static StatisticsCaptions countedCaptions(int currentPlayerBlanks);

 private:
  void layOut();
  void wireHandlers();

  // Opening and slot selection.
  void listSlots();
  // Where the slot chosen is shown from: read from the store, kept as it is
  // in play, or not chosen at all (see the definition).
  enum class SlotSource { Store, InPlay, Refused };
  SlotSource slotSource(int index);
  // Makes slot `index` current and loads it over the live profile.
  void readSlot(int index, const std::function<void()>& onFailedRead);
  void selectCurrentSlot();
  void showSlotCaption();
  // lblcurrentplayer: "Current Player", `blanks` blanks, the name in capitals.
  void showCurrentPlayer(int blanks);
  void showMainTitle();
  void showDeleteCaption();
  void selectProfileOptions();
  // Writes the statistics: bare captions when no game was played, else each
  // caption and its value. False when a value could not be worked out (the
  // label keeps what it showed).
  bool showStatistics(const StatisticsCaptions& bare, const StatisticsCaptions& counted);
  std::optional<int64_t> winningOrLosing() const;
  std::optional<int64_t> returnedPercent() const;

  // Name entry.
  void refuseName(const char* message);
  void takeName(const std::string& name);

  // Delete details.
  bool confirmDelete();
  void clearDetails();
  void showClearedStatistics();

  // The slot number `currentmachine` stands for; nothing outside 1..6.
  std::optional<int> currentSlot() const;
  void hideFlashers();
};
