#pragma once
// The real window of one loaded form: a top-level widget with the form's
// menu bar and, beneath it, the client area where the model is painted and
// the mouse and keyboard are turned into the model's input.

#include <QRegion>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/form.h"

class QAction;
class QMenuBar;
class QVBoxLayout;

namespace tk::qt {

class Pixmaps;
class FormDamage;
class FormPainter;
class FormWindow;

class ClientArea : public QWidget {
 public:
  explicit ClientArea(FormWindow& window);
  // Lets go of any control: the form is going away.
  void forgetControls();
  // The button drawn pushed in: the one the mouse went down on, while over it.
  const Control* shownPressed() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  Control* controlAt(QPoint point) const;
  void press(QPoint point);
  FormWindow& window_;
  Control* pressed_ = nullptr;  // the control the left button went down on
  bool pressedInside_ = false;  // and whether the mouse is still over it
};

class FormWindow : public QWidget {
 public:
  using PaintedHook = std::function<void(Form&)>;
  FormWindow(Form& form, Pixmaps& pixmaps, const PaintedHook& painted);
  ~FormWindow() override;

  // The form, or nothing once it has been unloaded.
  Form* form() const { return form_; }
  // Forgets the form: it is unloaded and may be destroyed.
  void detach();
  // Brings title, icon, place, size, menus and visibility in line with the
  // model and schedules a repaint.
  void sync();
  // Raises the window and gives it the keyboard.
  void bringToFront();
  // The _NET_WM_STATE atoms the window asks of the window manager beyond
  // what Qt asks for it.
  QStringList windowManagerStates() const;
  // Paints now if anything changed since the last paint.
  void repaintIfDirty();
  // Hands what was last painted to the window system again: what it lost
  // when the window was uncovered while the game's thread was blocked.
  void showAgain();
  // Schedules a repaint of whatever will look different from the last time.
  void invalidate();
  ClientArea& client() const { return *client_; }
  FormPainter& painter() const { return *painter_; }
  void painted();

 protected:
  bool event(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void syncMenus();
  void takeDamage();
  void passKeyboardToOwnedWindow();
  Form* form_;
  Pixmaps& pixmaps_;
  std::unique_ptr<FormPainter> painter_;
  std::unique_ptr<FormDamage> damage_;
  QRegion pending_;         // changed and not yet painted
  bool damageDue_ = false;  // the model changed since the damage was last taken
  PaintedHook paintedHook_;
  ClientArea* client_;
  QVBoxLayout* layout_;
  QMenuBar* menuBar_ = nullptr;
  std::vector<QAction*> actions_;
  bool placed_ = false;
  int placedLeft_ = 0, placedTop_ = 0, sizedWidth_ = -1, sizedHeight_ = -1;
  bool fixed_ = false;
  // The program asked for the window to come to the front and it has not
  // come yet: that activation is the program's, not the player's.
  bool activationAsked_ = false;
  QString title_;
  Picture icon_;
};

}  // namespace tk::qt
