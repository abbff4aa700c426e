#include "toolkit/picture.h"

#include <atomic>

namespace tk {

namespace {
// Entry numbers are never given twice, even to a list built where another was.
std::atomic<uint64_t> lastEntry{0};
}  // namespace

ImageList::ImageList(const std::string& folder, int count) : items_(1) {
  for (int index = 1; index <= count; ++index) items_.push_back(picture(folder + "/" + std::to_string(index)));
  const uint64_t first = lastEntry.fetch_add(items_.size()) + 1;
  for (size_t k = 0; k < items_.size(); ++k) items_[k].entry_ = first + k;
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
