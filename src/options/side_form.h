#pragma once
// What the Options, About and pay-table windows share: the game they work
// on, belonging to the main window and their placing over it, and knowing
// while one of their own handlers runs, so that a closed window is never
// destroyed under it.

#include <string>
#include <utility>

#include "toolkit/form.h"

class Game;

class SideForm : public tk::Form {
 public:
  SideForm(Game& game, std::string name);

  // True while one of this window's handlers is on the stack.
  bool busy() const { return busy_ > 0; }

 protected:
  // Wraps a handler so the window counts as busy while it runs.
  template <typename Handler>
  auto handler(Handler body) {
    return [this, body](auto&&... args) {
      const Busy busy(*this);
      body(std::forward<decltype(args)>(args)...);
    };
  }

  // Stands `window` centred over the main window, keeping its size.
  void centreOverMainWindow(tk::Form& window) const;

  Game& game_;

 private:
  struct Busy {
    explicit Busy(SideForm& form) : form_(form) { ++form_.busy_; }
    ~Busy() { --form_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    SideForm& form_;
  };
  int busy_ = 0;
};
