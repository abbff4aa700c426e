/*
 * Keeps one window's state and moves it through load, show and close for its host. Setters store
 * the value and call changed, which reaches the host only while the form is loaded. Loading
 * registers the form, runs onLoad, then shows it; closing runs onQueryUnload, switches off the
 * form's timers and unregisters it. Menu items are owned by the form and report their changes
 * through it.
 */
#include "toolkit/form.h"

#include "toolkit/timer.h"

namespace tk {

MenuItem::MenuItem(Form& form, std::string name, std::string caption)
    : form_(form), name_(std::move(name)), caption_(std::move(caption)) {}

void MenuItem::setEnabled(bool enabled) {
  // An unchanged value returns early, so it raises no repaint request.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  form_.changed();
}

void MenuItem::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  form_.changed();
}

Form::Form(Host& host, std::string name) : host_(host), name_(std::move(name)) {}

Form::~Form() {
  if (loaded_) host_.formUnloaded(*this);
}

void Form::changed() {
  if (loaded_) host_.formChanged(*this);
}

void Form::setCaption(const std::string& caption) {
  caption_ = caption;
  changed();
}

void Form::setIcon(const Picture& icon) {
  icon_ = icon;
  changed();
}

void Form::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

void Form::setBackColor(Color color) {
  backColor_ = color;
  changed();
}

void Form::setPicture(const Picture& picture) {
  picture_ = picture;
  changed();
}

void Form::move(int left, int top) {
  left_ = left;
  top_ = top;
  changed();
}

void Form::setClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  changed();
}

MenuItem& Form::addMenu(std::string name, std::string caption) {
  // Each item sits behind a unique_ptr, so the returned reference stays valid when the vector
  // grows.
  menus_.push_back(std::make_unique<MenuItem>(*this, std::move(name), std::move(caption)));
  return *menus_.back();
}

void Form::load() {
  if (loaded_) return;
  // The form is marked loaded before the host and onLoad hear of it, so changes made in onLoad
  // reach the host, and a show call inside onLoad does not load again.
  loaded_ = true;
  host_.formLoaded(*this);
  if (onLoad) onLoad();
  if (loaded_) show();  // the load handler may have closed the form
}

void Form::show() {
  // Loading shows the form, unless its load handler closed it again.
  if (!loaded_) {
    // load shows the form itself when it stays loaded, so returning here avoids a second show.
    load();
    return;
  }
  visible_ = true;
  changed();
  // Shown already or not, it comes to the front and takes the keyboard.
  host_.formToFront(*this);
}

void Form::hide() {
  visible_ = false;
  changed();
}

void Form::close() {
  if (!loaded_) return;
  if (onQueryUnload) onQueryUnload();
  if (!loaded_) return;  // the handler may have closed it already
  for (Timer* timer : timers_) timer->setEnabled(false);
  loaded_ = false;
  visible_ = false;
  host_.formUnloaded(*this);
}

void Form::setFocus(Control& control) {
  focus_ = &control;
  changed();
}

void Form::setFocusToForm() {
  focus_ = nullptr;
  changed();
}

Control* Form::find(const std::string& name, int index) const {
  for (Control* control : controls_)
    if (control->name() == name && control->index() == index) return control;
  return nullptr;
}

Timer* Form::findTimer(const std::string& name) const {
  for (Timer* timer : timers_)
    if (timer->name() == name) return timer;
  return nullptr;
}

MenuItem* Form::findMenu(const std::string& name) const {
  for (const auto& menu : menus_)
    if (menu->name() == name) return menu.get();
  return nullptr;
}

}  // namespace tk
