/*
 * Works out which client pixels must be repainted by keeping, per control, a snapshot of
 * everything that affects its painting together with its last placement from FormPainter. take
 * compares each control against its snapshot, refreshes it, and adds both the old and the new
 * shown area of each changed control. The whole old and new client rectangle is added when the
 * form's size, colour or picture change.
 */
#include "toolkit/qt/form_damage.h"

#include "toolkit/qt/form_painter.h"

namespace tk::qt {

FormDamage::FormDamage(const Form& form, FormPainter& painter)
    : form_(form), painter_(painter) {}

bool FormDamage::sameLook(const Look& look, const Control& control, bool pressed, bool focused) {
  if (look.pressed != pressed || look.focused != focused || look.enabled != control.enabled() ||
      look.value != control.value() || look.autoSize != control.autoSize() ||
      look.transparent != control.transparent() || look.border != control.border() ||
      look.foreColor != control.foreColor() || look.backColor != control.backColor() ||
      look.alignment != control.alignment() || !(look.picture == control.picture()) ||
      look.caption != control.caption() || !(look.font == control.font()))
    return false;
  // Line geometry and pen are compared, and kept, only for line controls.
  if (control.kind() != ControlKind::Line) return true;
  const auto& line = static_cast<const Line&>(control);
  return look.x1 == line.x1() && look.y1 == line.y1() && look.x2 == line.x2() && look.y2 == line.y2() &&
         look.lineWidth == line.borderWidth() && look.lineColor == line.borderColor();
}

void FormDamage::takeLook(Look& look, const Control& control, bool pressed, bool focused) {
  look.pressed = pressed;
  look.focused = focused;
  look.enabled = control.enabled();
  look.value = control.value();
  look.autoSize = control.autoSize();
  look.transparent = control.transparent();
  look.border = control.border();
  look.foreColor = control.foreColor();
  look.backColor = control.backColor();
  look.alignment = control.alignment();
  look.picture = control.picture();
  look.caption = control.caption();
  look.font = control.font();
  if (control.kind() != ControlKind::Line) return;
  const auto& line = static_cast<const Line&>(control);
  look.x1 = line.x1();
  look.y1 = line.y1();
  look.x2 = line.x2();
  look.y2 = line.y2();
  look.lineWidth = line.borderWidth();
  look.lineColor = line.borderColor();
}

QRegion FormDamage::take(const Control* pressed) {
  QRegion damage;
  const QRect client(0, 0, px(form_.clientWidth()), px(form_.clientHeight()));
  const auto& controls = form_.controls();
  // Should the form ever gain a control, everything is looked at afresh.
  if (looks_.size() != controls.size()) {
    // Snapshots are matched to controls by position, so a change in count resets all of them and
    // forces a full repaint.
    looks_.assign(controls.size(), Look{});
    first_ = true;
  }
  // The form's own ground lies under everything.
  if (first_ || client != client_ || backColor_ != form_.backColor() || !(picture_ == form_.picture())) {
    // The union of the old and the new client rectangle covers a window that grew as well as one
    // that shrank.
    damage += client | client_;
    first_ = false;
    client_ = client;
    backColor_ = form_.backColor();
    picture_ = form_.picture();
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    const Control& control = *controls[i];
    Look& look = looks_[i];
    const bool isPressed = &control == pressed, focused = form_.focus() == &control;
    const bool same = sameLook(look, control, isPressed, focused);
    if (!same) takeLook(look, control, isPressed, focused);
    // An auto-sized label's area follows its text, so it is found after the look.
    const QRect place = painter_.extent(control), area = painter_.shownArea(control);
    // A move with nothing else changed still counts: a control moved from (10,10) to (30,10)
    // damages both rectangles.
    if (same && place == look.place && area == look.area) continue;
    damage += look.area;
    damage += area;
    look.place = place;
    look.area = area;
  }
  return damage;
}

}  // namespace tk::qt
