#pragma once
// Delivery of the user's input to the model. Both hosts call these when the
// program is idle or inside doEvents; input for a hidden or disabled control,
// a disabled menu or a disabled window is dropped here.

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace tk::input {

// Each returns whether the input reached a handler.
bool click(Control& control);
bool mouseMove(Control& control);
bool menu(MenuItem& item);
// With key preview on the form sees the key first and may swallow (0) or
// replace it; what is left goes to the control that has the focus.
bool keyPress(Form& form, int key);
// The window's close box: asks the form's query-unload handler.
bool close(Form& form);

}  // namespace tk::input
