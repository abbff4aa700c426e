#pragma once
// Start-up of the main window and the two ways the game ends.

class Game;

class Startup {
 public:
  explicit Startup(Game& game);

 private:
  Game& game_;
};
