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
class ImageList {
 public:
  ImageList(std::string folder, int count) : folder_(std::move(folder)), count_(count) {}

  int count() const { return count_; }
  // Picture `index`; an index outside 1..count gives no picture.
  Picture item(int index) const;
  // Picture `base` with picture `top` drawn over it, white in `top` left out.
  Picture overlay(int base, int top) const;

 private:
  std::string folder_;
  int count_;
};

}  // namespace tk
