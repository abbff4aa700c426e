#pragma once
// Start-up of the main window and the two ways the game ends.

class Game;

class Startup {
 public:
  explicit Startup(Game& game);

  void zorrin_Load();
  void zorrin_QueryUnload();
  void mnuexit_Click();
  bool IsScreenFontSmall();

 private:
  void showLargeFontsMessage();
  void loadSounds();
  void paintMarkers();
  void payUnsettledMoney();
  void closeSteps();
  void saveBeforeTheEnd();
  bool askToRetrySave();

  Game& game_;
  bool endUnsaved_ = false;  // the player chose to end without the save
};
