/*
 * Lays out the About window's controls, then wires its handlers; loading puts the application
 * title into the caption that layout set to "About". OK, and Enter or Esc through it, close the
 * window; every close re-enables the main window, and the second button opens the web address
 * through the host.
 */
#include "options/about_window.h"

#include "core/game.h"
#include "options/url.h"

namespace {

// Title bar and border of a fixed dialog window, twips.
constexpr int kFrameHeight = 360;
// Character codes of Enter and Escape as the key-press handler receives them.
constexpr int kEnter = 13, kEscape = 27;

}  // namespace

Aboutzorrin::Aboutzorrin(Game& game) : SideForm(game, "aboutzorrin") {
  layOut();
  onLoad = handler([this] { aboutzorrin_Load(); });
  onQueryUnload = handler([this] { aboutzorrin_QueryUnload(); });
  onKeyPress = handler([this](int& key) { aboutzorrin_KeyPress(key); });
  cmdOK.onClick = handler([this] { cmdOK_Click(); });
  cmdtervan.onClick = handler([this] { cmdtervan_Click(); });
}

void Aboutzorrin::aboutzorrin_Load() { setCaption(std::string("About ") + kAppTitle); }

// Whatever closes the window (OK, Enter, Esc or the title bar), the main
// window is given back. The window is unloading already, so it is not asked
// to close again.
void Aboutzorrin::aboutzorrin_QueryUnload() { game_.zorrin.setEnabled(true); }

void Aboutzorrin::cmdOK_Click() {
  close();
  game_.zorrin.setEnabled(true);
}

void Aboutzorrin::cmdtervan_Click() { url::OpenWebLink(game_.host, kWebAddress); }

// Key preview, switched on in layOut, brings these keys here whichever control has the focus; the
// key is zeroed before OK is pressed, so no control is handed it as well.
void Aboutzorrin::aboutzorrin_KeyPress(int& key) {
  if (key != kEnter && key != kEscape) return;
  key = 0;
  cmdOK.press();
}

void Aboutzorrin::centreform(tk::Form& window) { centreOverMainWindow(window); }

// The width is kept; for example an outer height of 4170 twips gives a client height of 4170 - 360
// = 3810.
void Aboutzorrin::setOuterHeight(int twips) { setClientSize(clientWidth(), twips - kFrameHeight); }

void Aboutzorrin::layOut() {
  setCaption("About");
  setFixedBorder(true);
  setShowInTaskbar(false);
  setIcon(game_.zorrin.icon());
  setBackColor(tk::colors::grey);
  // Client area in twips; setOuterHeight later changes only its height.
  setClientSize(5730, 3810);
  move(2340, 1935);
  setKeyPreview(true);

  const tk::Font standard{"MS Sans Serif", 8.25, false};
  const tk::Font heading{"Times New Roman", 12, true};
  picIcon.move(120, 240, 480, 480);
  picIcon.setPicture(tk::picture("images/icon_32"));
  picIcon.setBackColor(tk::colors::grey);
  lblTitle.move(840, 120, 2982, 825);
  lblTitle.setFont(standard);
  lblTitle.setCaption("Slots_Zorrin\r\nv3.0");
  cmdOK.move(4080, 360, 1260, 345);
  cmdOK.setFont(standard);
  cmdOK.setCaption("OK");
  Label2.move(180, 960, 2175, 375);
  Label2.setFont(heading);
  Label2.setForeColor(tk::colors::blue);
  Label2.setCaption("See More Slots At :-");
  cmdtervan.move(2400, 960, 2715, 333);
  cmdtervan.setFont(heading);
  cmdtervan.setCaption("quillmere.example");
  Line1(0).setEnds(105, 2460, 5654, 2460);
  Line1(0).setBorderColor(tk::colors::white);
  Line1(0).setBorderWidth(2);
  Line1(1).setEnds(90, 2445, 5654, 2445);
  Line1(1).setBorderColor(0x808080);
  Line1(1).setBorderWidth(1);
}
