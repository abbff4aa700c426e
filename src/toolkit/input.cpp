/*
 * Checks that the form, and for a control also the control itself, is loaded, visible and enabled
 * before passing each kind of user input on; a click, mouse move or menu choice with no handler
 * set is dropped as well.
 */
#include "toolkit/input.h"

namespace tk::input {

static bool formTakesInput(const Form& form) { return form.loaded() && form.visible() && form.enabled(); }

static bool controlTakesInput(const Control& control) {
  return formTakesInput(control.form()) && control.effectivelyVisible() && control.effectivelyEnabled();
}

// An option button is selected here instead of having its click handler run, but only when that
// handler is set.
bool click(Control& control) {
  if (!controlTakesInput(control) || !control.onClick) return false;
  if (control.kind() == ControlKind::OptionButton) {
    static_cast<OptionButton&>(control).select();
    return true;
  }
  control.onClick();
  return true;
}

bool mouseMove(Control& control) {
  if (!controlTakesInput(control) || !control.onMouseMove) return false;
  control.onMouseMove();
  return true;
}

bool menu(MenuItem& item) {
  if (!formTakesInput(item.form()) || !item.enabled() || !item.visible() || !item.onClick) return false;
  item.onClick();
  return true;
}

bool keyPress(Form& form, int key) {
  if (!formTakesInput(form)) return false;
  bool reached = false;
  if (form.keyPreview() && form.onKeyPress) {
    form.onKeyPress(key);
    reached = true;
  }
  // A key of 0 goes no further than the form's preview.
  if (key == 0) return reached;
  Control* focus = form.focus();
  if (!focus || !controlTakesInput(*focus)) return reached;
  if (focus->onKeyPress) {
    focus->onKeyPress(key);
    reached = true;
  }
  // A text box takes the key as typed whether or not it has a key handler of its own.
  if (key != 0 && focus->kind() == ControlKind::TextBox) static_cast<TextBox*>(focus)->type(key);
  return reached;
}

// A disabled window's close box is input like any other.
bool close(Form& form) {
  if (!formTakesInput(form)) return false;
  form.close();
  return true;
}

}  // namespace tk::input
