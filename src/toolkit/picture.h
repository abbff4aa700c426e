#pragma once
// Pictures are referred to by resource name; the Qt host loads and draws
// them, the headless host only compares names.

#include <string>
#include <vector>

namespace tk {

struct Picture {
  std::string name;     // e.g. "images/reel1"; empty means no picture
  std::string overlay;  // drawn over `name` with white as the mask colour

  bool empty() const { return name.empty(); }
  bool operator==(const Picture&) const = default;
};

inline Picture picture(std::string name) { return Picture{std::move(name), {}}; }

// A numbered picture list read by index from 1, like "images/linepics/3".
// Each picture's name is made once, with the list: reading an item costs no
// text building.
class ImageList {
 public:
  ImageList(const std::string& folder, int count);

  int count() const { return static_cast<int>(items_.size()) - 1; }
  // Picture `index`; an index outside 1..count gives no picture.
  const Picture& item(int index) const;
  // Picture `base` with picture `top` drawn over it, white in `top` left out.
  Picture overlay(int base, int top) const;

 private:
  std::vector<Picture> items_;  // entry 0 is no picture
};

}  // namespace tk
