// Every caption and text of every window, measured with the fonts the
// player's screen really uses, fits the control that shows it: nothing is
// clipped, wrapped past the control's height or covered by another control.

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <QSettings>
#include <limits>
#include <sstream>

#include "core/game.h"
#include "qt_fixture.h"
#include "toolkit/qt/form_painter.h"

namespace {

using tk::qt::pixelRect;

// Where the painter sets each kind of control's text within the control, and
// how: the same insets and flags it draws with.
struct TextPlace {
  QRect area;
  int flags = 0;
};

std::optional<TextPlace> textPlace(const tk::Control& control) {
  const QRect rect = pixelRect(control);
  const int mnemonic = Qt::TextShowMnemonic;
  switch (control.kind()) {
    case tk::ControlKind::CommandButton:
      // A picture face shows no caption.
      if (!control.picture().empty()) return std::nullopt;
      return TextPlace{rect.adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap | mnemonic};
    case tk::ControlKind::OptionButton:
      return TextPlace{rect.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | mnemonic};
    case tk::ControlKind::Panel:
      return TextPlace{rect.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap};
    case tk::ControlKind::Frame:
      return TextPlace{QRect(rect.left() + 8, rect.top(), rect.width() - 16, rect.height()), Qt::AlignLeft | mnemonic};
    case tk::ControlKind::TextBox:
      return TextPlace{rect.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap};
    case tk::ControlKind::Label: {
      const int horizontal = control.alignment() == tk::Alignment::Center  ? Qt::AlignHCenter
                             : control.alignment() == tk::Alignment::Right ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
      // An auto-sized label grows to its text: only the window can be too small.
      if (control.autoSize()) return TextPlace{QRect(rect.left(), rect.top(), 100000, 100000), Qt::AlignLeft | mnemonic};
      return TextPlace{rect, horizontal | Qt::AlignTop | Qt::TextWordWrap | mnemonic};
    }
    default:
      return std::nullopt;
  }
}

QString shownText(const tk::Control& control) {
  // A multi-line box drops its carriage returns and breaks at the line feeds.
  if (control.kind() == tk::ControlKind::TextBox) return QString::fromStdString(control.caption()).remove(QLatin1Char('\r'));
  return tk::qt::displayText(control.caption());
}

// The client area that holds `control` (its container's or the window's), in
// the container's coordinates.
QRect holderArea(const tk::Control& control) {
  const tk::Control* container = control.container();
  if (!container) {
    const tk::Form& form = control.form();
    return QRect(0, 0, tk::qt::px(form.clientWidth()), tk::qt::px(form.clientHeight()));
  }
  const QRect outer = pixelRect(*container);
  const QPoint origin = tk::qt::clientOrigin(*container);
  return QRect(QPoint(0, 0), outer.size() - QSize(2 * origin.x(), 2 * origin.y()));
}

// Shown windowed controls of the same container lying over a label: a text
// under them may show only around them (the name box inside the name prompt).
std::vector<QRect> coversOf(const tk::Control& label) {
  std::vector<QRect> covers;
  for (const tk::Control* other : label.form().controls())
    if (other != &label && other->container() == label.container() && other->isWindowed() &&
        other->effectivelyVisible() && pixelRect(*other).intersects(pixelRect(label)))
      covers.push_back(pixelRect(*other));
  return covers;
}

// Each run of visible characters of a one-line label, where it is painted.
std::vector<std::pair<QString, QRect>> wordsOf(const QString& text, const QFontMetrics& metrics, const TextPlace& place) {
  std::vector<std::pair<QString, QRect>> words;
  const int lineWidth = metrics.horizontalAdvance(text);
  int left = place.area.left();
  if (place.flags & Qt::AlignHCenter) left += (place.area.width() - lineWidth) / 2;
  if (place.flags & Qt::AlignRight) left += place.area.width() - lineWidth;
  for (qsizetype start = 0; start < text.size();) {
    if (text[start].isSpace()) {
      ++start;
      continue;
    }
    qsizetype end = start;
    while (end < text.size() && !text[end].isSpace()) ++end;
    const QString word = text.mid(start, end - start);
    const int x = left + metrics.horizontalAdvance(text.left(start));
    words.emplace_back(word, QRect(x, place.area.top(), metrics.horizontalAdvance(word), metrics.height()));
    start = end;
  }
  return words;
}

std::string describe(const tk::Control& control) {
  std::ostringstream out;
  out << control.form().name() << "." << control.name();
  if (control.index() != tk::kNoIndex) out << "(" << control.index() << ")";
  out << " \"" << control.caption() << "\"";
  return out.str();
}

// Captions whose words come from the player (a name, a credit) may be set
// smaller than their size by the painter; the window's own never need it.
enum class Sizing { AtTheirSize, AsPainted };

// Whether the painter sets this control's caption smaller when it would not fit.
bool shrinksToFit(const tk::Control& control) {
  switch (control.kind()) {
    case tk::ControlKind::CommandButton:
    case tk::ControlKind::OptionButton:
    case tk::ControlKind::Panel:
      return true;
    case tk::ControlKind::Label:
      return !control.autoSize();
    default:
      return false;
  }
}

// What does not fit, one line per caption; empty when everything fits.
std::string misfits(const tk::Form& form, Sizing sizing = Sizing::AtTheirSize) {
  std::ostringstream out;
  for (const tk::Control* control : form.controls()) {
    const QString text = shownText(*control);
    const auto place = textPlace(*control);
    if (text.trimmed().isEmpty() || !place) continue;
    QFont font = tk::qt::qtFont(control->font());
    if (sizing == Sizing::AsPainted && shrinksToFit(*control))
      font = tk::qt::fittedFont(font, place->area, place->flags, text);
    const QFontMetrics metrics(font);
    // Trailing line breaks add no visible line.
    const QString lines = text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
    const QRect needed = metrics.boundingRect(place->area, place->flags, lines);
    const QRect room = control->autoSize() ? holderArea(*control) : place->area;
    // Every line must stand whole down to its baseline; the descenders of
    // the last may touch the control's edge, as they do in the named faces.
    const int lineCount = std::max(1, (needed.height() - metrics.height()) / metrics.lineSpacing() + 1);
    const int inkHeight = (lineCount - 1) * metrics.lineSpacing() + metrics.ascent();
    const QRect ink(needed.left(), needed.top() + (needed.height() - inkHeight) / 2 *
                                                      ((place->flags & Qt::AlignVCenter) ? 1 : 0),
                    needed.width(), inkHeight);
    if (needed.width() > room.width() || !room.contains(ink))
      out << describe(*control) << ": needs " << needed.width() << " x " << needed.height() << " px, has "
          << room.width() << " x " << room.height() << " from (" << room.left() << ", " << room.top() << ")\n";
    if (control->kind() != tk::ControlKind::Label || control->autoSize() || text.contains(QLatin1Char('\n')))
      continue;
    for (const QRect& cover : coversOf(*control))
      for (const auto& [word, where] : wordsOf(text, metrics, *place))
        if (where.intersects(cover))
          out << describe(*control) << ": \"" << word.toStdString() << "\" lies under another control\n";
  }
  return out.str();
}

class QtCaptionFit : public ::testing::Test {
 protected:
  void SetUp() override {
    game.zorrin.load();
    QCoreApplication::processEvents();
  }
  // The store is the whole run's: later tests find it as they expect.
  void TearDown() override { QSettings(QSettings::NativeFormat, QSettings::UserScope, "quillmere").clear(); }
  tk::QtHost host;
  Game game{host};
};

TEST_F(QtCaptionFit, EveryNamedFaceHasItsSubstituteInstalled) {
  for (const char* face : {"Comic Sans MS", "Times New Roman", "MS Sans Serif", "Arial"}) {
    const QFont font = tk::qt::qtFont(tk::Font{face, 9.75, true});
    EXPECT_EQ(QFontInfo(font).family(), font.family()) << face << " stands for a font that is not installed";
  }
}

TEST_F(QtCaptionFit, MainWindowAndGamblePanel) {
  tk::Form& zorrin = game.zorrin;
  // The longest credit and win a player sees in a long evening.
  game.zorrin.showCredit(9999999);
  game.zorrin.showWin(999999);
  game.zorrin.lbllast.setCaption("500");
  EXPECT_EQ(misfits(zorrin), "");

  for (const char* text : {"     Freespins Remaining  42", "Freespins Completed          ",
                           "Freespins Awarded = 13+14+15 = 42"}) {
    game.zorrin.spinsleft.setCaption(text);
    EXPECT_EQ(misfits(zorrin), "") << text;
  }

  // The gamble on a large win, and after a loss.
  game.mod.bank = 9999999;
  game.zorrin.lastwin = 999999;
  game.zorrin.doublebutton.setEnabled(true);
  game.zorrin.doublebutton.press();
  EXPECT_EQ(misfits(zorrin), "");
  game.zorrin.risklab.setCaption("No Win  ");
  EXPECT_EQ(misfits(zorrin), "");
}

TEST_F(QtCaptionFit, OptionsWindowWithLongStatistics) {
  const std::string name = "Ann";
  for (const char* slot : {"player1", "player2"}) host.saveSetting("quillmere", slot, "currentplayer", name);
  game.mod.currentplayer = name;
  game.mod.games = 99999;
  game.mod.wager = 9999999;
  game.mod.total = 9999999;
  game.mod.amountinvested = 9999999;
  game.mod.bank = 0;
  game.sideWindows.mnuplayer_Click();
  Frmzorrinoptions& options = *game.sideWindows.frmzorrinoptions;
  options.player1.setText(name);
  EXPECT_EQ(misfits(options), "");
  // Each option's other captions.
  options.wincounter(2).select();
  options.setspeed(4).select();
  EXPECT_EQ(misfits(options), "");
  options.close();
}

TEST_F(QtCaptionFit, ANameOfTwelveLettersIsShownWholeWhereverItStands) {
  // Upper-cased on the slot buttons and in the current-player box, as typed
  // on the delete button; the widest letters too.
  for (const std::string name : {"Christabella", "WWWWWWWWWWWW", "mmmmmmmmmmmm"}) {
    SCOPED_TRACE(name);
    for (const char* slot : {"player1", "player6"}) host.saveSetting("quillmere", slot, "currentplayer", name);
    game.sideWindows.mnuplayer_Click();
    Frmzorrinoptions& options = *game.sideWindows.frmzorrinoptions;
    EXPECT_NE(misfits(options), "") << "the name fits at the captions' own size: nothing is tested";
    EXPECT_EQ(misfits(options, Sizing::AsPainted), "");
    options.close();
  }
}

TEST_F(QtCaptionFit, TheLargestCreditAndWinAreShownWhole) {
  game.zorrin.showCredit(std::numeric_limits<int32_t>::max());
  game.zorrin.showWin(std::numeric_limits<int32_t>::max());
  EXPECT_NE(misfits(game.zorrin), "") << "the amounts fit at the meters' own size: nothing is tested";
  EXPECT_EQ(misfits(game.zorrin, Sizing::AsPainted), "");
}

TEST_F(QtCaptionFit, AboutAndPayTableWindows) {
  game.sideWindows.mnuabout_Click();
  EXPECT_EQ(misfits(*game.sideWindows.aboutzorrin), "");
  game.sideWindows.aboutzorrin->close();
  game.sideWindows.mnuptble_Click();
  EXPECT_EQ(misfits(*game.sideWindows.zorrinpays), "");
  game.sideWindows.zorrinpays->close();
}

}  // namespace
