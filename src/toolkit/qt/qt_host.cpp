#include "toolkit/qt/qt_host.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/form.h"
#include "toolkit/qt/display_modes.h"
#include "toolkit/qt/form_painter.h"
#include "toolkit/qt/form_window.h"
#include "toolkit/qt/pixmaps.h"
#include "toolkit/qt/running_copy.h"
#include "toolkit/qt/settings_store.h"
#include "toolkit/qt/sound_player.h"
#include "toolkit/qt/window_manager.h"
#include "toolkit/timer.h"

namespace tk {

namespace {
// How often a blocked wait shows the windows again: a window uncovered
// meanwhile is whole again before the player notices it.
constexpr int kShowAgainEveryMs = 50;
}  // namespace

QtHost::QtHost()
    : pixmaps_(std::make_unique<qt::Pixmaps>()),
      sound_(std::make_unique<qt::SoundPlayer>()),
      displayModes_(std::make_unique<qt::DisplayModes>(QGuiApplication::platformName() == QLatin1String("xcb"))) {
  clock_.start();
}

QtHost::~QtHost() {
  for (QTimer* timer : std::as_const(timers_)) delete timer;
  for (qt::FormWindow* window : std::as_const(windows_)) {
    window->detach();
    delete window;
  }
}

// ------------------------------------------------------------ event loop

int64_t QtHost::clockMs() const { return clock_.elapsed(); }

int64_t QtHost::wallClockNs() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

uint64_t QtHost::randomSeed() { return QRandomGenerator::system()->generate64(); }

void QtHost::doEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtHost::sleep(int ms) {
  // An animation is a run of property changes and sleeps: show each frame
  // before sleeping on it, without letting any input or tick in.
  paintWhatChanged();
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void QtHost::paintWhatChanged() {
  for (qt::FormWindow* window : std::as_const(windows_)) window->repaintIfDirty();
}

// ---------------------------------------------------------- message boxes

MsgAnswer QtHost::messageBox(const MessageBox& box) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (box.icon) {
    case MsgIcon::None:
      break;
    case MsgIcon::Information:
      icon = QMessageBox::Information;
      break;
    case MsgIcon::Question:
      icon = QMessageBox::Question;
      break;
    case MsgIcon::Exclamation:
      icon = QMessageBox::Warning;
      break;
    case MsgIcon::Critical:
      icon = QMessageBox::Critical;
      break;
  }
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  MsgAnswer dismissed = MsgAnswer::Ok;  // the answer when the box is closed
  switch (box.buttons) {
    case MsgButtons::Ok:
      break;
    case MsgButtons::OkCancel:
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      dismissed = MsgAnswer::Cancel;
      break;
    case MsgButtons::YesNo:
      buttons = QMessageBox::Yes | QMessageBox::No;
      dismissed = MsgAnswer::No;
      break;
    case MsgButtons::YesNoCancel:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      dismissed = MsgAnswer::Cancel;
      break;
    case MsgButtons::RetryCancel:
      buttons = QMessageBox::Retry | QMessageBox::Cancel;
      dismissed = MsgAnswer::Cancel;
      break;
  }
  QMessageBox dialog(icon, QString::fromStdString(box.title), qt::displayText(box.text), buttons);
  dialog.setTextFormat(Qt::PlainText);
  // The box stands in front of the window it was asked from, as that one
  // stands in front of its own owner. Owned rather than parented: a window
  // unloaded while the box is open must not take the box with it.
  if (QWidget* owner = frontWindow()) qt::setOwner(dialog, *owner);
  if (box.title.empty()) qt::showNoTitle(dialog);
  switch (answerOfButton(box.buttons, box.defaultButton)) {
    case MsgAnswer::Ok: dialog.setDefaultButton(QMessageBox::Ok); break;
    case MsgAnswer::Cancel: dialog.setDefaultButton(QMessageBox::Cancel); break;
    case MsgAnswer::Yes: dialog.setDefaultButton(QMessageBox::Yes); break;
    case MsgAnswer::No: dialog.setDefaultButton(QMessageBox::No); break;
    case MsgAnswer::Retry: dialog.setDefaultButton(QMessageBox::Retry); break;
  }
  dialog.exec();
  switch (dialog.standardButton(dialog.clickedButton())) {
    case QMessageBox::Ok:
      return MsgAnswer::Ok;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Retry:
      return MsgAnswer::Retry;
    default:
      return dismissed;
  }
}

// --------------------------------------------------------- settings store

std::string QtHost::getSetting(const std::string& app, const std::string& section, const std::string& key) {
  return store(app).read(section, key);
}

bool QtHost::saveSettings(const std::string& app, const std::string& section, const std::vector<Setting>& settings) {
  return store(app).write(section, settings);
}

SaveFailure QtHost::lastSaveFailure(const std::string& app) {
  qt::SettingsStore& settings = store(app);
  return {QDir::toNativeSeparators(settings.fileName()).toStdString(), settings.fault()};
}

qt::SettingsStore& QtHost::store(const std::string& app) {
  std::unique_ptr<qt::SettingsStore>& store = stores_[app];
  if (!store) store = std::make_unique<qt::SettingsStore>(storeFileOf(app));
  return *store;
}

// The running copy's store is the real file its lock was taken for, resolved
// at its start: a link on the way pointed elsewhere later does not lead the
// saves into a store another copy may hold.
QString QtHost::storeFileOf(const std::string& app) const {
  const QString given = qt::SettingsStore::fileNameFor(app);
  return runningCopy_ && runningCopy_->storeFile() == given ? runningCopy_->realStoreFile() : given;
}

// ------------------------------------------------------- sounds, resources

void QtHost::playSound(int number, const std::vector<uint8_t>& wave, bool loop) { sound_->play(number, wave, loop); }

std::vector<uint8_t> QtHost::loadResource(const std::string& name) {
  QFile file(QStringLiteral(":/") + QString::fromStdString(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
  return std::vector<uint8_t>(data, data + bytes.size());
}

// ------------------------------------------------------- screen and shell

std::optional<int> QtHost::screenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
}

bool QtHost::listDisplayMode(int index, DisplayMode& mode) { return displayModes_->list(index, mode); }

void QtHost::changeDisplayMode(const DisplayMode& mode) { displayModes_->change(mode); }

int QtHost::screenWidthPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().width() : 0;
}

int QtHost::screenHeightPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().height() : 0;
}

std::string QtHost::decimalSeparator() {
  // The default locale is the user's own unless the program has set another.
  return QLocale().decimalPoint().toStdString();
}

std::optional<int> QtHost::openUrl(const std::string& url) {
  // The desktop's opener says whether anything could open the address (Qt's
  // own opening reports success once the opener has started). Handed over as
  // one argument, never through a shell. The error number is the opener's
  // exit status (xdg-open: 3 when no program could open it, 4 when the one
  // found failed), or the system's error number when the opener could not be
  // started.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return ENOENT;
  auto process = std::make_unique<QProcess>();
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(opener, {QString::fromStdString(url)});
  // Found and allowed to run, yet not started: its format is not one this
  // system runs.
  if (!process->waitForStarted()) return ENOEXEC;
  const QDeadlineTimer bound(kOpenUrlWaitMs);
  while (process->state() != QProcess::NotRunning && !bound.hasExpired()) {
    paintWhatChanged();
    for (qt::FormWindow* window : std::as_const(windows_)) window->showAgain();
    process->waitForFinished(static_cast<int>(std::min<int64_t>(kShowAgainEveryMs, bound.remainingTime())));
  }
  if (process->state() != QProcess::NotRunning) {
    // It has started something, and its end is no verdict. It goes its own
    // way, owned by no one, so nothing ends it with the game; when it ends
    // while the game runs, it is reaped and deleted.
    QProcess* leftRunning = process.release();
    QObject::connect(leftRunning, &QProcess::finished, leftRunning, &QObject::deleteLater);
    return std::nullopt;
  }
  // A crash counts as a shell counts it: 128 and the signal.
  const int code = process->exitCode() + (process->exitStatus() == QProcess::CrashExit ? 128 : 0);
  if (code == 0) return std::nullopt;
  return code;
}

void QtHost::setMousePointer(MousePointer pointer) {
  if (pointer == MousePointer::Default) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    return;
  }
  const QCursor cursor(pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::PointingHandCursor);
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(cursor);
  else
    QGuiApplication::setOverrideCursor(cursor);
}

void QtHost::endProgram() {
  // Every setting was synced when it was saved. The end comes from inside a
  // handler, often deep in nested event processing; returning into the game
  // or unwinding through Qt's event loops would run more of it, so the
  // process ends here and now.
  sound_->stop();
  runningCopy_.reset();  // its socket and folder go: std::_Exit runs no destructor
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}

// ------------------------------------------------------------ notifications

void QtHost::formLoaded(Form& form) {
  if (qt::FormWindow* stale = windows_.take(&form)) {
    stale->detach();
    stale->deleteLater();
  }
  auto painted = [this](Form& painted) {
    if (paintedHook_) paintedHook_(painted);
  };
  auto* window = new qt::FormWindow(form, *pixmaps_, painted);
  if (qt::FormWindow* owner = form.owner() ? windows_.value(form.owner()) : nullptr) qt::setOwner(*window, *owner);
  windows_.insert(&form, window);
  std::erase(loadOrder_, &form);
  loadOrder_.push_back(&form);
}

void QtHost::formUnloaded(Form& form) {
  // The form may be destroyed right after this: nothing may point at it.
  // The window may be inside one of its own event handlers, so it goes later.
  std::erase(loadOrder_, &form);
  if (qt::FormWindow* window = windows_.take(&form)) {
    const bool hadKeyboard = window->isActiveWindow();
    window->detach();
    window->deleteLater();
    if (hadKeyboard) handOnKeyboard();
  }
  for (Timer* timer : form.timers()) {
    if (QTimer* qtimer = timers_.take(timer)) {
      qtimer->stop();
      qtimer->deleteLater();
    }
  }
}

void QtHost::formChanged(Form& form) {
  qt::FormWindow* window = windows_.value(&form);
  if (!window) return;
  // Only a window going out of sight can take the keyboard with it.
  const bool hadKeyboard = !form.visible() && window->isVisible() && window->isActiveWindow();
  window->sync();
  if (hadKeyboard) handOnKeyboard();
}

void QtHost::formToFront(Form& form) {
  if (qt::FormWindow* window = windows_.value(&form)) window->bringToFront();
}

qt::FormWindow* QtHost::frontWindow() const {
  for (auto it = loadOrder_.rbegin(); it != loadOrder_.rend(); ++it)
    if (qt::FormWindow* window = windows_.value(*it); window && window->isVisible()) return window;
  return nullptr;
}

void QtHost::handOnKeyboard() {
  // As a desktop does when the active window goes: the keyboard passes to the
  // earliest loaded window that is shown, one the player can use first.
  qt::FormWindow* next = nullptr;
  for (const Form* form : loadOrder_) {
    qt::FormWindow* window = windows_.value(form);
    if (!window || !window->isVisible()) continue;
    if (form->enabled()) {
      next = window;
      break;
    }
    if (!next) next = window;
  }
  if (next) next->bringToFront();
}

void QtHost::timerSwitchedOn(Timer& timer) {
  QTimer* qtimer = timers_.value(&timer);
  if (!qtimer) {
    qtimer = new QTimer;
    qtimer->setTimerType(Qt::PreciseTimer);
    // deliverTick refuses a tick while the handler is still running.
    QObject::connect(qtimer, &QTimer::timeout, [&timer] { timer.deliverTick(); });
    timers_.insert(&timer, qtimer);
  }
  // A fresh interval from now; Qt keeps at most one tick pending.
  qtimer->start(std::max(1, timer.interval()));
}

void QtHost::timerSwitchedOff(Timer& timer) {
  if (QTimer* qtimer = timers_.value(&timer)) qtimer->stop();
}

// ------------------------------------------------------ tools and tests

void QtHost::holdRunningCopy(std::unique_ptr<qt::RunningCopy> copy, std::function<void()> broughtToFront) {
  runningCopy_ = std::move(copy);
  runningCopy_->setToFront([this, broughtToFront = std::move(broughtToFront)] {
    frontWindowToFront();
    if (broughtToFront) broughtToFront();
  });
}

// A message box or the side window the player was using is what comes to
// the front, as it was when the player left it.
void QtHost::frontWindowToFront() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    qt::restoreFromMinimised(*modal);
    modal->raise();
    modal->activateWindow();
    return;
  }
  if (qt::FormWindow* window = frontWindow()) window->bringToFront();
}

QWidget* QtHost::window(const Form& form) const { return windows_.value(&form); }

QWidget* QtHost::clientArea(const Form& form) const {
  qt::FormWindow* window = windows_.value(&form);
  return window ? &window->client() : nullptr;
}

void QtHost::setPaintedHook(std::function<void(Form&)> hook) { paintedHook_ = std::move(hook); }

void QtHost::setPictureRoot(const std::string& root) { pixmaps_->setRoot(QString::fromStdString(root)); }

}  // namespace tk
