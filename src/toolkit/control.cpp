/*
 * Implements the toolkit's controls. Each control adds itself to its form's list when it is built
 * and reports every visible change through changed(), so the host can repaint. Most setters
 * compare before storing, so setting a value the control already holds sends no report. Visibility
 * and enabling are judged up the container chain, option buttons of one container clear each
 * other, and a text box turns typed keys into UTF-8 text.
 */
#include "toolkit/control.h"

#include "toolkit/form.h"

namespace tk {

Control::Control(Form& form, ControlKind kind, std::string name, int index, Control* container)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {
  // The form keeps this pointer in its list; option-button groups find their siblings by walking
  // that list.
  form_.controls_.push_back(this);
}

bool Control::isWindowed() const {
  return kind_ != ControlKind::Label && kind_ != ControlKind::Image && kind_ != ControlKind::Line;
}

void Control::changed() { form_.changed(); }

void Control::move(int left, int top) { move(left, top, width_, height_); }

void Control::move(int left, int top, int width, int height) {
  // All four values must match for the move to be skipped; a change to any one of them notifies
  // the form once.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed();
}

template <typename T>
static bool assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

void Control::changeVisible(bool visible) {
  // Always notifies: the inline setVisible in the header makes the compare first.
  visible_ = visible;
  changed();
}
void Control::changeEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}
void Control::setCaption(const std::string& caption) {
  if (assign(caption_, caption)) changed();
}
void Control::changePicture(const Picture& picture) {
  picture_ = picture;
  changed();
}
void Control::setFont(const Font& font) {
  if (assign(font_, font)) changed();
}
void Control::setForeColor(Color color) {
  if (assign(foreColor_, color)) changed();
}
void Control::setBackColor(Color color) {
  if (assign(backColor_, color)) changed();
}
void Control::setAlignment(Alignment alignment) {
  if (assign(alignment_, alignment)) changed();
}
void Control::setAutoSize(bool autoSize) {
  if (assign(autoSize_, autoSize)) changed();
}
void Control::setTransparent(bool transparent) {
  if (assign(transparent_, transparent)) changed();
}
void Control::setBorder(bool border) {
  if (assign(border_, border)) changed();
}

bool Control::effectivelyVisible() const {
  // Any hidden container hides the control, e.g. a label inside a hidden frame reports false even
  // though its own flag is true.
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::effectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

void CommandButton::press() {
  if (onClick) onClick();
}

void OptionButton::setSelectedQuietly(bool selected) {
  if (selected) {
    for (Control* other : form().controls())
      if (other != this && other->kind() == ControlKind::OptionButton && other->container() == container())
        static_cast<OptionButton*>(other)->value_ = false;
  }
  value_ = selected;
  changed();
}

void OptionButton::select() {
  setSelectedQuietly(true);
  // The click runs even when the button was already selected.
  if (onClick) onClick();
}

Label::Label(Form& form, std::string name, int index, Control* container)
    : Control(form, ControlKind::Label, std::move(name), index, container) {
  // Labels start transparent, unlike the base default.
  setTransparent(true);
}

void Line::setEnds(int x1, int y1, int x2, int y2) {
  if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  changed();
}

void Line::setBorderColor(Color color) {
  if (assign(borderColor_, color)) changed();
}

void Line::setBorderWidth(int pixels) {
  if (assign(borderWidth_, pixels)) changed();
}

TextBox::TextBox(Form& form, std::string name, int index, Control* container)
    : Control(form, ControlKind::TextBox, std::move(name), index, container) {
  setBackColor(colors::white);
}

// Appends a code point as UTF-8.
static void appendUtf8(std::string& text, int code) {
  const auto c = static_cast<uint32_t>(code);
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    // For example, code 0xE9 becomes 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

static size_t countCodePoints(const std::string& text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

void TextBox::type(int key) {
  std::string text = this->text();
  if (key == 8) {
    // Remove the last whole character, however many bytes it takes.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
  } else if (key >= 32 && key <= 0x10FFFF && key != 127) {
    // The limit counts characters, not bytes; a key typed at the limit is dropped.
    if (maxLength_ > 0 && countCodePoints(text) >= static_cast<size_t>(maxLength_)) return;
    appendUtf8(text, key);
  } else {
    return;
  }
  // Goes through setCaption, so text that comes out the same, such as a backspace on an empty box,
  // sends no report.
  setText(text);
}

}  // namespace tk
