/*
 * Runs a test host on a virtual clock. Scripted input waits in a queue ordered by due time and
 * posting order, and each timer that is on has a due time in a map. deliverDue runs whatever is
 * due now, and advance alternates delivery with jumps to the next due time. A ProgramEnded thrown
 * by endProgram is caught in guarded, after which nothing more runs. Boxes, saves, sounds, display
 * changes and addresses are answered by scripts or fixed rules and logged.
 */
#include "toolkit/headless/headless_host.h"

#include <algorithm>

#include "toolkit/input.h"

namespace tk {

// ---------------------------------------------------------------- event loop

void HeadlessHost::deliverDue() {
  // Input runs first, in queue order, and stops once the program has ended. An event posted with
  // no delay during delivery is due now, so it is delivered in the same pass.
  while (!ended_ && !input_.empty() && input_.front().atMs <= now_) {
    auto deliver = std::move(input_.front().deliver);
    input_.pop_front();
    deliver();
  }
  // The due timers are copied out and sorted by due time, so a handler that switches timers on or
  // off does not disturb the walk.
  std::vector<std::pair<int64_t, Timer*>> due;
  for (const auto& [timer, at] : timerDue_)
    if (at <= now_) due.emplace_back(at, timer);
  std::sort(due.begin(), due.end());
  for (const auto& [at, timer] : due) {
    if (ended_) return;
    auto it = timerDue_.find(timer);
    // Skips a timer that an earlier handler in this pass switched off, unloaded or restarted.
    if (it == timerDue_.end() || it->second > now_) continue;  // switched meanwhile
    // At most one tick is pending however many intervals went by.
    const int64_t interval = std::max(1, timer->interval());
    while (it->second <= now_) it->second += interval;
    // The due time moves past the clock before the tick, so a handler calling doEvents does not
    // see this timer due again. Example: interval 100, due at 1000, clock at 1350: the due time
    // steps to 1400 and one tick is delivered.
    timer->deliverTick();
  }
}

std::optional<int64_t> HeadlessHost::nextDueTime() const {
  std::optional<int64_t> next;
  if (!input_.empty()) next = input_.front().atMs;
  for (const auto& [timer, at] : timerDue_)
    if (!next || at < *next) next = at;
  return next;
}

void HeadlessHost::doEvents() {
  // With the default cost of 0 the clock stands still here. A ProgramEnded from a handler is not
  // caught here; it unwinds to the outermost guarded call.
  now_ += doEventsCostMs_;
  deliverDue();
}

void HeadlessHost::makeTimersDue() {
  for (auto& [timer, at] : timerDue_) at = std::min(at, now_);
}

void HeadlessHost::sleep(int ms) {
  if (ms > 0) now_ += ms;
}

void HeadlessHost::guarded(const std::function<void()>& action) {
  if (ended_) return;
  try {
    action();
  } catch (const ProgramEnded&) {
    ended_ = true;
  }
}

void HeadlessHost::run(const std::function<void()>& action) { guarded(action); }

void HeadlessHost::advance(int64_t ms) {
  const int64_t target = now_ + std::max<int64_t>(ms, 0);
  while (!ended_) {
    guarded([this] { deliverDue(); });
    const auto next = nextDueTime();
    // Example: clock 1000, advance(250), a timer due at 1100 with interval 100: ticks come at 1100
    // and 1200, the next due time 1300 lies past 1250, and the clock ends at 1250.
    if (!next || *next > target) break;
    now_ = std::max(now_, *next);
  }
  now_ = std::max(now_, target);
}

// ------------------------------------------------------------ scripted input

void HeadlessHost::post(std::function<void()> deliver, int64_t delayMs) {
  // The sequence grows with each post, so events due at the same time keep posting order. Negative
  // delays count as zero.
  PendingInput event{now_ + std::max<int64_t>(delayMs, 0), sequence_++, std::move(deliver)};
  const auto at = std::upper_bound(input_.begin(), input_.end(), event, [](const auto& a, const auto& b) {
    return a.atMs != b.atMs ? a.atMs < b.atMs : a.sequence < b.sequence;
  });
  input_.insert(at, std::move(event));
}

void HeadlessHost::click(Control& control, int64_t delayMs) {
  // The control is captured by reference, so it must still exist when the event is delivered.
  post([&control] { input::click(control); }, delayMs);
}

void HeadlessHost::mouseMove(Control& control, int64_t delayMs) {
  post([&control] { input::mouseMove(control); }, delayMs);
}

void HeadlessHost::key(Form& form, int code, int64_t delayMs) {
  post([&form, code] { input::keyPress(form, code); }, delayMs);
}

void HeadlessHost::menu(MenuItem& item, int64_t delayMs) {
  post([&item] { input::menu(item); }, delayMs);
}

void HeadlessHost::closeWindow(Form& form, int64_t delayMs) {
  post([&form] { input::close(form); }, delayMs);
}

// ------------------------------------------------------------ message boxes

MsgAnswer HeadlessHost::messageBox(const MessageBox& box) {
  MsgAnswer answer;
  // Scripted answerers are used oldest first, one per box.
  if (!answers_.empty()) {
    const auto answerer = std::move(answers_.front());
    answers_.pop_front();
    answer = answerer(box);
  } else {
    answer = answerOfButton(box.buttons, box.defaultButton);
  }
  messages_.push_back({box, answer});
  return answer;
}

// ------------------------------------------------------------ settings store

std::string HeadlessHost::getSetting(const std::string& app, const std::string& section, const std::string& key) {
  const auto it = settings_.find({app, section, key});
  return it == settings_.end() ? std::string() : it->second;
}

bool HeadlessHost::saveSettings(const std::string& app, const std::string& section,
                                const std::vector<Setting>& settings) {
  // The count rises before anything else, so every call has a number, failed or not, and writes
  // carry it counted from 1.
  ++saves_;
  if (storeHeldWaitMs_) {
    // As the real store: a save that would change nothing does not wait for
    // the lock, unless the last save failed.
    if (saveFault_ == StoreFault::None && holdsAlready(app, section, settings)) return true;
    sleep(*storeHeldWaitMs_);
    saveFault_ = StoreFault::HeldByAnotherProgram;
    return false;
  }
  // The fault is cleared first, so only keys failing in this save make it fail; the other keys are
  // still written and logged.
  saveFault_ = StoreFault::None;
  for (const Setting& setting : settings) {
    if (failingWrites_.count({section, setting.key})) {
      saveFault_ = StoreFault::NotWritable;
      continue;
    }
    settings_[{app, section, setting.key}] = setting.value;
    writes_.push_back({app, section, setting.key, setting.value, saves_});
  }
  return saveFault_ == StoreFault::None;
}

bool HeadlessHost::holdsAlready(const std::string& app, const std::string& section,
                                const std::vector<Setting>& settings) const {
  return std::all_of(settings.begin(), settings.end(), [&](const Setting& setting) {
    const auto it = settings_.find({app, section, setting.key});
    return it != settings_.end() && it->second == setting.value;
  });
}

SaveFailure HeadlessHost::lastSaveFailure(const std::string&) { return {kStoreLocation, saveFault_}; }

void HeadlessHost::putSetting(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) {
  settings_[{app, section, key}] = value;
}

bool HeadlessHost::hasSetting(const std::string& app, const std::string& section, const std::string& key) const {
  return settings_.count({app, section, key}) != 0;
}

// ------------------------------------------------------- sounds, resources

void HeadlessHost::playSound(int number, const std::vector<uint8_t>&, bool loop) {
  sounds_.push_back({number, loop, now_});
}

std::vector<uint8_t> HeadlessHost::loadResource(const std::string& name) {
  // Every name not marked missing yields its own characters as bytes, so a nonempty name never
  // reads as missing.
  if (missingResources_.count(name)) return {};
  // A stand-in image: the tests only need to know that something loaded.
  return std::vector<uint8_t>(name.begin(), name.end());
}

// ------------------------------------------------------------ display modes

void HeadlessHost::setStoredDisplayMode(int width, int height) {
  stored_ = {0, width, height};
  current_ = stored_;
  modes_ = {{0, 640, 480}, {0, 800, 600}, {0, 1024, 768}, {0, width, height}};
}

bool HeadlessHost::listDisplayMode(int index, DisplayMode& mode) {
  // A walk made before any stored mode was set first stores 1024 x 768.
  if (modes_.empty()) setStoredDisplayMode(1024, 768);
  if (index < 0 || static_cast<size_t>(index) >= modes_.size()) return false;
  mode = modes_[static_cast<size_t>(index)];
  return true;
}

void HeadlessHost::changeDisplayMode(const DisplayMode& mode) {
  if (modes_.empty()) setStoredDisplayMode(1024, 768);
  displayChanges_.push_back(mode);
  // Only 0 x 0 restores the stored mode. Any other pair, even one with a single zero, becomes the
  // current size as given.
  if (mode.width == 0 && mode.height == 0)
    current_ = stored_;
  else
    current_ = {0, mode.width, mode.height};
}

std::optional<int> HeadlessHost::openUrl(const std::string& url) {
  urls_.push_back(url);
  if (!openUrlFailure_) return std::nullopt;
  // The wait ends with the opener or at the bound, whichever comes first.
  if (openUrlFailureDelayMs_ > kOpenUrlWaitMs) {
    sleep(kOpenUrlWaitMs);
    return std::nullopt;
  }
  sleep(static_cast<int>(openUrlFailureDelayMs_));
  return openUrlFailure_;
}

// ---------------------------------------------------------------- the rest

void HeadlessHost::endProgram() {
  ended_ = true;
  throw ProgramEnded{};
}

std::optional<double> HeadlessHost::scriptedRandom() {
  if (random_.empty()) return std::nullopt;
  const double r = random_.front();
  random_.pop_front();
  return r;
}

void HeadlessHost::scriptRandom(std::initializer_list<double> values) {
  random_.insert(random_.end(), values.begin(), values.end());
}

void HeadlessHost::formLoaded(Form& form) { forms_.push_back(&form); }

void HeadlessHost::formUnloaded(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
  // Dropping the due times of the form's timers means no tick reaches a closed form.
  for (Timer* timer : form.timers()) timerDue_.erase(timer);
}

// Switching on always starts a fresh interval from now, even for a timer that is already on. An
// interval under 1 counts as 1.
void HeadlessHost::timerSwitchedOn(Timer& timer) { timerDue_[&timer] = now_ + std::max(1, timer.interval()); }

void HeadlessHost::timerSwitchedOff(Timer& timer) { timerDue_.erase(&timer); }

}  // namespace tk
