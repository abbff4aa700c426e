#pragma once
// The main window: every control the player sees, the eleven timers and every
// piece of game state that outlives one handler. Handlers live in the
// subsystem classes; this class only holds the state and its design values.

#include <array>
#include <cstdint>

#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"
#include "toolkit/sound.h"
#include "toolkit/timer.h"

class Zorrin : public tk::Form {
 public:
  explicit Zorrin(tk::Host& host);

  // Lists by pay line run 0..25 and by reel 0..5; entry 0 is never read.
  using ByLine = std::array<int16_t, 26>;
  using ByReel = std::array<int16_t, 6>;

  // ---- reel area (made first: the other windowed controls lie above it)
  tk::PictureBox Picture1{*this, "Picture1"}, Picture2{*this, "Picture2"}, Picture3{*this, "Picture3"},
      Picture4{*this, "Picture4"}, Picture5{*this, "Picture5"};
  tk::Image reel1{*this, "reel1", tk::kNoIndex, &Picture1}, reel2{*this, "reel2", tk::kNoIndex, &Picture2},
      reel3{*this, "reel3", tk::kNoIndex, &Picture3}, reel4{*this, "reel4", tk::kNoIndex, &Picture4},
      reel5{*this, "reel5", tk::kNoIndex, &Picture5};
  tk::ControlArray<tk::PictureBox> flasher{*this, "flasher", 1, 15,
                                           [this](int cell) -> tk::Control* { return reelWindowOfCell(cell); }};
  tk::ControlArray<tk::Line> Lineflash{*this, "Lineflash", 1, 6};
  tk::ControlArray<tk::Image> lin{*this, "lin", 1, 26};

  // ---- meters and captions
  tk::Label PANELBANK{*this, "PANELBANK"}, Lblcredit{*this, "Lblcredit"}, LABWIN{*this, "LABWIN"},
      lblwin{*this, "lblwin"}, lbllast{*this, "lbllast"}, Lblcurrentwin{*this, "Lblcurrentwin"},
      spinsleft{*this, "spinsleft"};
  tk::PictureBox LABLASTBET{*this, "LABLASTBET"}, LABTHISWIN{*this, "LABTHISWIN"};

  // ---- machine buttons
  tk::ControlArray<tk::CommandButton> play{*this, "play", 1, 6};
  tk::ControlArray<tk::CommandButton> payline{*this, "payline", 1, 5};
  tk::CommandButton autoplayon{*this, "autoplayon"}, autoplayoff{*this, "autoplayoff"}, COINSIN{*this, "COINSIN"},
      notes{*this, "notes"}, doublebutton{*this, "doublebutton"}, takewin{*this, "takewin"};
  tk::Panel pannomoney{*this, "pannomoney"};

  // ---- free-spin feature
  tk::PictureBox freespins1{*this, "freespins1"};
  tk::PictureBox freeglass1{*this, "freeglass1"}, freeglass2{*this, "freeglass2"}, freeglass3{*this, "freeglass3"};
  // The one picture each of these picture-only controls holds, inset from
  // the control's corner.
  tk::Image bannerpicture{*this, "bannerpicture", tk::kNoIndex, &freespins1};
  tk::Image glasspicture1{*this, "glasspicture1", tk::kNoIndex, &freeglass1},
      glasspicture2{*this, "glasspicture2", tk::kNoIndex, &freeglass2},
      glasspicture3{*this, "glasspicture3", tk::kNoIndex, &freeglass3};

  // ---- gamble panel
  tk::PictureBox pandouble{*this, "pandouble"};
  tk::Image piccardholder{*this, "piccardholder", tk::kNoIndex, &pandouble};
  tk::Image gamblelose{*this, "gamblelose", tk::kNoIndex, &pandouble};
  tk::Image gamblewin{*this, "gamblewin", tk::kNoIndex, &pandouble};
  tk::Label risklab{*this, "risklab", tk::kNoIndex, &pandouble};
  tk::Label lblblackred{*this, "lblblackred", tk::kNoIndex, &pandouble};
  tk::Label lblsuit{*this, "lblsuit", tk::kNoIndex, &pandouble};
  tk::Label Lblpasthistory{*this, "Lblpasthistory", tk::kNoIndex, &pandouble};
  // The five places of the past-history row, left to right (index 1..5).
  static constexpr int historyLefts[6] = {0, 360, 960, 1560, 2160, 2760};
  tk::ControlArray<tk::CommandButton> historypic{*this, "historypic", 1, 5, &pandouble};
  tk::ControlArray<tk::CommandButton> suitbet{*this, "suitbet", 1, 4, &pandouble};
  tk::CommandButton betred{*this, "betred", tk::kNoIndex, &pandouble};
  tk::CommandButton cancelbet{*this, "cancelbet", tk::kNoIndex, &pandouble};
  tk::CommandButton betblack{*this, "betblack", tk::kNoIndex, &pandouble};

  // ---- pay-line viewer
  tk::CommandButton Btnreturn2game{*this, "Btnreturn2game"};

  // ---- picture lists
  tk::ImageList linepics{"images/linepics", 50};
  tk::ImageList ImageList1{"images/imagelist1", 18};
  tk::ImageList ImageList2{"images/imagelist2", 28};
  tk::ImageList imagelistcards{"images/cards", 9};

  // ---- menus
  tk::MenuItem& mnuabout;
  tk::MenuItem& mnuptble;
  tk::MenuItem& Mnupaylines;
  tk::MenuItem& mnuplayer;
  tk::MenuItem& mnuexit;

  // ---- timers, all off at design
  tk::Timer tmrtick{*this, "tmrtick", 100};
  tk::Timer tmrhavespin{*this, "tmrhavespin", 10};
  tk::Timer tmrcounter{*this, "tmrcounter", 100};
  tk::Timer tmrautospin{*this, "tmrautospin", 400};
  tk::Timer tmrglasses{*this, "tmrglasses", 100};
  tk::Timer timerwild{*this, "timerwild", 100};
  tk::Timer Tmrwincounter{*this, "Tmrwincounter", 50};
  tk::Timer Timerrespin{*this, "Timerrespin", 200};
  tk::Timer tmrnospinwild{*this, "tmrnospinwild", 100};
  tk::Timer Tmrscatters{*this, "Tmrscatters", 100};
  tk::Timer tmrlineflash{*this, "tmrlineflash", 100};

  // ---- window-level variables (all start at zero)
  int16_t linesplayed = 0;
  int16_t betperline = 0;
  int16_t scatters = 0;
  ByReel scatterpos{};
  ByReel wildpos{};
  ByLine wildline{};
  ByLine symj{}, symk{}, symq{}, symdart{}, symbarrel{}, symcocktail{}, symtaps{}, symelephant{}, symstag{},
      symportrait{};
  int32_t reeltarget1 = 0, reeltarget2 = 0, reeltarget3 = 0, reeltarget4 = 0, reeltarget5 = 0;
  ByLine winline{};
  ByLine wintype{};
  int32_t lastwin = 0;
  int16_t curline = 0;
  int16_t ticks = 0;
  int16_t autospindelay = 0;
  int16_t autoplaystate = 0;
  int16_t keycount = 0;
  int16_t wincountstep = 0;
  int32_t wincountvalue = 0;
  int16_t infreespins = 0;
  int16_t freespinstotal = 0;
  int16_t freespinsplayed = 0;
  int16_t freespinmult = 0;
  int32_t freespinwin = 0;
  int32_t freespintaken = 0;
  int16_t autorespin = 0;
  int32_t atrisk = 0;
  int16_t multframe = 0;
  // Held in variants by the animations: wide enough never to overflow.
  int32_t multframetop = 0, wildframe = 0, scatterframe = 0, nospinwildframe = 0, nospinwildtick = 0;
  int16_t wildtick = 0;
  std::array<int16_t, 4> glassspins{};
  int16_t gamblecount = 0;
  int16_t flashstep = 0;

  // ---- sound buffers (the click sound's buffer lives in the module)
  tk::SoundBuffer sound101, sound102, sound103, sound104, sound106, sound107, sound108, sound109, sound110, sound111,
      sound112, sound113, sound114, sound115, sound116, sound117, sound119, sound120, sound121, sound122, sound123,
      sound125, sound132;

  // ---- small shared helpers
  // The reel picture of reel 1..5, its window and its target Top.
  tk::Image& reel(int n);
  tk::PictureBox& reelWindow(int n);
  int32_t& reeltarget(int n);
  // The bet button that stands for the current `betperline`.
  tk::CommandButton& currentBetButton();
  // The button index 1..6 for a bet per line (0 when it is none of the six).
  static int betButtonIndex(int16_t betPerLine);
  // Enables or disables the four menus that open the side windows and the
  // pay-line viewer; the exit menu is never disabled.
  void setSideMenusEnabled(bool enabled);
  // Shows `bank` on the two credit meters.
  void showCredit(int32_t bank);
  // Shows an amount on the two win meters.
  void showWin(int32_t amount);

 private:
  tk::Control* reelWindowOfCell(int cell);
  void layOut();
};
