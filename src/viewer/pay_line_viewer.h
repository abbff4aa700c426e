#pragma once
// The pay-line viewer: the reels give way and a marker under the mouse draws its line.

class Game;

class PayLineViewer {
 public:
  explicit PayLineViewer(Game& game);

 private:
  Game& game_;
};
