#pragma once
// The menus that open the Options, About and pay-table windows.

class Game;

class SideWindows {
 public:
  explicit SideWindows(Game& game);

 private:
  Game& game_;
};
