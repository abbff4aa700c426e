#pragma once
// The control kinds the game's windows are built from. Every control belongs
// to a form, keeps its name and index, and reports each visible change to the
// form so the host can repaint. Coordinates are twips (15 to a pixel).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/picture.h"

namespace tk {

class Form;

constexpr int kNoIndex = -1;
constexpr int kTwipsPerPixel = 15;

using Color = uint32_t;  // 0xRRGGBB
namespace colors {
constexpr Color black = 0x000000, white = 0xFFFFFF, yellow = 0xFFFF00, red = 0xFF0000,
                blue = 0x0000FF, darkBlue = 0x000080, grey = 0xC0C0C0;
}

enum class ControlKind { CommandButton, OptionButton, Frame, Panel, Label, PictureBox, Image, Line, TextBox };
enum class Alignment { Left, Right, Center };

struct Font {
  std::string name = "Comic Sans MS";
  double size = 8.25;
  bool bold = true;
  bool operator==(const Font&) const = default;
};

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index = kNoIndex, Control* container = nullptr);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  Form& form() const { return form_; }
  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }
  Control* container() const { return container_; }
  // Windowed controls are painted above images, labels and lines.
  bool isWindowed() const;

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void move(int left, int top);
  void move(int left, int top, int width, int height);
  void setLeft(int left) { move(left, top_); }
  void setTop(int top) { move(left_, top); }

  bool visible() const { return visible_; }
  // Setting what a control already has changes nothing and costs a compare.
  void setVisible(bool visible) {
    if (visible != visible_) changeVisible(visible);
  }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) {
    if (enabled != enabled_) changeEnabled(enabled);
  }
  // Shown together with every container above it.
  bool effectivelyVisible() const;
  // Enabled together with every container above it.
  bool effectivelyEnabled() const;

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& picture) {
    // A list's entry set again is known to change nothing without comparing names.
    if (picture.listed() && picture.entry() == shownEntry_) return;
    if (!(picture == picture_)) changePicture(picture);
    shownEntry_ = picture.entry();
  }
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  Color foreColor() const { return foreColor_; }
  void setForeColor(Color color);
  Color backColor() const { return backColor_; }
  void setBackColor(Color color);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);
  bool border() const { return border_; }
  void setBorder(bool border);

  // Command buttons: pressed. Option buttons: selected.
  bool value() const { return value_; }

  std::function<void()> onClick;
  std::function<void(int& key)> onKeyPress;
  std::function<void()> onMouseMove;

 protected:
  void changed();
  bool value_ = false;

 private:
  void changeVisible(bool visible);
  void changeEnabled(bool enabled);
  void changePicture(const Picture& picture);
  Form& form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  Control* container_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string caption_;
  Picture picture_;
  uint64_t shownEntry_ = 0;  // the number of the list entry `picture_` was set from, else 0
  Font font_;
  Color foreColor_ = colors::black, backColor_ = colors::grey;
  Alignment alignment_ = Alignment::Left;
  bool autoSize_ = false, transparent_ = false, border_ = false;
};

// 3-D command button with a picture face or a caption.
class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr)
      : Control(form, ControlKind::CommandButton, std::move(name), index, container) {}
  // Pressing by program: the click runs at once, nested, enabled or not.
  void press();
};

// 3-D option button; the buttons of one container form a group.
class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr)
      : Control(form, ControlKind::OptionButton, std::move(name), index, container) {}
  // Selecting by program always runs the click, even when already selected.
  void select();
  // Marks the button selected without running its click (design state).
  void setSelectedQuietly(bool selected);
};

class Frame : public Control {
 public:
  Frame(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr)
      : Control(form, ControlKind::Frame, std::move(name), index, container) {}
};

class Panel : public Control {
 public:
  Panel(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr)
      : Control(form, ControlKind::Panel, std::move(name), index, container) {}
};

class Label : public Control {
 public:
  Label(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr);
};

// Picture box: a container that clips its children and hides them with it.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr)
      : Control(form, ControlKind::PictureBox, std::move(name), index, container) {}
};

// Image: a picture on the surface of its container; its mouse-move runs only
// while it is enabled.
class Image : public Control {
 public:
  Image(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr)
      : Control(form, ControlKind::Image, std::move(name), index, container) {}
};

class Line : public Control {
 public:
  Line(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr)
      : Control(form, ControlKind::Line, std::move(name), index, container) {}
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  void setEnds(int x1, int y1, int x2, int y2);
  void setX1(int v) { setEnds(v, y1_, x2_, y2_); }
  void setY1(int v) { setEnds(x1_, v, x2_, y2_); }
  void setX2(int v) { setEnds(x1_, y1_, v, y2_); }
  void setY2(int v) { setEnds(x1_, y1_, x2_, v); }
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color color);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int pixels);

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color borderColor_ = colors::black;
  int borderWidth_ = 1;
};

// Text box: its key handler can swallow a key (set it to 0) or replace it;
// what is left is typed into the text (8 deletes the last character).
class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, int index = kNoIndex, Control* container = nullptr);
  const std::string& text() const { return caption(); }
  void setText(const std::string& text) { setCaption(text); }
  // A multi-line box shows its text on as many lines as it holds.
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool multiLine) { multiLine_ = multiLine; }
  int maxLength() const { return maxLength_; }
  void setMaxLength(int length) { maxLength_ = length; }
  // The toolkit's own handling of a key that reached the box.
  void type(int key);

 private:
  int maxLength_ = 0;  // 0: no limit
  bool multiLine_ = false;
};

// Controls sharing one name, indexed from `base`.
template <typename T>
class ControlArray {
 public:
  ControlArray(Form& form, std::string name, int base, int last, Control* container = nullptr) : base_(base) {
    for (int i = base; i <= last; ++i) items_.push_back(std::make_unique<T>(form, name, i, container));
  }
  ControlArray(Form& form, std::string name, int base, int last, const std::function<Control*(int)>& containerOf)
      : base_(base) {
    for (int i = base; i <= last; ++i) items_.push_back(std::make_unique<T>(form, name, i, containerOf(i)));
  }

  int base() const { return base_; }
  int last() const { return base_ + static_cast<int>(items_.size()) - 1; }
  bool has(int index) const { return index >= base_ && index <= last(); }
  // An index outside the array is a programming error in the game.
  T& operator()(int index) const { return *items_.at(static_cast<size_t>(index - base_)); }

  // Shows, hides, enables or disables every control of the array.
  void setVisible(bool visible) const {
    for (const auto& item : items_) item->setVisible(visible);
  }
  void setEnabled(bool enabled) const {
    for (const auto& item : items_) item->setEnabled(enabled);
  }

  // One click handler for the array, told the index like the game expects.
  void onClick(const std::function<void(int)>& handler) {
    for (auto& item : items_) {
      const int i = item->index();
      item->onClick = [handler, i] { handler(i); };
    }
  }
  void onMouseMove(const std::function<void(int)>& handler) {
    for (auto& item : items_) {
      const int i = item->index();
      item->onMouseMove = [handler, i] { handler(i); };
    }
  }

 private:
  int base_;
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace tk
