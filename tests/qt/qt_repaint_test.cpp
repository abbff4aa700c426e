// The Qt host repaints only what a change touched: after every kind of
// change, what the window shows must equal a whole fresh paint.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "qt/qt_fixture.h"

namespace {

using namespace qttest;

// Pictures made for the test in a folder of their own.
class Folder {
 public:
  // Writes a one-colour picture as name.png. The assertion fails the test but returns only from
  // this helper, so the caller carries on.
  void picture(const QString& name, int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path(name + ".png")));
  }
  // Writes the bytes under the exact name given, with no extension added. The cell-column cases
  // use it for their strip.cells list.
  void text(const QString& name, const QByteArray& content) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  std::string root() const { return dir_.path().toStdString(); }

 private:
  // Makes every folder a name with slashes needs, so nested picture names can be saved.
  QString path(const QString& name) {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    return path;
  }
  QTemporaryDir dir_;
};

// What the window system was last given to show, against what a whole paint
// of the model shows now.
struct RepaintScene : QtHostTest {
  // The strip is a child of the box, placed 10 pixels above its top and 60 tall, so the box clips
  // it at both ends. The marker gets no width or height of its own. The line runs from (10,120) to
  // (180,130), red and 5 wide.
  RepaintScene() {
    folder.picture("green", 30, 60, Qt::green);
    folder.picture("blue", 20, 20, Qt::blue);
    host.setPictureRoot(folder.root());
    form.setBackColor(0xFFFFFF);
    box.move(tw(20), tw(20), tw(40), tw(40));
    box.setBackColor(0x000000);
    strip.move(tw(5), tw(-10), tw(30), tw(60));
    strip.setPicture(tk::picture("green"));
    label.move(tw(100), tw(10), tw(10), tw(10));
    label.setAutoSize(true);
    label.setTransparent(true);
    label.setCaption("a long caption");
    line.setEnds(tw(10), tw(120), tw(180), tw(130));
    line.setBorderColor(0xFF0000);
    line.setBorderWidth(5);
    button.move(tw(120), tw(60), tw(60), tw(25));
    button.setCaption("Spin");
    marker.move(tw(80), tw(90), 0, 0);
    marker.setPicture(tk::picture("blue"));
  }
  // Grabs from the screen at the client area's offset inside its window. This is what the window
  // system was last given, not a fresh paint.
  QImage onScreen() const {
    QWidget* window = host.window(form);
    const QPoint at = client()->mapTo(window, QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(window->winId(), at.x(), at.y(), client()->width(), client()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // grab() makes the widget paint itself now. Both images are converted to RGB32 so that ==
  // compares their pixels in one format.
  QImage painted() const { return shot().convertToFormat(QImage::Format_RGB32); }

  Folder folder;
  tk::PictureBox box{form, "Picture1"};
  tk::Image strip{form, "reel1", tk::kNoIndex, &box};
  tk::Label label{form, "lblwin"};
  tk::Line line{form, "Lineflash", 1};
  tk::CommandButton button{form, "play", 1};
  tk::Image marker{form, "lin", 1};
};

// One named change to the scene. PrintTo lets gtest print the name instead of the bytes of the
// std::function.
struct Change {
  const char* name;
  std::function<void(RepaintScene&)> make;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class Repaint : public RepaintScene, public ::testing::WithParamInterface<Change> {};

// The first comparison rules out a mismatch before any change, so a failure after it comes from
// the change alone.
TEST_P(Repaint, LeavesTheWindowAsAWholePaintWouldShowIt) {
  open();
  ASSERT_TRUE(onScreen() == painted());
  GetParam().make(*this);
  // Lets the host's queued repaint reach the window before the screen is grabbed.
  QCoreApplication::processEvents();
  EXPECT_TRUE(onScreen() == painted()) << "stale pixels on screen";
}

// The animation's way: changes, then a sleep that shows them at once.
TEST_P(Repaint, ShowsTheChangeBeforeASleep) {
  open();
  GetParam().make(*this);
  // No event processing here: the sleep itself has to push what changed to the screen.
  host.sleep(0);
  EXPECT_TRUE(onScreen() == painted()) << "stale pixels on screen";
}

// Each instance is named after its Change, giving test names such as Repaint.BoxHidden.
INSTANTIATE_TEST_SUITE_P(
    QtHost, Repaint,
    ::testing::Values(
        Change{"ImageScrolledInsideItsBox", [](RepaintScene& s) { s.strip.setTop(tw(-30)); }},
        Change{"BoxMovedWithItsImage", [](RepaintScene& s) { s.box.move(tw(60), tw(30)); }},
        Change{"BoxHidden", [](RepaintScene& s) { s.box.setVisible(false); }},
        Change{"AutoSizedLabelShortened", [](RepaintScene& s) { s.label.setCaption("a"); }},
        Change{"LabelRecoloured", [](RepaintScene& s) { s.label.setForeColor(0x0000FF); }},
        Change{"LineMovedAndWidened",
               [](RepaintScene& s) {
                 // Turns the line upright and wider, so both the old slanted strip and the new one
                 // must be repainted.
                 s.line.setEnds(tw(30), tw(20), tw(30), tw(140));
                 s.line.setBorderWidth(9);
               }},
        Change{"ButtonDisabled", [](RepaintScene& s) { s.button.setEnabled(false); }},
        Change{"UnsizedImageGivenAnotherPicture", [](RepaintScene& s) { s.marker.setPicture(tk::picture("green")); }},
        Change{"FormRecoloured", [](RepaintScene& s) { s.form.setBackColor(0x808000); }},
        Change{"ButtonHeldDown", [](RepaintScene& s) { press(s.client(), QPoint(150, 72)); }},
        Change{"ManyChangesAtOnce",
               [](RepaintScene& s) {
                 // Several changes before one repaint: the area that is redrawn has to cover all
                 // of them together.
                 s.strip.setTop(tw(-20));
                 s.label.setCaption("b");
                 s.marker.setLeft(tw(5));
                 s.line.setBorderColor(0x00FF00);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The point (150,72) lies inside the button, which spans 120 to 180 across and 60 to 85 down. Each
// step lets events run, so both the held and the raised look reach the screen.
TEST_F(RepaintScene, ReleasingAButtonShowsItRaisedAgain) {
  open();
  press(client(), QPoint(150, 72));
  QCoreApplication::processEvents();
  release(client(), QPoint(150, 72));
  QCoreApplication::processEvents();
  EXPECT_TRUE(onScreen() == painted()) << "stale pixels on screen";
}

// ------------------------------------------------------------ cell columns

struct ColumnCase {
  // The cells are the text of strip.cells. The colours are compared without alpha, as pixel()
  // masks to 24 bits.
  const char* name;
  QByteArray cells;
  QRgb top, middle;  // what the image shows in its first two cells
};
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class CellColumns : public QtHostTest, public ::testing::WithParamInterface<ColumnCase> {};

// A picture listed as a column of cells is painted from them; a list that
// cannot be used leaves the picture itself.
TEST_P(CellColumns, PaintTheListedCellsOrElseThePicture) {
  // The strip picture is 10x30 yellow. The cells are 10x10, except "wide" at 20x10, and each line
  // of the list names one picture.
  Folder folder;
  folder.picture("red", 10, 10, Qt::red);
  folder.picture("blue", 10, 10, Qt::blue);
  folder.picture("wide", 20, 10, Qt::blue);
  folder.picture("strip", 10, 30, Qt::yellow);
  folder.text("strip.cells", GetParam().cells);
  host.setPictureRoot(folder.root());
  // The box at (10,10) is 20 tall, and the strip starts 5 above it. Pixel y 12 is box row 2, strip
  // row 7, the first cell (rows 0–9). Pixel y 20 is box row 10, strip row 15, the second cell.
  tk::PictureBox window(form, "Picture1");
  window.move(tw(10), tw(10), tw(10), tw(20));
  tk::Image strip(form, "reel1", tk::kNoIndex, &window);
  strip.move(0, tw(-5), tw(10), tw(30));
  strip.setPicture(tk::picture("strip"));
  open();
  EXPECT_EQ(pixel({15, 12}), GetParam().top);
  EXPECT_EQ(pixel({15, 20}), GetParam().middle);
}

// Yellow means the list was not used: a name with no picture, cells of unequal size, or no cells
// at all. A missing final line end still counts as a list.
INSTANTIATE_TEST_SUITE_P(
    QtHost, CellColumns,
    ::testing::Values(ColumnCase{"Listed", "red\nblue\nred\n", 0xFF0000, 0x0000FF},
                      ColumnCase{"ListedWithoutTheLastLineEnd", "blue\nred\nblue", 0x0000FF, 0xFF0000},
                      ColumnCase{"MissingCell", "red\nnone\nred\n", 0xFFFF00, 0xFFFF00},
                      ColumnCase{"CellsOfTwoSizes", "red\nwide\nred\n", 0xFFFF00, 0xFFFF00},
                      ColumnCase{"EmptyList", "", 0xFFFF00, 0xFFFF00}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
