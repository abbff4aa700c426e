#pragma once
// A window timer. Its ticks are delivered by the host only when the program is
// idle or lets pending events run, and never while its own handler runs.

#include <functional>
#include <string>

namespace tk {

class Form;

class Timer {
 public:
  Timer(Form& form, std::string name, int intervalMs);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  // A timer destroyed while on is switched off with its host.
  ~Timer();

  const std::string& name() const { return name_; }
  Form& form() const { return form_; }
  int interval() const { return interval_; }
  bool enabled() const { return enabled_; }
  // Switching on a timer that was off starts a fresh interval; switching on
  // one that is already on changes nothing.
  void setEnabled(bool enabled);
  // True while the tick handler is on the stack.
  bool running() const { return running_; }

  std::function<void()> onTimer;

  // Runs one tick unless the timer is off or its handler is already running.
  // Returns whether the handler ran. Hosts call this; the game never does.
  bool deliverTick();

 private:
  Form& form_;
  std::string name_;
  int interval_;
  bool enabled_ = false;
  bool running_ = false;
};

}  // namespace tk
