#pragma once
// Screen sizes through the X server's RandR extension. Everything fails
// harmlessly where there is no X server or no RandR: listing finds nothing
// and changes do nothing.

#include "toolkit/host.h"

namespace tk::qt {

class DisplayModes {
 public:
  // `usable`: whether the program runs on an X11 display at all.
  explicit DisplayModes(bool usable) : usable_(usable) {}
  ~DisplayModes();
  DisplayModes(const DisplayModes&) = delete;
  DisplayModes& operator=(const DisplayModes&) = delete;

  bool list(int index, DisplayMode& mode);
  // 0 x 0 asks for the mode that was in force before the first switch; with
  // no switch made it changes nothing.
  void change(const DisplayMode& mode);

 private:
  bool open();
  bool usable_;
  void* display_ = nullptr;  // Display*, kept out of this header
  bool opened_ = false;
  int original_ = -1;        // size index before the first switch
  unsigned short originalRotation_ = 1;
};

}  // namespace tk::qt
