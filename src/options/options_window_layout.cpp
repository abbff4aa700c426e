// The Options window's design state: places, sizes, fonts, colours and the
// captions every opening starts from.

#include "core/game.h"
#include "options/options_window.h"

namespace {

constexpr tk::Color kBlue = 0x0000FF, kRed = 0xFF0000, kYellow = 0xFFFF00, kDarkBlue = 0x0000C0,
                    kTitleBarText = 0xFFFFFF;

const tk::Font kFrameFont{"Times New Roman", 11.25, true};
const tk::Font kOptionFont{"Times New Roman", 9.75, true};
const tk::Font kStandardFont{"MS Sans Serif", 8.25, false};
const tk::Font kStatisticsFont{"Comic Sans MS", 8.25, false};
const tk::Font kBigButtonFont{"Comic Sans MS", 9.75, true};

// A caption whose words would not fit its control at its group's size, even
// in the faces themselves, takes the largest size at which they do: the
// prompt's first words would run under the name box, "Loose" and "Dream
// Machine !!" past their buttons, and the note's lines would wrap past the
// bottom of its box. A name too long for its slot button is set smaller
// where it is painted, as it is typed, not here.
const tk::Font kPromptFont{"Times New Roman", 9, true};
const tk::Font kLooseFont{"Times New Roman", 9, true};
const tk::Font kDreamFont{"Times New Roman", 8.25, true};
const tk::Font kSlotFont{"MS Sans Serif", 9.75, false};
const tk::Font kNoteFont{"MS Sans Serif", 7.5, false};

void place(tk::Control& control, int left, int top, int width, int height, const tk::Font& font,
           const std::string& caption = "") {
  control.move(left, top, width, height);
  control.setFont(font);
  control.setCaption(caption);
}

void frame(tk::Frame& frame, int left, int top, int width, int height, const char* caption, tk::Color color) {
  place(frame, left, top, width, height, kFrameFont, caption);
  frame.setForeColor(color);
}

void statisticsLabel(tk::Label& label, int top, int width) {
  place(label, 2000, top, width, 300, kStatisticsFont);
  label.setBorder(true);
  label.setTransparent(false);
  label.setForeColor(kDarkBlue);
  label.setBackColor(tk::colors::white);
}

}  // namespace

void Frmzorrinoptions::layOut() {
  setCaption("Zorrin Options");
  setIcon(game_.zorrin.icon());
  setFixedBorder(false);
  setBackColor(tk::colors::grey);
  setClientSize(8580, 4695);
  move(930, 1305);

  frame(Framemain, 0, 120, 8600, 4530, "Zorrin Options", tk::colors::black);
  // The name box lies over the gap in the prompt, which reads around it.
  place(lblplayername, 240, 360, 4200, 255, kPromptFont,
        "Input Player Name" + std::string(34, ' ') + "Then Enter");
  lblplayername.setForeColor(kBlue);
  place(player1, 1750, 240, 1455, 375, kStandardFont);
  place(lblcurrentplayer, 100, 720, 3375, 300, kStandardFont);
  lblcurrentplayer.setBorder(true);
  lblcurrentplayer.setTransparent(false);
  lblcurrentplayer.setForeColor(kRed);
  lblcurrentplayer.setBackColor(kTitleBarText);
  const int slotTops[7] = {0, 1200, 1560, 1920, 2280, 2640, 3000};
  for (int n = 1; n <= 6; ++n) place(machine(n), 100, slotTops[n], 1500, 300, kSlotFont, " ");
  statisticsLabel(lblgames, 1200, 2505);
  statisticsLabel(lblwager, 1560, 2500);
  statisticsLabel(lbltotalwon, 1920, 2500);
  statisticsLabel(lblwinlose, 2280, 2500);
  statisticsLabel(lblreturned, 2640, 2500);
  statisticsLabel(lblinvested, 3000, 2500);
  place(Btndeletedetails, 180, 3420, 4335, 375, kBigButtonFont);
  place(btnokplayer, 180, 3930, 4335, 375, kBigButtonFont, "O.K. Close and save changes");

  frame(Framecounter, 4710, 330, 1600, 930, "Win Counter", kBlue);
  place(wincounter(1), 105, 285, 1200, 250, kOptionFont);
  place(wincounter(2), 105, 600, 1200, 250, kOptionFont);
  frame(soundonof, 4710, 1380, 1600, 1020, "toggle sound", tk::colors::black);
  place(sounds(1), 105, 375, 1200, 300, kOptionFont, " ON");
  place(sounds(2), 120, 630, 1300, 300, kOptionFont, " OFF");
  frame(Framespeed, 4710, 2350, 3690, 1335, "Reel Speed", kBlue);
  for (int i = 0; i <= 4; ++i)
    place(setspeed(i), 120 + 600 * i, 360, 375, 300, tk::Font{"MS Sans Serif", 8.25, false}, std::to_string(i + 1));
  place(fastslow, 120, 720, 2895, 255, kOptionFont, "<<<Faster" + std::string(23, ' ') + "Slower>>>");
  fastslow.setForeColor(kDarkBlue);
  place(speedlab, 135, 960, 2535, 270, kOptionFont);
  speedlab.setForeColor(kBlue);
  frame(payout, 4740, 3700, 3660, 735, "Payout %", tk::colors::black);
  place(Amtpayout(0), 120, 360, 1000, 300, kOptionFont, "Realistic");
  place(Amtpayout(1), 1200, 360, 735, 300, kLooseFont, "Loose");
  place(Amtpayout(2), 1920, 360, 1635, 300, kDreamFont, "Dream Machine !!");

  frame(Frame1, 6400, 455, 1980, 2070, "Screen Size", kBlue);
  place(cmdorigonal, 50, 300, 1900, 300, kOptionFont, "Origonal Screen Size");
  place(cmdlargescreen, 50, 800, 1900, 300, kOptionFont, "Large Size 800X600");
  place(Text1, 100, 1200, 1750, 705, kNoteFont,
        "Note :- Some machines \r\nmay not support this \r\noption.\r\n");
  Text1.setMultiLine(true);
  Text1.setForeColor(kRed);
  Text1.setBackColor(kYellow);
}
