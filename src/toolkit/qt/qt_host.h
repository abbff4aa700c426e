#pragma once
// The host that shows real windows: one Qt window per loaded form, painted
// from the model, with Qt's timers, message boxes, settings store and audio
// standing behind the toolkit's services. Needs a QApplication.

#include <QElapsedTimer>
#include <QHash>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/host.h"

class QString;
class QTimer;
class QWidget;

namespace tk {

namespace qt {
class DisplayModes;
class FormWindow;
class Pixmaps;
class RunningCopy;
class SettingsStore;
class SoundPlayer;
}  // namespace qt

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  int64_t clockMs() const override;
  int64_t wallClockNs() const override;
  uint64_t randomSeed() override;
  void doEvents() override;
  void sleep(int ms) override;

  MsgAnswer messageBox(const MessageBox& box) override;

  std::string getSetting(const std::string& app, const std::string& section, const std::string& key) override;
  bool saveSettings(const std::string& app, const std::string& section,
                    const std::vector<Setting>& settings) override;
  SaveFailure lastSaveFailure(const std::string& app) override;

  void playSound(int number, const std::vector<uint8_t>& wave, bool loop) override;
  std::vector<uint8_t> loadResource(const std::string& name) override;

  std::optional<int> screenDpi() override;
  bool listDisplayMode(int index, DisplayMode& mode) override;
  void changeDisplayMode(const DisplayMode& mode) override;
  int screenWidthPixels() override;
  int screenHeightPixels() override;
  std::string decimalSeparator() override;

  std::optional<int> openUrl(const std::string& url) override;
  void setMousePointer(MousePointer pointer) override;

  [[noreturn]] void endProgram() override;

  void formLoaded(Form& form) override;
  void formUnloaded(Form& form) override;
  void formChanged(Form& form) override;
  void formToFront(Form& form) override;
  void timerSwitchedOn(Timer& timer) override;
  void timerSwitchedOff(Timer& timer) override;

  // --- for the program's start, tools, tests and benchmarks ---------------
  // The running copy that this program is (its start said Alone): a later
  // start's request brings the front window forward, then runs
  // `broughtToFront`; its claim is given up as the program ends.
  void holdRunningCopy(std::unique_ptr<qt::RunningCopy> copy, std::function<void()> broughtToFront = {});
  // The top-level window of a loaded form, and its client area beneath the
  // menu bar (where the model is painted); nothing when it is not loaded.
  QWidget* window(const Form& form) const;
  QWidget* clientArea(const Form& form) const;
  // Runs after every paint of a form's client area.
  void setPaintedHook(std::function<void(Form&)> hook);
  // Where pictures are read from: ":/" (the embedded resources) by default.
  void setPictureRoot(const std::string& root);

 private:
  qt::SettingsStore& store(const std::string& app);
  QString storeFileOf(const std::string& app) const;
  // Paints every window whose model changed, delivering nothing: the game's
  // way of showing itself while it blocks.
  void paintWhatChanged();
  // The window in front of all the game's windows, brought to the front.
  void frontWindowToFront();

  QElapsedTimer clock_;
  std::unique_ptr<qt::Pixmaps> pixmaps_;
  std::unique_ptr<qt::SoundPlayer> sound_;
  std::unique_ptr<qt::DisplayModes> displayModes_;
  std::function<void(Form&)> paintedHook_;
  // Gives the keyboard to another window when the one holding it goes.
  void handOnKeyboard();
  // The shown window loaded last: the one the player works in.
  qt::FormWindow* frontWindow() const;

  QHash<const Form*, qt::FormWindow*> windows_;
  std::vector<const Form*> loadOrder_;
  QHash<Timer*, QTimer*> timers_;
  // Opened at first use, so a test can choose the configuration folder first.
  std::map<std::string, std::unique_ptr<qt::SettingsStore>> stores_;
  std::unique_ptr<qt::RunningCopy> runningCopy_;
};

}  // namespace tk
