/*
 * Registers each timer with its form when made and tells the host when it switches on or off; the
 * host then calls deliverTick, which running_ keeps from reentering.
 */
#include "toolkit/timer.h"

#include "toolkit/form.h"

namespace tk {

Timer::Timer(Form& form, std::string name, int intervalMs)
    : form_(form), name_(std::move(name)), interval_(intervalMs) {
  form_.timers_.push_back(this);
}

Timer::~Timer() {
  if (enabled_) form_.host().timerSwitchedOff(*this);
}

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled)
    form_.host().timerSwitchedOn(*this);
  else
    form_.host().timerSwitchedOff(*this);
}

bool Timer::deliverTick() {
  if (!enabled_ || running_ || !form_.loaded()) return false;
  running_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};
  if (onTimer) onTimer();
  return true;
}

}  // namespace tk
