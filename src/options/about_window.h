#pragma once
// The About window: the program's title and version, and a button that opens
// our web site.

#include "options/side_form.h"
#include "toolkit/control.h"

class Aboutzorrin : public SideForm {
 public:
  explicit Aboutzorrin(Game& game);

  static constexpr const char* kAppTitle = "slots_zorrin";
  static constexpr const char* kWebAddress = "https://quillmere.example/zorrin";

  tk::PictureBox picIcon{*this, "picIcon"};
  tk::Label lblTitle{*this, "lblTitle"};
  tk::CommandButton cmdOK{*this, "cmdOK"};
  tk::Label Label2{*this, "Label2"};
  tk::CommandButton cmdtervan{*this, "cmdtervan"};
  tk::ControlArray<tk::Line> Line1{*this, "Line1", 0, 1};

  void aboutzorrin_Load();
  void aboutzorrin_QueryUnload();
  void cmdOK_Click();
  void cmdtervan_Click();
  // Enter and Esc press the OK button.
  void aboutzorrin_KeyPress(int& key);
  // Places `window` over the main window.
  void centreform(tk::Form& window);
  // Sets the window's height with its title bar and border.
  void setOuterHeight(int twips);

 private:
  void layOut();
};
