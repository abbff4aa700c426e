#include "toolkit/qt/form_window.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "toolkit/input.h"
#include "toolkit/qt/form_damage.h"
#include "toolkit/qt/form_painter.h"
#include "toolkit/qt/pixmaps.h"
#include "toolkit/qt/window_manager.h"

namespace tk::qt {

namespace {

bool takesFocus(const Control& control) {
  return control.kind() == ControlKind::CommandButton || control.kind() == ControlKind::OptionButton ||
         control.kind() == ControlKind::TextBox;
}

bool takesInput(const Control& control) {
  const Form& form = control.form();
  return form.enabled() && control.effectivelyVisible() && control.effectivelyEnabled();
}

// Title bar with a close box and no minimise or maximise box, the border the
// game's windows have.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A tool window is the kind that desktops leave out of the taskbar. Qt
// tells the window manager a window's owner only when it is a dialog or a
// tool window.
Qt::WindowFlags flagsFor(const Form& form) {
  if (!form.showInTaskbar()) return kWindowFlags | Qt::Tool;
  return kWindowFlags | (form.owner() ? Qt::Dialog : Qt::Window);
}

}  // namespace

// ------------------------------------------------------------------ client

ClientArea::ClientArea(FormWindow& window) : QWidget(&window), window_(window) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Every paint covers all it is asked to, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::forgetControls() {
  pressed_ = nullptr;
  pressedInside_ = false;
}

Control* ClientArea::controlAt(QPoint point) const {
  Form* form = window_.form();
  if (!form) return nullptr;
  return window_.painter().controlAt(point);
}

const Control* ClientArea::shownPressed() const {
  return pressedInside_ && pressed_ && pressed_->kind() == ControlKind::CommandButton ? pressed_ : nullptr;
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!window_.form()) {
    painter.fillRect(rect(), Qt::lightGray);
    return;
  }
  window_.painter().paint(painter, shownPressed(), event->region());
  painter.end();
  window_.painted();
}

void ClientArea::press(QPoint point) {
  pressed_ = nullptr;
  pressedInside_ = false;
  Form* form = window_.form();
  Control* target = controlAt(point);
  if (!form || !target || !takesInput(*target)) return;
  pressed_ = target;
  pressedInside_ = true;
  if (takesFocus(*target) && form->focus() != target) form->setFocus(*target);
  window_.invalidate();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) press(event->position().toPoint());
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a press like any other.
  if (event->button() == Qt::LeftButton) press(event->position().toPoint());
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  if (!window_.form()) return;
  const QPoint point = event->position().toPoint();
  Control* under = controlAt(point);
  if (pressed_) {
    const bool inside = under == pressed_;
    if (inside != pressedInside_) {
      pressedInside_ = inside;
      window_.invalidate();
    }
  }
  // While a button is held the mouse belongs to what it went down on.
  if (under && under->kind() == ControlKind::Image && (!pressed_ || pressed_ == under)) input::mouseMove(*under);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  Control* target = pressed_;
  const bool inside = controlAt(event->position().toPoint()) == target;
  pressed_ = nullptr;
  pressedInside_ = false;
  window_.invalidate();
  // The handler may run a whole spin, or unload the form: touch nothing after.
  if (inside && window_.form()) input::click(*target);
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
  Form* form = window_.form();
  const QList<uint> codes = event->text().toUcs4();
  // Keys without a character (arrows, shifts, function keys) and the tab key
  // raise no key press.
  if (!form || codes.isEmpty() || codes.front() == '\t') {
    QWidget::keyPressEvent(event);
    return;
  }
  input::keyPress(*form, static_cast<int>(codes.front()));
}

// ------------------------------------------------------------------ window

FormWindow::FormWindow(Form& form, Pixmaps& pixmaps, const PaintedHook& painted)
    : QWidget(nullptr, flagsFor(form)),
      form_(&form),
      pixmaps_(pixmaps),
      painter_(std::make_unique<FormPainter>(form, pixmaps)),
      damage_(std::make_unique<FormDamage>(form, *painter_)),
      paintedHook_(painted) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  client_ = new ClientArea(*this);
  layout_->addWidget(client_);
  setFocusProxy(client_);
  sync();
}

FormWindow::~FormWindow() = default;

void FormWindow::detach() {
  form_ = nullptr;
  client_->forgetControls();
  actions_.clear();
  if (menuBar_) menuBar_->clear();
  hide();
}

void FormWindow::painted() {
  pending_ = QRegion();
  if (form_ && paintedHook_) paintedHook_(*form_);
}

void FormWindow::repaintIfDirty() {
  takeDamage();
  if (!pending_.isEmpty() && form_ && isVisible()) client_->repaint(pending_);
}

void FormWindow::showAgain() {
  if (QBackingStore* store = backingStore(); store && isVisible()) store->flush(QRegion(rect()), windowHandle());
}

void FormWindow::invalidate() {
  // Many changes come one after another (a frame moves five reels), so what
  // they changed is found once, just before the paint that Qt would
  // schedule for the first of them.
  if (damageDue_ || !form_) return;
  damageDue_ = true;
  QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void FormWindow::takeDamage() {
  if (!damageDue_ || !form_) return;
  damageDue_ = false;
  const QRegion changed = damage_->take(client_->shownPressed());
  if (changed.isEmpty()) return;
  pending_ += changed;
  client_->update(changed);
}

bool FormWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::UpdateRequest:
      takeDamage();
      break;
    case QEvent::WindowActivate:
      if (!std::exchange(activationAsked_, false)) passKeyboardToOwnedWindow();
      break;
    case QEvent::WindowDeactivate:
      activationAsked_ = false;
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void FormWindow::passKeyboardToOwnedWindow() {
  // A disabled window takes no keys. When the player activates one (a click
  // on it, its taskbar button, Alt+Tab) while a window of its own is open,
  // the keyboard goes on to that window, which is what the player must
  // answer first.
  if (!form_ || form_->enabled()) return;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* owned = dynamic_cast<FormWindow*>(widget);
    if (!owned || !owned->isVisible() || !owned->form() || owned->form()->owner() != form_) continue;
    // After Qt has finished activating this window.
    QTimer::singleShot(0, owned, [owned] { owned->bringToFront(); });
    return;
  }
}

void FormWindow::syncMenus() {
  const auto& menus = form_->menus();
  if (menus.empty() && !menuBar_) return;
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    layout_->setMenuBar(menuBar_);
  }
  if (actions_.size() != menus.size()) {
    menuBar_->clear();
    actions_.clear();
    for (const auto& menu : menus) {
      MenuItem* item = menu.get();
      QAction* action = menuBar_->addAction(QString());
      connect(action, &QAction::triggered, this, [this, item] {
        if (form_) input::menu(*item);
      });
      actions_.push_back(action);
    }
  }
  for (size_t i = 0; i < menus.size(); ++i) {
    // Captions mark their access key with "&" as Qt does.
    actions_[i]->setText(QString::fromStdString(menus[i]->caption()));
    actions_[i]->setEnabled(menus[i]->enabled());
    actions_[i]->setVisible(menus[i]->visible());
  }
}

void FormWindow::sync() {
  if (!form_) return;
  Form& form = *form_;
  // Every picture the first frame needs is decoded before the window maps,
  // so it is never seen blank.
  if (form.visible() && !isVisible()) {
    std::vector<Picture> pictures = painter_->picturesInSight();
    pictures.push_back(form.icon());
    pixmaps_.preload(pictures);
  }
  const QString title = QString::fromStdString(form.caption());
  if (title != title_ || windowTitle() != title) {
    title_ = title;
    setWindowTitle(title);
  }
  if (!(form.icon() == icon_)) {
    icon_ = form.icon();
    const QPixmap& icon = pixmaps_.get(icon_);
    setWindowIcon(icon.isNull() ? QIcon() : QIcon(icon));
  }
  syncMenus();

  const int width = px(form.clientWidth()), height = px(form.clientHeight());
  if (width != sizedWidth_ || height != sizedHeight_ || fixed_ != form.fixedBorder()) {
    sizedWidth_ = width;
    sizedHeight_ = height;
    fixed_ = form.fixedBorder();
    client_->setFixedSize(std::max(width, 1), std::max(height, 1));
    layout_->setSizeConstraint(fixed_ ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint);
    layout_->activate();
    resize(sizeHint());
    if (!fixed_) {
      // A sizable window starts at the client size and may then be resized.
      client_->setMinimumSize(1, 1);
      client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
  }
  if (!placed_ || placedLeft_ != form.left() || placedTop_ != form.top()) {
    placed_ = true;
    placedLeft_ = form.left();
    placedTop_ = form.top();
    move(px(form.left()), px(form.top()));
  }

  if (form.visible() && !isVisible()) {
    bringToFront();
  } else if (!form.visible() && isVisible()) {
    hide();
  }
  invalidate();
}

QStringList FormWindow::windowManagerStates() const {
  if (!form_ || form_->showInTaskbar()) return {};
  // Taskbars go by this state; a tool window alone does not keep them off.
  return {QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")};
}

void FormWindow::bringToFront() {
  if (!form_ || !form_->visible()) return;
  // A window just shown is on top already.
  if (!isVisible()) {
    askWindowStates(*this, windowManagerStates());
    show();
  } else {
    restoreFromMinimised(*this);
    if (!isActiveWindow()) raise();
  }
  activationAsked_ = !isActiveWindow();
  activateWindow();
  client_->setFocus();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The window manager or the player moved the window: the model learns
  // where it stands, so that asking for another place moves it there.
  if (!form_ || !isVisible() || pos() == QPoint(px(placedLeft_), px(placedTop_))) return;
  placedLeft_ = pos().x() * kTwipsPerPixel;
  placedTop_ = pos().y() * kTwipsPerPixel;
  form_->move(placedLeft_, placedTop_);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The model decides: its query-unload handler may keep the window or end
  // the program; an unload reaches the host, which hides the window.
  event->ignore();
  if (form_) input::close(*form_);
}

}  // namespace tk::qt
