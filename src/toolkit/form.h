#pragma once
// A window: caption, border, menu bar, background, key preview, focus, load
// and query-unload handlers, and the controls and timers it holds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/host.h"

namespace tk {

class Timer;

class MenuItem {
 public:
  MenuItem(Form& form, std::string name, std::string caption);
  Form& form() const { return form_; }
  const std::string& name() const { return name_; }
  // Caption with "&" before the access key.
  const std::string& caption() const { return caption_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  std::function<void()> onClick;

 private:
  Form& form_;
  std::string name_, caption_;
  bool enabled_ = true, visible_ = true;
};

class Form {
 public:
  Form(Host& host, std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  // A form destroyed while loaded lets its host forget it first.
  virtual ~Form();

  Host& host() const { return host_; }
  const std::string& name() const { return name_; }

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  const Picture& icon() const { return icon_; }
  void setIcon(const Picture& icon);
  bool fixedBorder() const { return fixedBorder_; }
  void setFixedBorder(bool fixed) { fixedBorder_ = fixed; }
  // Whether the desktop's taskbar lists the window; set before loading.
  bool showInTaskbar() const { return showInTaskbar_; }
  void setShowInTaskbar(bool show) { showInTaskbar_ = show; }
  // The window this one belongs to, which it always stands in front of;
  // set before loading.
  Form* owner() const { return owner_; }
  void setOwner(Form* owner) { owner_ = owner; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }
  Color backColor() const { return backColor_; }
  void setBackColor(Color color);
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& picture);
  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }

  // Place of the window on the screen and the size of its client area, twips.
  int left() const { return left_; }
  int top() const { return top_; }
  void move(int left, int top);
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }
  void setClientSize(int width, int height);

  // Loading runs the load handler and then shows the window; unloading asks
  // the query-unload handler first.
  void load();
  void show();
  void hide();
  void close();
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }

  Control* focus() const { return focus_; }
  void setFocus(Control& control);
  void setFocusToForm();

  std::function<void()> onLoad;
  std::function<void()> onQueryUnload;
  std::function<void(int& key)> onKeyPress;

  // Every control and timer, in the order they were made (that is the
  // painting order within a layer).
  const std::vector<Control*>& controls() const { return controls_; }
  const std::vector<Timer*>& timers() const { return timers_; }
  const std::vector<std::unique_ptr<MenuItem>>& menus() const { return menus_; }
  MenuItem& addMenu(std::string name, std::string caption);

  Control* find(const std::string& name, int index = kNoIndex) const;
  Timer* findTimer(const std::string& name) const;
  MenuItem* findMenu(const std::string& name) const;

  // Called by controls, menus and the form itself on every visible change.
  void changed();

 private:
  friend class Control;
  friend class Timer;
  Host& host_;
  std::string name_, caption_;
  Picture icon_, picture_;
  Font font_;
  Form* owner_ = nullptr;
  bool fixedBorder_ = true, showInTaskbar_ = true, enabled_ = true, keyPreview_ = false;
  Color backColor_ = colors::white;
  int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
  bool loaded_ = false, visible_ = false;
  Control* focus_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  std::vector<std::unique_ptr<MenuItem>> menus_;
};

}  // namespace tk
