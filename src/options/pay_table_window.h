#pragma once
// The pay-table window: the picture of the pays and an OK button.

#include "options/side_form.h"
#include "toolkit/control.h"

class Zorrinpays : public SideForm {
 public:
  explicit Zorrinpays(Game& game);

  tk::CommandButton btnunloadpays{*this, "btnunloadpays"};

  void btnunloadpays_Click();
  void zorrinpays_QueryUnload();
  // Places `window` over the main window.
  void CenterForm(tk::Form& window);

 private:
  void layOut();
};
