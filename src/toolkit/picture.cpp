#include "toolkit/picture.h"

namespace tk {

ImageList::ImageList(const std::string& folder, int count) : items_(1) {
  for (int index = 1; index <= count; ++index) items_.push_back(picture(folder + "/" + std::to_string(index)));
  for (Picture& item : items_) item.listed_ = true;
}

const Picture& ImageList::item(int index) const& {
  if (index < 1 || index > count()) return items_[0];
  return items_[static_cast<size_t>(index)];
}

Picture ImageList::overlay(int base, int top) const {
  Picture result = item(base);
  if (result.empty()) return result;
  result.overlay = item(top).name;
  return result;
}

}  // namespace tk
