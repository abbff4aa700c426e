/*
 * Builds the main window: the menus in the constructor, then every control placed, sized and given
 * its face in layOut, with all positions in twips. Accessors map 1-based numbers onto the
 * individually named reels, reel windows and reel targets. betButtonIndex maps a bet per line back
 * to its bet button. showCredit and showWin each write the same amount to two meters, once as
 * plain money and once as dollars using the host's decimal separator.
 */
#include "core/zorrin.h"

#include "toolkit/money.h"

namespace {

// A reel window is three cells tall (5625), and a reel picture is 29 cells tall inside it.
constexpr int kCell = 1875;  // one reel cell, twips
// Indexed by reel 1..5; entry 0 is unused. The lefts step by about 2040.
constexpr int kReelLefts[6] = {0, 970, 3020, 5050, 7100, 9140};
// Indexed by button 1..6 and spaced 1350 apart. The payline buttons use entries 1..5 on the row
// above.
constexpr int kButtonLefts[7] = {0, 630, 1980, 3330, 4680, 6030, 7380};

// Row (0 top, 1 middle, 2 bottom) of each cell number on its reel.
constexpr int kCellRow[16] = {0, 0, 1, 2, 2, 1, 0, 0, 1, 2, 2, 1, 0, 0, 1, 2};

// Marker tops, left column lines and right column lines, top to bottom.
constexpr int kMarkerLeftColumn[13] = {4, 6, 2, 12, 8, 10, 1, 11, 9, 13, 3, 7, 5};
// Thirteen rows on each side give all 26 markers; both columns start at top 720 and step 480, so
// row 6 sits at 3600.
constexpr int kMarkerRightColumn[13] = {25, 14, 18, 15, 22, 21, 26, 20, 23, 17, 16, 19, 24};

// The gamble panel's ground and its "past history" caption.
constexpr tk::Color kPanelBlue = 0x0000C0;

// Comic Sans MS at the given size, with the same third setting for every use.
const tk::Font kComic(double size) { return tk::Font{"Comic Sans MS", size, true}; }

// Every label placed this way is transparent. With autoSize set, a width and height of 0 are
// passed and the caption decides the size.
void placeLabel(tk::Label& label, int left, int top, int width, int height, const tk::Font& font, tk::Color color,
                const char* caption, bool autoSize, tk::Alignment alignment = tk::Alignment::Left) {
  label.move(left, top, width, height);
  label.setFont(font);
  label.setForeColor(color);
  label.setCaption(caption);
  label.setAutoSize(autoSize);
  label.setAlignment(alignment);
  label.setTransparent(true);
}

// Faces come from "images/button_" plus the id, for example "images/button_bet5".
void face(tk::CommandButton& button, const std::string& id) { button.setPicture(tk::picture("images/button_" + id)); }

}  // namespace

Zorrin::Zorrin(tk::Host& host)
    : tk::Form(host, "zorrin"),
      mnuabout(addMenu("mnuabout", "&about")),
      mnuptble(addMenu("mnuptble", "&Paytable")),
      Mnupaylines(addMenu("Mnupaylines", "PayLines")),
      mnuplayer(addMenu("mnuplayer", "Options")),
      mnuexit(addMenu("mnuexit", "&exit")) {
  // Runs once the menus above exist.
  layOut();
}

// Three cells per reel: cells 1..3 lie in window 1 and 13..15 in window 5. For example, cell 7
// gives (7 - 1) / 3 + 1 = 3.
tk::Control* Zorrin::reelWindowOfCell(int cell) { return &reelWindow((cell - 1) / 3 + 1); }

// n must be 1..5: it indexes a five-entry table at n - 1.
tk::Image& Zorrin::reel(int n) {
  tk::Image* reels[5] = {&reel1, &reel2, &reel3, &reel4, &reel5};
  return *reels[n - 1];
}

tk::PictureBox& Zorrin::reelWindow(int n) {
  tk::PictureBox* windows[5] = {&Picture1, &Picture2, &Picture3, &Picture4, &Picture5};
  return *windows[n - 1];
}

int32_t& Zorrin::reeltarget(int n) {
  int32_t* targets[5] = {&reeltarget1, &reeltarget2, &reeltarget3, &reeltarget4, &reeltarget5};
  return *targets[n - 1];
}

// The inverse of the bet-per-line table behind the six bet buttons. Any other bet gives 0.
int Zorrin::betButtonIndex(int16_t betPerLine) {
  switch (betPerLine) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 4;
    case 10: return 5;
    case 20: return 6;
    default: return 0;
  }
}

// A bet without a button falls back to button 1.
tk::CommandButton& Zorrin::currentBetButton() {
  const int index = betButtonIndex(betperline);
  return play(index == 0 ? 1 : index);
}

void Zorrin::setSideMenusEnabled(bool enabled) {
  Mnupaylines.setEnabled(enabled);
  mnuplayer.setEnabled(enabled);
  mnuabout.setEnabled(enabled);
  mnuptble.setEnabled(enabled);
}

void Zorrin::showCredit(int32_t bank) {
  PANELBANK.setCaption(tk::plainMoney(bank));
  Lblcredit.setCaption(tk::dollarMoney(bank, host().decimalSeparator()));
}

void Zorrin::showWin(int32_t amount) {
  LABWIN.setCaption(tk::plainMoney(amount));
  lblwin.setCaption(tk::dollarMoney(amount, host().decimalSeparator()));
}

void Zorrin::layOut() {
  setCaption("Slots_Zorrin");
  setClientSize(12000, 8910);
  setFixedBorder(true);
  setBackColor(tk::colors::white);
  setPicture(tk::picture("images/background"));
  setIcon(tk::picture("images/icon"));
  setFont(kComic(8.25));
  setKeyPreview(true);

  for (int n = 1; n <= 5; ++n) {
    reelWindow(n).move(kReelLefts[n], 1025, kCell, 3 * kCell);
    reelWindow(n).setBackColor(tk::colors::black);
    // Each reel picture starts at the top of its window, showing its first three cells.
    reel(n).move(0, 0, kCell, 29 * kCell);
    reel(n).setPicture(tk::picture("images/reel" + std::to_string(n)));
  }
  // Reel 2 alone starts 60 twips higher.
  reel2.setTop(-60);
  for (int cell = 1; cell <= 15; ++cell) {
    // The row comes from kCellRow, so cell 4 goes to the bottom row (top 3750) and cell 6 to the
    // top. Cell 2 alone is shifted 15 twips right.
    flasher(cell).move(cell == 2 ? 15 : 0, kCellRow[cell] * kCell, kCell, kCell);
    flasher(cell).setVisible(false);
  }
  for (int i = 1; i <= 6; ++i) {
    Lineflash(i).setBorderWidth(10);
    Lineflash(i).setVisible(false);
  }
  for (int row = 0; row < 13; ++row) {
    // Left markers at left 130 and right markers at left 11150, each 780 by 405.
    lin(kMarkerLeftColumn[row]).move(130, 720 + 480 * row, 780, 405);
    lin(kMarkerRightColumn[row]).move(11150, 720 + 480 * row, 780, 405);
  }
  lin(20).setEnabled(false);

  const tk::Color yellow = tk::colors::yellow, white = tk::colors::white;
  // The autoSize labels are given no size; their captions set it.
  placeLabel(PANELBANK, 1380, 420, 0, 0, kComic(14.25), yellow, "", true);
  placeLabel(Lblcredit, 2520, 150, 1095, 240, kComic(9.75), white, "", false);
  placeLabel(LABWIN, 4800, 450, 0, 0, kComic(14.25), yellow, " ", true, tk::Alignment::Center);
  placeLabel(lblwin, 5715, 150, 855, 255, kComic(9.75), white, "", false);
  placeLabel(lbllast, 7380, 450, 0, 0, kComic(15.75), yellow, "", true);
  // Lblcurrentwin takes the same place as lbllast, and LABTHISWIN below shares LABLASTBET's place
  // while it starts hidden, so only one of each pair is meant to show at a time.
  placeLabel(Lblcurrentwin, 7380, 450, 0, 0, kComic(15.75), yellow, " ", true, tk::Alignment::Center);
  placeLabel(spinsleft, 2000, 7300, 0, 0, tk::Font{"Times New Roman", 26.25, true}, yellow, "", true);
  LABLASTBET.move(7110, 130, 1575, 420);
  LABLASTBET.setPicture(tk::picture("images/caption_last_bet"));
  LABTHISWIN.move(7110, 130, 1755, 405);
  LABTHISWIN.setPicture(tk::picture("images/caption_this_win"));
  LABTHISWIN.setVisible(false);

  // Entry 0 of both face tables is empty because the buttons are numbered from 1.
  static const char* betFaces[7] = {"", "bet1", "bet2", "bet3", "bet5", "bet10", "bet20"};
  static const char* lineFaces[6] = {"", "play1", "play5", "play10", "play15", "play25"};
  for (int k = 1; k <= 6; ++k) {
    play(k).move(kButtonLefts[k], 7550, 1335, 600);
    face(play(k), betFaces[k]);
  }
  for (int k = 1; k <= 5; ++k) {
    payline(k).move(kButtonLefts[k], 6950, 1335, 600);
    face(payline(k), lineFaces[k]);
  }
  autoplayon.move(7380, 6950, 1335, 600);
  face(autoplayon, "autoplay_on");
  // The two autoplay buttons lie on top of each other; only the on button shows at first.
  autoplayoff.move(7380, 6950, 1335, 600);
  face(autoplayoff, "autoplay_off");
  autoplayoff.setVisible(false);
  COINSIN.move(8730, 6950, 1335, 600);
  face(COINSIN, "coins");
  notes.move(8730, 7550, 1335, 600);
  face(notes, "fast_money");
  doublebutton.move(10080, 6950, 1395, 1200);
  face(doublebutton, "gamble");
  doublebutton.setEnabled(false);
  takewin.move(7500, 7500, 2700, 600);
  face(takewin, "take_win");
  takewin.setVisible(false);

  // The "Not enough credit !" banner lies across the reels, hidden until a spin is refused.
  pannomoney.move(1905, 3390, 7110, 615);
  pannomoney.setBackColor(tk::colors::red);
  pannomoney.setForeColor(white);
  pannomoney.setFont(kComic(20.25));
  pannomoney.setCaption("Not enough credit !");
  pannomoney.setVisible(false);

  freespins1.move(930, 6900, 6480, 1665);
  freespins1.setTransparent(true);
  freespins1.setVisible(false);
  bannerpicture.move(15, 45, 6000, 1500);
  bannerpicture.setPicture(tk::picture("images/freespins_banner"));
  tk::PictureBox* glasses[3] = {&freeglass1, &freeglass2, &freeglass3};
  tk::Image* glassPictures[3] = {&glasspicture1, &glasspicture2, &glasspicture3};
  for (int g = 0; g < 3; ++g) {
    // The three glasses stand 1900 apart, from top 1200 down; the middle one is 10 twips wider.
    glasses[g]->move(-100, 1200 + 1900 * g, g == 1 ? 1435 : 1425, 1545);
    glasses[g]->setTransparent(true);
    glasses[g]->setVisible(false);
    glassPictures[g]->move(0, 15, 1500, 1500);
    glassPictures[g]->setPicture(tk::picture("images/glass"));
  }

  pandouble.move(3570, 990, 3840, 5655);
  pandouble.setBorder(true);
  pandouble.setBackColor(kPanelBlue);
  pandouble.setPicture(tk::picture("images/gamble_panel"));
  pandouble.setVisible(false);
  for (int k = 1; k <= 5; ++k) {
    // The five history cards take their lefts from historyLefts, indexed 1..5.
    historypic(k).move(historyLefts[k], 3960, 495, 495);
    historypic(k).setVisible(false);
    historypic(k).setEnabled(false);
  }
  // Entry 0 is unused. Suits 1..4 form a two-by-two grid of 810-square buttons.
  static const int suitPlaces[5][2] = {{0, 0}, {240, 1080}, {2680, 1080}, {240, 2640}, {2680, 2640}};
  for (int k = 1; k <= 4; ++k) suitbet(k).move(suitPlaces[k][0], suitPlaces[k][1], 810, 810);
  betred.move(60, 3480, 1020, 450);
  face(betred, "red");
  cancelbet.move(1100, 3480, 1560, 450);
  face(cancelbet, "gamble_take_win");
  betblack.move(2680, 3480, 1020, 450);
  face(betblack, "black");
  placeLabel(risklab, 480, 90, 2895, 400, tk::Font{"Comic Sans MS", 18, true}, tk::colors::blue, "", false,
             tk::Alignment::Center);
  piccardholder.move(1080, 1080, 1560, 2355);
  piccardholder.setBorder(true);
  piccardholder.setPicture(imagelistcards.item(5));
  placeLabel(lblblackred, 480, 750, 2900, 255, tk::Font{"Times New Roman", 9, true}, yellow, "", false,
             tk::Alignment::Center);
  placeLabel(lblsuit, 480, 525, 2900, 405, tk::Font{"Times New Roman", 9.75, true}, yellow, "", false,
             tk::Alignment::Center);
  lblsuit.setVisible(false);
  // The lose and win captions lie almost on the same spot, and both start hidden.
  gamblelose.move(720, 5000, 2250, 450);
  gamblelose.setPicture(tk::picture("images/gamble_lose"));
  gamblelose.setVisible(false);
  gamblewin.move(705, 5000, 2250, 450);
  gamblewin.setPicture(tk::picture("images/gamble_win"));
  gamblewin.setVisible(false);
  placeLabel(Lblpasthistory, 600, 4530, 2535, 300, tk::Font{"Times New Roman", 14.25, true}, kPanelBlue,
             "past history", false, tk::Alignment::Center);

  // A wide hidden button along the bottom of the window.
  Btnreturn2game.move(570, 7400, 11000, 405);
  Btnreturn2game.setCaption(
      "Move Mouse Curser Over Line Markers To View PayLines ( CLICK TO RETURN TO GAME )");
  Btnreturn2game.setFont(tk::Font{"Times New Roman", 12, true});
  Btnreturn2game.setForeColor(tk::colors::darkBlue);
  Btnreturn2game.setVisible(false);
}
