#pragma once
// A complete host without a screen: a virtual clock, scripted input and
// message-box answers, an in-memory settings store, and logs of what the
// game asked of the machine. Tests drive the game through it.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/host.h"
#include "toolkit/timer.h"

namespace tk {

class HeadlessHost : public Host {
 public:
  struct SoundPlayed {
    int number;
    bool loop;
    int64_t atMs;
  };
  struct SettingWrite {
    std::string app, section, key, value;
    int save = 0;  // which save wrote it, counted from 1
  };
  struct MessageShown {
    MessageBox box;
    MsgAnswer answer;
  };

  // --- the clock and the event loop -------------------------------------
  int64_t clockMs() const override { return now_; }
  // The virtual clock stands for the wall clock too, so draws repeat.
  int64_t wallClockNs() const override { return now_ * 1'000'000; }
  void doEvents() override;
  void sleep(int ms) override;
  // Idles for `ms` of virtual time, delivering input and ticks as they fall due.
  void advance(int64_t ms);
  // Delivers what is due now, as the idle program would.
  void idle() { advance(0); }
  // Runs `action` as the outermost handler: a program end inside it is caught.
  void run(const std::function<void()>& action);
  int64_t now() const { return now_; }
  // Virtual time each doEvents call takes (0 by default); lets busy waits end.
  void setDoEventsCostMs(int ms) { doEventsCostMs_ = ms; }
  // Every timer that is on falls due now, as if its interval had just run
  // out: its tick comes at the next point where events run.
  void makeTimersDue();

  // --- scripted input, delivered at `delayMs` from now ----------------------
  void click(Control& control, int64_t delayMs = 0);
  void mouseMove(Control& control, int64_t delayMs = 0);
  void key(Form& form, int key, int64_t delayMs = 0);
  void menu(MenuItem& item, int64_t delayMs = 0);
  void closeWindow(Form& form, int64_t delayMs = 0);
  // Any other input: `deliver` runs when the event is delivered.
  void post(std::function<void()> deliver, int64_t delayMs = 0);
  size_t pendingInput() const { return input_.size(); }

  // --- message boxes ------------------------------------------------------
  MsgAnswer messageBox(const MessageBox& box) override;
  // Answers for the next boxes; with none scripted the default button answers.
  void answerNext(MsgAnswer answer) {
    answerNext([answer](const MessageBox&) { return answer; });
  }
  // An answer that may act first, as a player may between seeing a box and
  // answering it.
  void answerNext(std::function<MsgAnswer(const MessageBox&)> answer) { answers_.push_back(std::move(answer)); }
  const std::vector<MessageShown>& messages() const { return messages_; }

  // --- settings store -----------------------------------------------------
  std::string getSetting(const std::string& app, const std::string& section, const std::string& key) override;
  bool saveSettings(const std::string& app, const std::string& section,
                    const std::vector<Setting>& settings) override;
  void putSetting(const std::string& app, const std::string& section, const std::string& key,
                  const std::string& value);
  bool hasSetting(const std::string& app, const std::string& section, const std::string& key) const;
  // Writes of this key fail from now on, until clearFailingWrites, as keys
  // that cannot be written.
  void failWrites(const std::string& section, const std::string& key) { failingWrites_.insert({section, key}); }
  void clearFailingWrites() { failingWrites_.clear(); }
  // Another program holds the store until releaseStore: each save that
  // changes something waits `lockWaitMs` of virtual time for it, then fails
  // having written nothing, as a store with a bounded lock wait does.
  void holdStore(int lockWaitMs) { storeHeldWaitMs_ = lockWaitMs; }
  void releaseStore() { storeHeldWaitMs_.reset(); }
  SaveFailure lastSaveFailure(const std::string& app) override;
  // Where the store says it is kept.
  static constexpr const char* kStoreLocation = "/home/player/.config/quillmere.conf";
  const std::vector<SettingWrite>& settingWrites() const { return writes_; }
  void clearSettingWrites() { writes_.clear(); }

  // --- sounds and resources ----------------------------------------------
  void playSound(int number, const std::vector<uint8_t>& wave, bool loop) override;
  const std::vector<SoundPlayed>& sounds() const { return sounds_; }
  void clearSounds() { sounds_.clear(); }
  std::vector<uint8_t> loadResource(const std::string& name) override;
  void makeResourceMissing(const std::string& name) { missingResources_.insert(name); }

  // --- screen, display modes, shell, pointer ------------------------------
  std::optional<int> screenDpi() override { return dpi_; }
  void setScreenDpi(std::optional<int> dpi) { dpi_ = dpi; }
  std::string decimalSeparator() override { return decimalSeparator_; }
  void setDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }
  bool listDisplayMode(int index, DisplayMode& mode) override;
  void changeDisplayMode(const DisplayMode& mode) override;
  int screenWidthPixels() override { return current_.width; }
  int screenHeightPixels() override { return current_.height; }
  // The mode the display stores (and comes back to), and the modes listed.
  void setStoredDisplayMode(int width, int height);
  const DisplayMode& currentDisplayMode() const { return current_; }
  const std::vector<DisplayMode>& displayChanges() const { return displayChanges_; }
  std::optional<int> openUrl(const std::string& url) override;
  // From now on the opener of each address ends with `error` `afterMs` after
  // it starts; openUrl waits for it (the clock moves on, nothing delivered)
  // and tells the error only when it comes within kOpenUrlWaitMs. Nothing:
  // every address opens at once.
  void failOpeningUrls(std::optional<int> error, int64_t afterMs = 0) {
    openUrlFailure_ = error;
    openUrlFailureDelayMs_ = afterMs;
  }
  const std::vector<std::string>& urlsOpened() const { return urls_; }
  void setMousePointer(MousePointer pointer) override { pointer_ = pointer; }
  MousePointer mousePointer() const { return pointer_; }

  // --- program end --------------------------------------------------------
  [[noreturn]] void endProgram() override;
  bool ended() const { return ended_; }

  // --- random draws -------------------------------------------------------
  // The same seed every run, so unscripted draws repeat too.
  uint64_t randomSeed() override { return 0x5EED5EED12345678ull; }
  std::optional<double> scriptedRandom() override;
  // r values for the next draws; with none left the real generator draws.
  void scriptRandom(std::initializer_list<double> values);
  void scriptRandom(double value) { random_.push_back(value); }
  size_t scriptedRandomLeft() const { return random_.size(); }
  // The r that makes draw(n) give `value`.
  static double rFor(int value, int n) { return (value - 0.5) / n; }

  // --- model notifications ------------------------------------------------
  void formLoaded(Form& form) override;
  void formUnloaded(Form& form) override;
  void formChanged(Form&) override { ++repaints_; }
  void formToFront(Form& form) override { frontForm_ = form.name(); }
  // The form last brought to the front, by name.
  const std::string& frontForm() const { return frontForm_; }
  void timerSwitchedOn(Timer& timer) override;
  void timerSwitchedOff(Timer& timer) override;
  const std::vector<Form*>& loadedForms() const { return forms_; }
  int64_t repaintRequests() const { return repaints_; }

 private:
  struct PendingInput {
    int64_t atMs;
    uint64_t sequence;
    std::function<void()> deliver;
  };
  void deliverDue();
  std::optional<int64_t> nextDueTime() const;
  void guarded(const std::function<void()>& action);
  // Whether the store holds every one of `settings` as it is.
  bool holdsAlready(const std::string& app, const std::string& section, const std::vector<Setting>& settings) const;

  int64_t now_ = 1'000'000;  // an arbitrary start, so reseeds see a real reading
  int doEventsCostMs_ = 0;
  int depth_ = 0;
  bool ended_ = false;
  uint64_t sequence_ = 0;
  std::deque<PendingInput> input_;
  std::map<Timer*, int64_t> timerDue_;
  std::vector<Form*> forms_;
  int64_t repaints_ = 0;
  std::string frontForm_;

  std::deque<std::function<MsgAnswer(const MessageBox&)>> answers_;
  std::vector<MessageShown> messages_;
  std::map<std::tuple<std::string, std::string, std::string>, std::string> settings_;
  std::set<std::pair<std::string, std::string>> failingWrites_;
  std::optional<int> storeHeldWaitMs_;
  std::vector<SettingWrite> writes_;
  int saves_ = 0;
  StoreFault saveFault_ = StoreFault::None;
  std::vector<SoundPlayed> sounds_;
  std::set<std::string> missingResources_;
  std::optional<int> dpi_ = 96;
  std::string decimalSeparator_ = ".";
  std::vector<DisplayMode> modes_;
  DisplayMode stored_, current_;
  std::vector<DisplayMode> displayChanges_;
  std::optional<int> openUrlFailure_;
  int64_t openUrlFailureDelayMs_ = 0;
  std::vector<std::string> urls_;
  MousePointer pointer_ = MousePointer::Default;
  std::deque<double> random_;
};

}  // namespace tk
