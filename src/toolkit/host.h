#pragma once
// What the game needs of the machine it runs on. Two hosts implement it: the
// headless host of the tests (virtual clock, scripted input) and the Qt host.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Form;
class Timer;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageBox {
  std::string title;
  std::string text;
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
  // Which button (1 the first, 2 the second, ...) Enter answers.
  int defaultButton = 1;
};

// The answer of button `number` (1-based) of a set; the first when out of range.
MsgAnswer answerOfButton(MsgButtons buttons, int number);

// The display-mode record: the fields the game touches, plus what the host
// fills in when it lists a mode.
struct DisplayMode {
  static constexpr uint32_t kWidthField = 0x80000;
  static constexpr uint32_t kHeightField = 0x100000;
  uint32_t fields = 0;
  int32_t width = 0;
  int32_t height = 0;
};

enum class MousePointer { Default, Hourglass, Hand };

// One key and the text to store under it.
struct Setting {
  std::string key;
  std::string value;
};

// Why a save of the settings store failed; the game words it for the player.
// Whatever failed, the store was left as it was.
enum class StoreFault {
  None,                  // the last save succeeded
  NotWritable,           // the file or its folder cannot be written to
  HeldByAnotherProgram,  // its lock file is held, and stays held
  NotAFile,              // a folder, a pipe or a device stands in the file's place
  LockNotAFile,          // ... or in the place of its lock file
  DiskFull,              // no space (or no file) is left on its disk
  NotReadable,           // it cannot be read, so it is not written over
  TooLarge,              // it is larger than kLargestStore, so it is neither read nor written over
  NotCopiedAside,        // it does not read cleanly, and the copy kept of it could not be made
  NotCopiedBeforeRewrite,  // it must be written afresh, and the copy kept of it could not be made
  NoNewFile,             // no new file could be made beside it
  WrittenInPart,         // the new file could not be written in full
  NotReplaced,           // the new file could not take the old one's place
  NotProven,             // the new file did not read back as written
};

// The largest store that is read: far above any the game writes (a few KB),
// so hand edits and other programs' sections fit, yet small enough that
// reading and saving one stays well under a GiB of memory (a save holds the
// old and the new bytes at once).
inline constexpr int64_t kLargestStore = 128LL << 20;

struct SaveFailure {
  std::string store;  // where the store is kept
  StoreFault fault = StoreFault::None;
};

// Thrown by the headless host's endProgram to unwind every nested handler.
struct ProgramEnded {};

class Host {
 public:
  virtual ~Host() = default;

  // Clock reading in milliseconds since an arbitrary start, for measuring
  // waits.
  virtual int64_t clockMs() const = 0;
  // The wall clock in nanoseconds, mixed into the generator at each reseed.
  virtual int64_t wallClockNs() const = 0;
  // Seed of the run's generator: fresh from the system's entropy source on a
  // real machine, so no two runs draw alike.
  virtual uint64_t randomSeed() = 0;
  // Lets pending input and due timer ticks run, then returns.
  virtual void doEvents() = 0;
  // Blocks without delivering anything; the Qt host paints first.
  virtual void sleep(int ms) = 0;

  // Modal message box; blocks until answered.
  virtual MsgAnswer messageBox(const MessageBox& box) = 0;

  // Per-user settings store. A key never stored reads as empty text.
  virtual std::string getSetting(const std::string& app, const std::string& section,
                                 const std::string& key) = 0;
  // Writes the keys of one section in one go: the store holds either all of
  // them or, when the process dies on the way, none. A key that cannot be
  // written is skipped and the others are still written. Returns false when
  // any key was not written.
  virtual bool saveSettings(const std::string& app, const std::string& section,
                            const std::vector<Setting>& settings) = 0;
  // Where `app`'s store is kept, and why its last save failed.
  virtual SaveFailure lastSaveFailure(const std::string& app) = 0;
  // One key on its own; false when the write failed.
  bool saveSetting(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) {
    return saveSettings(app, section, {{key, value}});
  }

  // Plays a WAVE image asynchronously, cutting off the one playing.
  virtual void playSound(int number, const std::vector<uint8_t>& wave, bool loop) = 0;
  // Bytes of an embedded resource ("sounds/101.wav"); empty when missing.
  virtual std::vector<uint8_t> loadResource(const std::string& name) = 0;

  // Logical pixels per inch of the desktop; nothing when it cannot be measured.
  virtual std::optional<int> screenDpi() = 0;
  // Mode walk: describes display mode `index` into `mode`; false past the last.
  virtual bool listDisplayMode(int index, DisplayMode& mode) = 0;
  // Dynamic change of the current display; 0 x 0 asks for the stored mode back.
  virtual void changeDisplayMode(const DisplayMode& mode) = 0;
  virtual int screenWidthPixels() = 0;
  virtual int screenHeightPixels() = 0;
  // The decimal separator of the user's number settings.
  virtual std::string decimalSeparator() = 0;

  // How long openUrl waits for the opener's verdict. An opener that finds no
  // program says so within a fraction of a second, and the player is still at
  // the link; one still running after it has started a browser, which may
  // hold the opener until the browser is closed, so what it says later is no
  // verdict on the link.
  static constexpr int kOpenUrlWaitMs = 2000;
  // Hands a web address to the desktop's opener and waits for it, at most
  // kOpenUrlWaitMs, as a blocking call would: windows are painted meanwhile
  // and nothing is delivered. Returns the error number when no program could
  // open it within the wait; nothing when one did or the opener still runs.
  virtual std::optional<int> openUrl(const std::string& url) = 0;
  virtual void setMousePointer(MousePointer pointer) = 0;

  // Ends the program at once, from any nesting depth.
  [[noreturn]] virtual void endProgram() = 0;

  // A scripted uniform r in [0, 1) for the next draw (headless tests only).
  virtual std::optional<double> scriptedRandom() { return std::nullopt; }

  // Notifications from the model.
  virtual void formLoaded(Form& form) = 0;
  virtual void formUnloaded(Form& form) = 0;
  virtual void formChanged(Form& form) = 0;        // something visible changed
  virtual void formToFront(Form& form) = 0;        // in front, with the keyboard
  virtual void timerSwitchedOn(Timer& timer) = 0;  // start a fresh interval
  virtual void timerSwitchedOff(Timer& timer) = 0;
};

}  // namespace tk
