// The Qt host's windows: size and title from the model, the two painting
// layers, and the mouse and keyboard turned into the model's input.

#include <ostream>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>

#include "qt/qt_fixture.h"
#include "toolkit/timer.h"

namespace {

using namespace qttest;

// ------------------------------------------------------------------ window

struct WindowCase {
  const char* name;
  bool withMenu;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowSize : public QtHostTest, public ::testing::WithParamInterface<WindowCase> {};

// The client area is expected at 800 by 594 pixels, 15 twips to a pixel: 12000 / 15 = 800 and 8910
// / 15 = 594. The menu bar, when there is one, adds its own height above that area rather than
// taking it out of it.
TEST_P(WindowSize, ClientAreaUnderTheMenuBarHasTheSizeGivenInTwips) {
  form.setCaption("Slots_Zorrin");
  if (GetParam().withMenu) form.addMenu("mnuoptions", "&Options");
  form.setClientSize(12000, 8910);
  form.load();
  // Lets the events queued by loading be handled before the window's size, title and layout are
  // read.
  QCoreApplication::processEvents();

  QWidget* window = host.window(form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Slots_Zorrin"));
  EXPECT_EQ(client()->size(), QSize(800, 594));
  auto* bar = window->findChild<QMenuBar*>();
  // With no bar the height counts as 0, so the offset and window-size checks below hold for both
  // cases.
  const int barHeight = bar ? bar->height() : 0;
  EXPECT_EQ(bar != nullptr, GetParam().withMenu);
  if (GetParam().withMenu) {
    EXPECT_GT(barHeight, 0);
  }
  // The client area's top-left corner sits right under the bar, or at the window's own corner
  // without one.
  EXPECT_EQ(client()->mapTo(window, QPoint(0, 0)), QPoint(0, barHeight));
  EXPECT_EQ(window->size(), QSize(800, 594 + barHeight));
}

// The name generator turns each case's name into the test's name, for example
// QtHost/WindowSize.ClientAreaUnderTheMenuBarHasTheSizeGivenInTwips/WithMenu.
INSTANTIATE_TEST_SUITE_P(QtHost, WindowSize,
                         ::testing::Values(WindowCase{"WithMenu", true}, WindowCase{"WithoutMenu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Caption and size are changed after open(), so the already-made window has to follow the model
// rather than only take its values at load.
TEST_F(QtHostTest, TitleAndSizeFollowTheModelAfterLoading) {
  open();
  form.setCaption("Current Player       Ann");
  form.setClientSize(tw(300), tw(120));
  QCoreApplication::processEvents();
  EXPECT_EQ(host.window(form)->windowTitle(), QStringLiteral("Current Player       Ann"));
  EXPECT_EQ(client()->size(), QSize(300, 120));
}

TEST_F(QtHostTest, HidingAndUnloadingTheFormTakeItsWindowAway) {
  open();
  // The pointer is kept so visibility can be checked on the same widget across hide and show;
  // after close the host returns no window for the form.
  QWidget* window = host.window(form);
  form.hide();
  EXPECT_FALSE(window->isVisible());
  form.show();
  EXPECT_TRUE(window->isVisible());
  form.close();
  EXPECT_EQ(host.window(form), nullptr);
}

// ------------------------------------------------------------------- mouse

// A button on the form and one inside a picture box, which clips it: the
// inner button's right half lies outside the box.
struct ClickScene : QtHostTest {
  // In pixels the button spans x 10 to 50 and y 10 to 30. The box spans 100 to 150 and 50 to 100.
  // The inner button, placed relative to the box, spans 130 to 170 and 60 to 80, so its part from
  // x 150 on is clipped.
  ClickScene() {
    button.move(tw(10), tw(10), tw(40), tw(20));
    box.move(tw(100), tw(50), tw(50), tw(50));
    inner.move(tw(30), tw(10), tw(40), tw(20));
    button.onClick = [this] { ++buttonClicks; };
    inner.onClick = [this] { ++innerClicks; };
  }
  tk::CommandButton button{form, "play", 1};
  tk::PictureBox box{form, "Picture1"};
  // Passing &box makes the box this button's container, so its position is relative to the box and
  // the box clips it.
  tk::CommandButton inner{form, "suitbet", 1, &box};
  int buttonClicks = 0, innerClicks = 0;
};

// The counts are the clicks each handler should have seen after the press at pressAt and the
// release at releaseAt.
struct ClickCase {
  const char* name;
  // Runs before open(), so the change is in place when the window is made; a null arrange leaves
  // the scene as built.
  std::function<void(ClickScene&)> arrange;
  QPoint pressAt, releaseAt;
  int buttonClicks, innerClicks;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class Clicks : public ClickScene, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, ReachTheTopmostShownControlWhenPressAndReleaseAreOnIt) {
  const ClickCase& c = GetParam();
  if (c.arrange) c.arrange(*this);
  open();
  press(client(), c.pressAt);
  release(client(), c.releaseAt);
  EXPECT_EQ(buttonClicks, c.buttonClicks);
  EXPECT_EQ(innerClicks, c.innerClicks);
}

// kOnButton lies on the form's button. kOnInner lies on the inner button inside the box.
// kInnerOutsideBox lies on the inner button's clipped right part, x 160 being past the box's edge
// at 150. kOnNothing lies outside every control.
const QPoint kOnButton(30, 20), kOnInner(140, 70), kInnerOutsideBox(160, 70), kOnNothing(5, 140);

// In BoxOverTheButton the box spans 0 to 100 both ways, so the inner button moves to x 30 to 70, y
// 10 to 30. That puts kOnButton (30, 20) on its left edge, and the inner button, not the form's,
// takes the click.
INSTANTIATE_TEST_SUITE_P(
    QtHost, Clicks,
    ::testing::Values(
        ClickCase{"EnabledButton", nullptr, kOnButton, kOnButton, 1, 0},
        ClickCase{"DisabledButton", [](ClickScene& s) { s.button.setEnabled(false); }, kOnButton, kOnButton, 0, 0},
        ClickCase{"HiddenButton", [](ClickScene& s) { s.button.setVisible(false); }, kOnButton, kOnButton, 0, 0},
        ClickCase{"DisabledWindow", [](ClickScene& s) { s.form.setEnabled(false); }, kOnButton, kOnButton, 0, 0},
        ClickCase{"ReleasedElsewhere", nullptr, kOnButton, kOnNothing, 0, 0},
        ClickCase{"PressedElsewhere", nullptr, kOnNothing, kOnButton, 0, 0},
        ClickCase{"ButtonInsideBox", nullptr, kOnInner, kOnInner, 0, 1},
        ClickCase{"PartClippedByTheBox", nullptr, kInnerOutsideBox, kInnerOutsideBox, 0, 0},
        ClickCase{"InsideDisabledBox", [](ClickScene& s) { s.box.setEnabled(false); }, kOnInner, kOnInner, 0, 0},
        ClickCase{"InsideHiddenBox", [](ClickScene& s) { s.box.setVisible(false); }, kOnInner, kOnInner, 0, 0},
        // The box now lies over the form's button; its own button is on top.
        ClickCase{"BoxOverTheButton",
                  [](ClickScene& s) { s.box.move(0, 0, tw(100), tw(100)); }, kOnButton, kOnButton, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClickScene, HeldButtonLooksPressedOnlyWhileTheMouseIsOnIt) {
  // A solid grey face gives the pressed look a visible difference in the shot.
  button.setBackColor(0xC0C0C0);
  open();
  const QImage up = shot();
  press(client(), kOnButton);
  const QImage down = shot();
  // A move with no button changing but the left one still held, that is a drag off the button.
  sendMouse(client(), QEvent::MouseMove, kOnNothing, Qt::NoButton, Qt::LeftButton);
  const QImage away = shot();
  release(client(), kOnNothing);
  EXPECT_NE(up, down);
  // Moving away while still held brings the raised look back, and releasing off the button leaves
  // it raised.
  EXPECT_EQ(up, away);
  EXPECT_EQ(up, shot());
}

TEST_F(QtHostTest, ACaptionTooLongForItsButtonIsSetSmallerNotCutOff) {
  // Too wide for one line at its size, it would wrap onto two lines that
  // the button's height cuts at the top and bottom.
  tk::CommandButton button(form, "Btndeletedetails");
  // A button of 289 by 25 pixels, so its bevel and margins leave only a thin band of text height.
  button.move(0, 0, tw(289), tw(25));
  button.setFont(tk::Font{"Comic Sans MS", 9.75, true});
  button.setBackColor(0xC0C0C0);
  button.setCaption("Delete Currentplayer  (WWWWWWWWWWWW) Details");
  open(300, 40);
  const QImage image = shot();
  // The rows just inside the bevel hold no letter.
  for (int y = 2; y <= 4; ++y)
    for (int x = 3; x < 286; ++x) EXPECT_EQ(image.pixel(x, y) & 0xFFFFFFu, 0xC0C0C0u) << x << ", " << y;
}

TEST_F(QtHostTest, MouseMovesOverAnEnabledImageReachItEveryTime) {
  tk::Image marker(form, "lin", 1);
  // The image spans 10 to 30 pixels each way. The picture box made after it spans x 20 to 40 over
  // the same rows, so it covers the image's right half.
  marker.move(tw(10), tw(10), tw(20), tw(20));
  tk::PictureBox cover(form, "Picture1");
  cover.move(tw(20), tw(10), tw(20), tw(20));
  int moves = 0;
  marker.onMouseMove = [&] { ++moves; };
  open();

  moveTo(client(), QPoint(12, 15));
  // Two moves at different points on the uncovered part each reach the handler, so each move
  // counts, not just entering the image.
  moveTo(client(), QPoint(14, 15));
  EXPECT_EQ(moves, 2);
  moveTo(client(), QPoint(25, 15));  // where the picture box lies over it
  moveTo(client(), QPoint(50, 50));
  EXPECT_EQ(moves, 2);
  // Once disabled, the image gets no mouse moves even where it is uncovered.
  marker.setEnabled(false);
  moveTo(client(), QPoint(12, 15));
  EXPECT_EQ(moves, 2);
}

TEST_F(QtHostTest, ClickingATextBoxGivesItTheKeys) {
  tk::TextBox name(form, "Text1");
  name.move(tw(10), tw(10), tw(100), tw(20));
  open();
  clickAt(client(), QPoint(20, 20));
  ASSERT_EQ(form.focus(), &name);
  typeKey(client(), Qt::Key_A, QStringLiteral("A"));
  // The text given with the key is what gets typed, so Key_E with "é" adds é, and the backspace
  // then takes off the x.
  typeKey(client(), Qt::Key_E, QStringLiteral("é"));
  typeKey(client(), Qt::Key_X, QStringLiteral("x"));
  typeKey(client(), Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(name.text(), "Aé");
}

// A one-line entry wider than its box shows its end, where typing goes on;
// a short one starts at the left.
struct EntryCase {
  // inkAtLeft and inkAtRight say whether text pixels are expected in the box's left and right
  // strips.
  const char* name;
  const char* text;
  bool inkAtLeft, inkAtRight;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryInView : public QtHostTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryInView, ShowsTheEndOfTheText) {
  tk::TextBox name(form, "Text1");
  name.move(tw(10), tw(10), tw(100), tw(20));
  name.setBackColor(tk::colors::white);
  name.setForeColor(tk::colors::black);
  name.setText(GetParam().text);
  open();
  // Inside the bevel and the box's margins: text pixels only.
  const QImage image = shot();
  // A column counts as inked when any pixel in rows 14 to 25 is darker than mid-grey. This works
  // with black text on white. The rows lie inside the box's bevel, which spans y 10 to 30.
  auto columnInked = [&](int x) {
    for (int y = 14; y < 26; ++y)
      if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  };
  bool left = false, right = false;
  // The box spans x 10 to 110, so 14 to 23 is its left strip and 96 to 105 its right strip. "Al"
  // reaches only the left strip; the alphabet and the W's fill both.
  for (int x = 14; x < 24; ++x) left = left || columnInked(x);
  for (int x = 96; x < 106; ++x) right = right || columnInked(x);
  EXPECT_EQ(left, GetParam().inkAtLeft);
  EXPECT_EQ(right, GetParam().inkAtRight);
}

INSTANTIATE_TEST_SUITE_P(QtHost, EntryInView,
                         ::testing::Values(EntryCase{"Short", "Al", true, false},
                                           EntryCase{"LongerThanTheBox", "abcdefghijklmnopqrstuvwxyz", true, true},
                                           EntryCase{"TwiceTheBox", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// -------------------------------------------------------------- keyboard

struct KeyCase {
  const char* name;
  int key;
  const char* text;
  // A case of -1 expects the key press handler never to be called.
  int expected;  // -1: no key press at all
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public QtHostTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, ReachTheFormAsTheirCharacterCode) {
  std::vector<int> seen;
  // Key preview lets the form's handler see keys before the control that has the focus.
  form.setKeyPreview(true);
  form.onKeyPress = [&](int& key) { seen.push_back(key); };
  open();
  // Enter, Space and Backspace arrive as their control codes 13, 32 and 8, and é arrives as 0xE9.
  // Arrows, Shift and Tab reach the form as no key press at all.
  typeKey(client(), GetParam().key, QString::fromUtf8(GetParam().text));
  if (GetParam().expected < 0)
    EXPECT_TRUE(seen.empty());
  else
    EXPECT_EQ(seen, std::vector<int>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(QtHost, Keys,
                         ::testing::Values(KeyCase{"Space", Qt::Key_Space, " ", 32},
                                           KeyCase{"Enter", Qt::Key_Return, "\r", 13},
                                           KeyCase{"Backspace", Qt::Key_Backspace, "\b", 8},
                                           KeyCase{"Digit", Qt::Key_5, "5", '5'},
                                           KeyCase{"Accented", Qt::Key_unknown, "é", 0xE9},
                                           KeyCase{"Arrow", Qt::Key_Left, "", -1},
                                           KeyCase{"Shift", Qt::Key_Shift, "", -1},
                                           KeyCase{"Tab", Qt::Key_Tab, "\t", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtHostTest, SpaceOnAFocusedButtonDoesNotClickIt) {
  tk::CommandButton bet(form, "play", 1);
  bet.move(tw(10), tw(10), tw(40), tw(20));
  int clicks = 0, keys = 0;
  bet.onClick = [&] { ++clicks; };
  form.setKeyPreview(true);
  // Setting key to 0 cancels the key. The test expects the space to reach the form once and the
  // button never to be clicked.
  form.onKeyPress = [&](int& key) {
    ++keys;
    key = 0;
  };
  open();
  form.setFocus(bet);
  typeKey(client(), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(clicks, 0);
}

// ------------------------------------------------------- menus and close

TEST_F(QtHostTest, MenuBarFollowsTheMenusAndRunsTheirClicks) {
  int picks = 0;
  // The menus' order of adding is the order of the bar's actions checked below.
  tk::MenuItem& options = form.addMenu("mnuoptions", "&Options");
  form.addMenu("mnuexit", "&exit");
  options.onClick = [&] { ++picks; };
  open();
  auto* bar = host.window(form)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  const QList<QAction*> actions = bar->actions();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("&Options"));
  EXPECT_EQ(actions[1]->text(), QStringLiteral("&exit"));

  // Triggering the action runs the model item's onClick.
  actions[0]->trigger();
  EXPECT_EQ(picks, 1);
  // Disabling the model's item disables its action, and triggering a disabled action runs no
  // click.
  options.setEnabled(false);
  EXPECT_FALSE(actions[0]->isEnabled());
  actions[0]->trigger();
  EXPECT_EQ(picks, 1);
  options.setEnabled(true);
  // Hiding the item hides its action on the bar.
  options.setVisible(false);
  EXPECT_FALSE(actions[0]->isVisible());
}

TEST_F(QtHostTest, CloseBoxAsksTheModelAndLeavesTheDecisionToIt) {
  int asked = 0;
  form.onQueryUnload = [&] { ++asked; };
  open();
  QCloseEvent event;
  // The close event goes straight to the window, as the close box would send it. The host leaves
  // it unaccepted, so Qt does not close the window itself; the onQueryUnload handler is asked once
  // and decides.
  QCoreApplication::sendEvent(host.window(form), &event);
  EXPECT_FALSE(event.isAccepted());
  EXPECT_EQ(asked, 1);
  // This model's answer was to unload: the window goes with the form.
  EXPECT_FALSE(form.loaded());
  EXPECT_EQ(host.window(form), nullptr);
}

// ---------------------------------------------------------------- painting

// Pictures made for the test in a folder of their own.
class PictureFolder {
 public:
  // A name with a slash such as "cards/1" makes its subfolder first, and the picture is saved as
  // PNG under the folder's root.
  void add(const QString& name, const QImage& image) {
    const QString path = dir_.filePath(name + ".png");
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(image.save(path));
  }
  std::string root() const { return dir_.path().toStdString(); }
  // Format_RGB32 has no alpha, so every pixel is opaque in the given colour.
  static QImage filled(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
  }

 private:
  // The QTemporaryDir and the pictures in it are removed when the folder object goes.
  QTemporaryDir dir_;
};

// The colours have no alpha byte, so they are compared against pixels masked with 0xFFFFFF.
constexpr QRgb kRed = 0xFF0000, kBlack = 0x000000, kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlue = 0x0000FF;

// A line across the form, drawn after (above, by creation order) a picture
// box that it crosses; an image inside the box that runs past its edge.
struct LayerScene : QtHostTest {
  // In pixels the black box spans 50 to 100 each way. The green image inside it spans x 60 to 120
  // and y 60 to 80, so it runs 20 pixels past the box's right edge. The red line runs along y 75
  // from x 0 to 200.
  LayerScene() {
    pictures.add("green", PictureFolder::filled(8, 8, Qt::green));
    // The picture root is set before the form is opened, so tk::picture("green") is found under
    // the test's folder.
    host.setPictureRoot(pictures.root());
    form.setBackColor(kWhite);
    box.move(tw(50), tw(50), tw(50), tw(50));
    box.setBackColor(kBlack);
    reel.move(tw(10), tw(10), tw(60), tw(20));
    reel.setPicture(tk::picture("green"));
    line.setEnds(0, tw(75), tw(200), tw(75));
    line.setBorderColor(kRed);
    line.setBorderWidth(6);
  }
  PictureFolder pictures;
  tk::PictureBox box{form, "Picture1"};
  tk::Image reel{form, "reel1", tk::kNoIndex, &box};
  tk::Line line{form, "Lineflash", 1};
};

// shown and boxHidden are the colours expected at the point with the box visible and after it is
// hidden.
struct Probe {
  const char* what;
  QPoint at;
  QRgb shown, boxHidden;
};

TEST_F(LayerScene, WindowedControlsCoverTheFormsOwnSurfaceAndClipTheirChildren) {
  // At (55, 75) the box hides the red line although the line was made later. At (110, 65) the
  // image's part past the box is clipped to the white form. Hiding the box also hides the image
  // inside it.
  const Probe probes[] = {
      {"line outside the box", {20, 75}, kRed, kRed},
      {"line where the box covers it", {55, 75}, kBlack, kRed},
      {"image inside the box", {70, 65}, kGreen, kWhite},
      {"image past the box's edge", {110, 65}, kWhite, kWhite},
      {"box beside the image", {90, 90}, kBlack, kWhite},
  };
  open();
  const QImage shown = shot();
  box.setVisible(false);
  const QImage hidden = shot();
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.what);
    EXPECT_EQ(shown.pixel(probe.at) & 0xFFFFFFu, probe.shown);
    EXPECT_EQ(hidden.pixel(probe.at) & 0xFFFFFFu, probe.boxHidden);
  }
}

TEST_F(QtHostTest, OverlayLeavesOutTheWhiteOfTheTopPicture) {
  PictureFolder pictures;
  pictures.add("cards/1", PictureFolder::filled(8, 8, Qt::red));
  QImage top = PictureFolder::filled(8, 8, Qt::white);
  for (int y = 3; y < 5; ++y)
    for (int x = 3; x < 5; ++x) top.setPixel(x, y, qRgb(0, 0, 255));
  // The top picture's white lets the red bottom picture show through, its blue centre stays, and a
  // pixel one step off white is drawn as it is.
  top.setPixel(0, 7, qRgb(254, 255, 255));  // near white is not the mask colour
  pictures.add("cards/2", top);
  host.setPictureRoot(pictures.root());

  tk::Image card(form, "piccardholder");
  card.move(0, 0, tw(8), tw(8));
  // The ImageList "cards" holds two pictures; overlay(1, 2) draws picture 2 over picture 1.
  card.setPicture(tk::ImageList("cards", 2).overlay(1, 2));
  open();
  EXPECT_EQ(pixel({1, 1}), kRed);
  EXPECT_EQ(pixel({3, 4}), kBlue);
  EXPECT_EQ(pixel({0, 7}), 0xFEFFFFu);
}

struct FaceCase {
  const char* name;
  bool enabled;
  const char* picture;
  // The button spans 10 to 50 by 10 to 30 pixels, so (30, 20) is its centre.
  QRgb centre;  // 0: dimmed, neither the face's colour nor the button's
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class ButtonFaces : public QtHostTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ButtonFaces, UseTheirOwnGreyedPictureWhenThereIsOne) {
  PictureFolder pictures;
  pictures.add("bet", PictureFolder::filled(10, 10, Qt::green));
  // Only "bet" has a "_disabled" partner. A disabled "bet" button shows that grey picture, while a
  // disabled "lines" button is dimmed from its own picture.
  pictures.add("bet_disabled", PictureFolder::filled(10, 10, QColor(0x80, 0x80, 0x80)));
  pictures.add("lines", PictureFolder::filled(10, 10, Qt::green));
  host.setPictureRoot(pictures.root());
  tk::CommandButton button(form, "play", 1);
  button.move(tw(10), tw(10), tw(40), tw(20));
  button.setPicture(tk::picture(GetParam().picture));
  button.setEnabled(GetParam().enabled);
  open();
  const QRgb centre = pixel({30, 20});
  if (GetParam().centre) {
    EXPECT_EQ(centre, GetParam().centre);
  } else {
    EXPECT_NE(centre, kGreen);
    EXPECT_NE(centre, button.backColor());
  }
}

INSTANTIATE_TEST_SUITE_P(QtHost, ButtonFaces,
                         ::testing::Values(FaceCase{"Enabled", true, "bet", kGreen},
                                           FaceCase{"DisabledWithOwnPicture", false, "bet", 0x808080},
                                           FaceCase{"DisabledDimmed", false, "lines", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using qttest::QtHostTest;
using qttest::tw;

// Both boxes are blue on a red form. Only the plain one at (30, 30) shows blue; the transparent
// one at (120, 30), having no picture, shows the form's red.
TEST_F(QtHostTest, ATransparentPictureBoxLetsTheWindowShowThroughWhereItHasNoPicture) {
  form.setBackColor(0xFF0000);
  tk::PictureBox plain(form, "plain"), clear(form, "clear");
  for (tk::PictureBox* box : {&plain, &clear}) box->setBackColor(0x0000FF);
  plain.move(tw(10), tw(10), tw(50), tw(50));
  clear.move(tw(100), tw(10), tw(50), tw(50));
  clear.setTransparent(true);
  open();
  EXPECT_EQ(pixel(QPoint(30, 30)), 0x0000FFu);
  EXPECT_EQ(pixel(QPoint(120, 30)), 0xFF0000u);
}

}  // namespace
