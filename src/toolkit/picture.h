#pragma once
// Pictures are referred to by resource name; the Qt host loads and draws
// them, the headless host only compares names.

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

struct Picture {
  std::string name;     // e.g. "images/reel1"; empty means no picture
  std::string overlay;  // drawn over `name` with white as the mask colour

  Picture() = default;
  Picture(std::string nameIn, std::string overlayIn = {}) : name(std::move(nameIn)), overlay(std::move(overlayIn)) {}
  // A copy is never a list's own entry.
  Picture(const Picture& other) : name(other.name), overlay(other.overlay) {}
  Picture(Picture&& other) noexcept : name(std::move(other.name)), overlay(std::move(other.overlay)) {}
  Picture& operator=(const Picture& other) {
    name = other.name;
    overlay = other.overlay;
    entry_ = 0;
    return *this;
  }
  Picture& operator=(Picture&& other) noexcept {
    name = std::move(other.name);
    overlay = std::move(other.overlay);
    entry_ = 0;
    return *this;
  }

  bool empty() const { return name.empty(); }
  bool operator==(const Picture& other) const { return name == other.name && overlay == other.overlay; }
  // An entry of a picture list: its number is its own among every entry of
  // every list the program ever makes, and stands for its names for as long
  // as it lives, so two entries with one number show the same picture.
  bool listed() const { return entry_ != 0; }
  uint64_t entry() const { return entry_; }

 private:
  friend class ImageList;
  uint64_t entry_ = 0;  // 0: not a list's own entry
};

inline Picture picture(std::string name) { return Picture{std::move(name), {}}; }

// A numbered picture list read by index from 1, like "images/linepics/3".
// Each picture's name is made once, with the list: reading an item costs no
// text building. A control remembers the number of the entry it was last
// given, never its place, so a list may go or be replaced at any time.
class ImageList {
 public:
  ImageList(const std::string& folder, int count);

  int count() const { return static_cast<int>(items_.size()) - 1; }
  // Picture `index`; an index outside 1..count gives no picture.
  const Picture& item(int index) const&;
  // A list about to go gives a copy: its entries go with it.
  Picture item(int index) const&& { return item(index); }
  // Picture `base` with picture `top` drawn over it, white in `top` left out.
  Picture overlay(int base, int top) const;

 private:
  std::vector<Picture> items_;  // entry 0 is no picture
};

}  // namespace tk
