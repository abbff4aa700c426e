#pragma once
// The pay-line viewer: the reels give way and a marker under the mouse draws its line.

class Game;

class PayLineViewer {
 public:
  explicit PayLineViewer(Game& game);

  // Enters the viewer: the reels and the machine's buttons give way to the
  // number board, and every marker answers the mouse.
  void Mnupaylines_Click();
  // Draws the line of marker `index` steadily; `lin(26)` is line 1's second
  // marker. Runs for any enabled marker, in the viewer or not.
  void lin_MouseMove(int index);
  // Leaves the viewer and gives the machine back.
  void Btnreturn2game_Click();
  // From the menu click to the end of the entry, which lets events run
  // while the machine still shows.
  bool entering() const { return entering_; }

 private:
  bool machineNotAtRest() const;
  void hideMachine();
  void hideSideMenus();
  void showMachine();
  void showAutoplayButtons();
  void showSideMenus();
  Game& game_;
  bool entering_ = false;
};
