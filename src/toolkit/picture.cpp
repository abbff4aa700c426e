#include "toolkit/picture.h"

namespace tk {

Picture ImageList::item(int index) const {
  if (index < 1 || index > count_) return {};
  return Picture{folder_ + "/" + std::to_string(index), {}};
}

Picture ImageList::overlay(int base, int top) const {
  Picture result = item(base);
  if (result.empty()) return result;
  result.overlay = item(top).name;
  return result;
}

}  // namespace tk
