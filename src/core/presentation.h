#pragma once
// Presentation of a spin's result and the hand-over to the features.

class Game;

class Presentation {
 public:
  explicit Presentation(Game& game);

  void present();

 private:
  Game& game_;
};
