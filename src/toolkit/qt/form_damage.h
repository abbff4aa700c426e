#pragma once
// What each control of a form showed when it was last handed to the painter,
// so that a change repaints only the pixels it touches: where the control
// was and where it is now. The model only says that something changed; this
// finds what.

#include <QRegion>
#include <string>
#include <vector>

#include "toolkit/form.h"

namespace tk::qt {

class FormPainter;

class FormDamage {
 public:
  FormDamage(const Form& form, FormPainter& painter);

  // The client pixels whose look changed since the last call (all of them at
  // the first); `pressed` is the button drawn pushed in.
  QRegion take(const Control* pressed);

 private:
  // Everything that decides how a control is painted, and where.
  struct Look {
    QRect place;  // in the container, before clipping: a reel moves inside its window
    QRect area;   // where it is seen in the client area
    Picture picture;
    std::string caption;
    Font font;
    Color foreColor = 0, backColor = 0;
    Alignment alignment = Alignment::Left;
    bool enabled = false, value = false, autoSize = false, transparent = false, border = false;
    bool pressed = false, focused = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, lineWidth = 0;
    Color lineColor = 0;
  };
  static bool sameLook(const Look& look, const Control& control, bool pressed, bool focused);
  static void takeLook(Look& look, const Control& control, bool pressed, bool focused);

  const Form& form_;
  FormPainter& painter_;
  bool first_ = true;
  Color backColor_ = 0;
  Picture picture_;
  QRect client_;
  std::vector<Look> looks_;  // one per control, in the form's order
};

}  // namespace tk::qt
