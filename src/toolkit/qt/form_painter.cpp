/*
 * Paints a form's controls with QPainter, converting twips to pixels, and answers geometry
 * questions about them: hit testing, painted extents and the parts seen through their containers.
 * paint clips to each dirty rectangle and fills the form's ground only where no opaque windowed
 * control lies; paintChildren then draws each container's windowless controls before its windowed
 * ones, recursing into containers with the painter translated to their client origin. Child lists
 * and auto-sized label sizes are cached and rebuilt when the control count, or a label's caption
 * or font, changes. pressed_ is set by paint and read while painting buttons.
 */
#include "toolkit/qt/form_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "toolkit/qt/pixmaps.h"

namespace tk::qt {

namespace {

// Only the low 24 bits of the colour are used, with full opacity forced on.
QColor qtColor(Color color) { return QColor::fromRgb(0xFF000000u | (color & 0xFFFFFFu)); }

const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);
const QColor kGreyText(128, 128, 128);

// Kinds whose children paintChildren draws inside them.
bool isContainerKind(ControlKind kind) {
  return kind == ControlKind::PictureBox || kind == ControlKind::Frame || kind == ControlKind::Panel;
}

// Windowed controls that paint every pixel of their rectangle first: nothing
// beneath them shows.
bool fillsItsRect(const Control& control) {
  // Lets coveredBy skip painting what lies beneath; a transparent picture box shows what is under
  // it, so it does not count.
  switch (control.kind()) {
    case ControlKind::PictureBox:
      return !control.transparent();
    case ControlKind::Panel:
    case ControlKind::Frame:
    case ControlKind::TextBox:
    case ControlKind::OptionButton:
      return true;
    default:
      return false;
  }
}

// Classic two-pixel 3-D edge, raised or pushed in.
void drawBevel(QPainter& painter, const QRect& r, bool raised, int width = 2) {
  // Needs at least 2 x 2 pixels; the inner edge is added only for a width above 1 and a rectangle
  // over 4 pixels each way.
  if (r.width() < 2 || r.height() < 2) return;
  const QColor outerTopLeft = raised ? kLight : kShadow;
  const QColor outerBottomRight = raised ? kDarkShadow : kLight;
  const QColor innerBottomRight = raised ? kShadow : QColor(223, 223, 223);
  const QColor innerTopLeft = raised ? QColor(223, 223, 223) : kDarkShadow;
  auto edge = [&painter](const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
  };
  edge(r, outerTopLeft, outerBottomRight);
  if (width > 1 && r.width() > 4 && r.height() > 4) edge(r.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

// Greyed text drawn the classic way: a white emboss under grey letters.
void drawText(QPainter& painter, const QRect& rect, int flags, const QString& text, const QColor& color,
              bool enabled) {
  if (!enabled) {
    painter.setPen(kLight);
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(kGreyText);
  } else {
    painter.setPen(color);
  }
  painter.drawText(rect, flags, text);
}

int horizontalFlag(Alignment alignment) {
  switch (alignment) {
    case Alignment::Right:
      return Qt::AlignRight;
    case Alignment::Center:
      return Qt::AlignHCenter;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

// Negative values are rounded by their magnitude, so px(-x) always equals -px(x).
int px(int twips) {
  // Round half away from zero so that a control and its mirror image line up.
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

QRect pixelRect(const Control& control) {
  // Both edges are rounded on their own so that neighbours never gap.
  const int left = px(control.left()), top = px(control.top());
  // The width is the difference of two rounded edges, so it may differ by one pixel from px(width)
  // alone.
  const int right = px(control.left() + control.width()), bottom = px(control.top() + control.height());
  return QRect(left, top, right - left, bottom - top);
}

QPoint clientOrigin(const Control& container) {
  // Children of a bordered picture box start 2 pixels in, inside its sunken bevel.
  if (container.kind() == ControlKind::PictureBox && container.border()) return QPoint(2, 2);
  return QPoint(0, 0);
}

QFont qtFont(const Font& font) {
  QString family = QString::fromStdString(font.name);
  // A few font families are mapped to substitutes, compared without regard to case; any other name
  // goes to Qt as it is.
  if (family.compare(QLatin1String("Comic Sans MS"), Qt::CaseInsensitive) == 0)
    family = QStringLiteral("Comic Neue");
  else if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    family = QStringLiteral("Liberation Serif");
  else if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
           family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
    family = QStringLiteral("Liberation Sans");
  QFont result(family);
  // Sized in pixels, as the game's layout is at 96 DPI whatever the screen.
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
  result.setBold(font.bold);
  return result;
}

QString displayText(const std::string& text) {
  QString result = QString::fromStdString(text);
  // CRLF pairs first, so each becomes one line break rather than two; lone CRs are converted
  // after.
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

bool textFits(const QFont& font, const QRect& area, int flags, const QString& text) {
  const QFontMetrics metrics(font);
  // Trailing line breaks add no visible line.
  const QString lines = text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
  const QRect needed = metrics.boundingRect(area, flags, lines);
  // The bounding height is one font height plus a line spacing per extra line; a font height of
  // 16, spacing of 18 and bounding height of 52 gives 3 lines.
  const int lineCount = std::max(1, (needed.height() - metrics.height()) / metrics.lineSpacing() + 1);
  // Only the ascent of the last line counts, so descenders may hang below the area.
  const int inkHeight = (lineCount - 1) * metrics.lineSpacing() + metrics.ascent();
  return needed.width() <= area.width() && inkHeight <= area.height();
}

QFont fittedFont(const QFont& font, const QRect& area, int flags, const QString& text) {
  constexpr int kSmallestReadable = 7;
  QFont fitted = font;
  // Shrinks one pixel at a time and stops at 7 pixels even if the text still does not fit; a font
  // already at 7 or below is kept as it is.
  while (fitted.pixelSize() > kSmallestReadable && !textFits(fitted, area, flags, text))
    fitted.setPixelSize(fitted.pixelSize() - 1);
  return fitted;
}

FormPainter::FormPainter(const Form& form, Pixmaps& pixmaps) : form_(form), pixmaps_(pixmaps) {}

// Child lists are keyed by container, nullptr standing for the form itself, and kept in mutable
// members so this const method can build them; a container with no children gets a shared empty
// list.
const std::vector<Control*>& FormPainter::childrenOf(const Control* container) const {
  static const std::vector<Control*> kNone;
  // Made once, and again should the form ever gain a control.
  if (childrenCounted_ != form_.controls().size()) {
    children_.clear();
    for (Control* control : form_.controls()) children_[control->container()].push_back(control);
    childrenCounted_ = form_.controls().size();
  }
  const auto it = children_.find(container);
  return it == children_.end() ? kNone : it->second;
}

void FormPainter::paint(QPainter& painter, const Control* pressed, const QRegion& dirty) {
  // Read by paintButton to draw that one button pushed in.
  pressed_ = pressed;
  // One rectangle at a time: under a clip of one rectangle the raster engine
  // blits directly, where a clip of several takes its slow path and wakes a
  // pool of threads for every picture.
  const QRegion covered = coveredBy(childrenOf(nullptr));
  for (const QRect& rect : dirty) {
    painter.save();
    painter.setClipRect(rect);
    // The ground is filled only where no top-level windowed control will paint over it anyway.
    for (const QRect& ground : QRegion(rect) - covered) paintGround(painter, ground);
    paintChildren(painter, nullptr, QRegion(rect));
    painter.restore();
  }
}

QRegion FormPainter::coveredBy(const std::vector<Control*>& children) const {
  QRegion covered;
  for (const Control* child : children)
    if (child->isWindowed() && child->visible() && fillsItsRect(*child)) covered += pixelRect(*child);
  return covered;
}

// Collects a container's visible, borderless child images whose pixels are all opaque, so the
// container's fill can leave them out. A cell column counts when flagged opaque and shown at its
// own size or with no size; any other picture counts when it has no alpha channel and the image
// has a size.
QRegion FormPainter::opaqueImagesIn(const Control& container) {
  QRegion opaque;
  for (const Control* child : childrenOf(&container)) {
    if (child->kind() != ControlKind::Image || !child->visible() || child->border()) continue;
    const CellColumn* column = pixmaps_.column(child->picture());
    const QRect rect = pixelRect(*child);
    if (column && column->opaque && (rect.isEmpty() || rect.size() == column->size)) {
      opaque += QRect(rect.topLeft(), column->size);
    } else if (!column && !rect.isEmpty()) {
      const QPixmap& pixmap = pixmaps_.get(child->picture());
      if (!pixmap.isNull() && !pixmap.hasAlphaChannel()) opaque += rect;
    }
  }
  return opaque;
}

void FormPainter::paintGround(QPainter& painter, const QRect& dirty) {
  const QPixmap& background = pixmaps_.get(form_.picture());
  // Where an opaque picture covers the ground, its colour would be painted
  // over. A sizable window dragged larger than its client size shows its
  // ground colour there too.
  QRegion ground = dirty;
  // An opaque background picture leaves only the parts of the dirty area beyond its own rectangle
  // to be filled with the colour.
  if (!background.isNull() && !background.hasAlphaChannel()) ground -= background.rect();
  for (const QRect& rect : ground) painter.fillRect(rect, qtColor(form_.backColor()));
  const QRect part = dirty & background.rect();
  // Only the part of the picture inside the dirty rectangle is copied.
  if (!part.isEmpty()) painter.drawPixmap(part.topLeft(), background, part);
}

void FormPainter::paintChildren(QPainter& painter, const Control* container, const QRegion& dirty) {
  const auto& children = childrenOf(container);
  // The container's own surface first: images, labels and lines, where no
  // windowed control covers them.
  const QRegion surface = dirty - coveredBy(children);
  // A windowless child is drawn only if its extent touches the part of the dirty area that
  // windowed siblings leave uncovered.
  for (const Control* child : children)
    if (!child->isWindowed() && child->visible() && surface.intersects(extent(*child)))
      paintControl(painter, *child, pixelRect(*child));
  // Then the windowed controls above it, each clipping what it holds.
  for (const Control* child : children) {
    if (!child->isWindowed() || !child->visible()) continue;
    const QRect rect = pixelRect(*child);
    // Windowed children with no pixels are skipped, and so are their contents.
    if (rect.isEmpty() || !dirty.intersects(rect)) continue;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    paintControl(painter, *child, rect);
    if (isContainerKind(child->kind()) && !childrenOf(child).empty()) {
      const QPoint origin = rect.topLeft() + clientOrigin(*child);
      painter.translate(origin);
      // The dirty region is moved into the child's client coordinates and cut to the child's
      // rectangle, so grandchildren are drawn only inside it.
      paintChildren(painter, child, dirty.translated(-origin) & rect.translated(-origin));
    }
    painter.restore();
  }
}

void FormPainter::paintControl(QPainter& painter, const Control& control, const QRect& rect) {
  switch (control.kind()) {
    case ControlKind::CommandButton:
      paintButton(painter, control, rect);
      break;
    case ControlKind::OptionButton:
      paintOption(painter, control, rect);
      break;
    case ControlKind::TextBox:
      paintTextBox(painter, control, rect);
      break;
    case ControlKind::Label:
      paintLabel(painter, control, rect);
      break;
    case ControlKind::Image:
      paintImage(painter, control, rect);
      break;
    case ControlKind::Line: {
      const auto& line = static_cast<const Line&>(control);
      QPen pen(qtColor(line.borderColor()));
      pen.setWidth(std::max(1, line.borderWidth()));
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter.setPen(pen);
      // Drawn between the line's own end points, not its control rectangle, with a pen at least 1
      // pixel wide.
      painter.drawLine(QPoint(px(line.x1()), px(line.y1())), QPoint(px(line.x2()), px(line.y2())));
      break;
    }
    case ControlKind::PictureBox: {
      // A transparent box (the banner, the glasses) shows only its picture;
      // a reel window is all reel, with nothing of its ground to fill.
      if (!control.transparent()) {
        const QPoint origin = rect.topLeft() + clientOrigin(control);
        // The ground colour is left out where an opaque image will be drawn over it.
        for (const QRect& part : QRegion(rect) - opaqueImagesIn(control).translated(origin))
          painter.fillRect(part, qtColor(control.backColor()));
      }
      const QPixmap& pixmap = pixmaps_.get(control.picture());
      if (!pixmap.isNull()) painter.drawPixmap(rect.topLeft() + clientOrigin(control), pixmap);
      // The bevel is drawn last so the picture does not cover it.
      if (control.border()) drawBevel(painter, rect.adjusted(0, 0, -1, -1), false);
      break;
    }
    case ControlKind::Panel: {
      painter.fillRect(rect, qtColor(control.backColor()));
      const QPixmap& pixmap = pixmaps_.get(control.picture());
      // A panel's picture is stretched to its whole rectangle, unlike a picture box's, which is
      // drawn at its own size from the client origin.
      if (!pixmap.isNull()) painter.drawPixmap(rect, pixmap);
      drawBevel(painter, rect.adjusted(0, 0, -1, -1), true, 1);
      // A panel's caption sits in its middle.
      const QRect area = rect.adjusted(2, 2, -2, -2);
      const int flags = Qt::AlignCenter | Qt::TextWordWrap;
      const QString caption = displayText(control.caption());
      painter.setFont(fittedFont(qtFont(control.font()), area, flags, caption));
      drawText(painter, area, flags, caption, qtColor(control.foreColor()), control.enabled());
      break;
    }
    case ControlKind::Frame: {
      painter.fillRect(rect, qtColor(control.backColor()));
      const QFont font = qtFont(control.font());
      const QFontMetrics metrics(font);
      const QString caption = displayText(control.caption());
      // Without a caption the groove runs along the frame's very top.
      const int top = rect.top() + (caption.isEmpty() ? 0 : metrics.height() / 2);
      // An etched groove round the frame, the caption set into its top edge.
      const QRect groove(rect.left(), top, rect.width() - 1, rect.bottom() - top);
      painter.setBrush(Qt::NoBrush);
      painter.setPen(kShadow);
      // A grey rectangle with a white one offset by a pixel makes the etched look.
      painter.drawRect(groove.adjusted(0, 0, -1, -1));
      painter.setPen(kLight);
      painter.drawRect(groove.adjusted(1, 1, 0, 0));
      if (!caption.isEmpty()) {
        painter.setFont(font);
        const QRect text = metrics.boundingRect(QRect(rect.left() + 8, rect.top(), rect.width() - 16, metrics.height()),
                                                Qt::AlignLeft | Qt::TextShowMnemonic, caption);
        // Filling 2 pixels either side of the caption cuts the groove behind it.
        painter.fillRect(text.adjusted(-2, 0, 2, 0), qtColor(control.backColor()));
        drawText(painter, text, Qt::AlignLeft | Qt::TextShowMnemonic, caption, qtColor(control.foreColor()),
                 control.enabled());
      }
      break;
    }
  }
}

// Draws a picture button from its face, or a plain raised button with its caption when there is no
// face or it fails to load.
void FormPainter::paintButton(QPainter& painter, const Control& button, const QRect& rect) {
  const bool pressed = pressed_ == &button;
  const bool enabled = button.enabled();
  const Picture& picture = button.picture();
  if (!picture.empty()) {
    // A face may come with its own pressed and greyed versions.
    Picture face = picture;
    bool ownLook = false;
    if (picture.overlay.empty()) {
      // Greyed takes precedence over pressed; a face with an overlay never looks for variants.
      const char* suffix = !enabled ? "_disabled" : pressed ? "_pressed" : nullptr;
      if (suffix && pixmaps_.exists(QString::fromStdString(picture.name + suffix))) {
        face.name += suffix;
        ownLook = true;
      }
    }
    const QPixmap& pixmap = pixmaps_.get(face);
    if (!pixmap.isNull()) {
      // Without a variant of its own, a greyed face is drawn at 45% opacity over the back colour,
      // and a pressed one is shifted a pixel inside a sunken bevel.
      if (!enabled && !ownLook) {
        painter.fillRect(rect, qtColor(button.backColor()));
        painter.setOpacity(0.45);
        painter.drawPixmap(rect, pixmap);
        painter.setOpacity(1.0);
      } else if (pressed && !ownLook) {
        painter.fillRect(rect, qtColor(button.backColor()));
        painter.drawPixmap(rect.translated(1, 1), pixmap);
        drawBevel(painter, rect.adjusted(0, 0, -1, -1), false);
      } else {
        painter.drawPixmap(rect, pixmap);
      }
      return;
    }
  }
  painter.fillRect(rect, qtColor(button.backColor()));
  // Sunken while pressed, raised otherwise; the caption then moves a pixel down and right.
  drawBevel(painter, rect.adjusted(0, 0, -1, -1), !pressed);
  const QRect textRect = rect.adjusted(3, 3, -3, -3).translated(pressed ? 1 : 0, pressed ? 1 : 0);
  const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
  const QString caption = displayText(button.caption());
  painter.setFont(fittedFont(qtFont(button.font()), textRect, flags, caption));
  drawText(painter, textRect, flags, caption, qtColor(button.foreColor()), enabled);
}

void FormPainter::paintImage(QPainter& painter, const Control& image, const QRect& rect) {
  const CellColumn* column = pixmaps_.column(image.picture());
  // A cell column is drawn cell by cell, stacked down from the top-left, when the image has no
  // size or exactly the column's size; otherwise the picture is drawn whole.
  if (column && (rect.isEmpty() || rect.size() == column->size)) {
    // Only the cells in sight: a reel window shows three of a strip's 29.
    const QRect sight = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect()
                                              : QRect(rect.topLeft(), column->size);
    // Each step down uses the first cell's height.
    QRect cell(rect.topLeft(), column->cells.front().size());
    for (const QPixmap& pixmap : column->cells) {
      if (cell.intersects(sight)) painter.drawPixmap(cell.topLeft(), pixmap);
      cell.translate(0, cell.height());
    }
  } else if (const QPixmap& pixmap = pixmaps_.get(image.picture()); !pixmap.isNull()) {
    // An image with no size shows the picture at its natural size; otherwise it is stretched to
    // the rectangle.
    if (rect.isEmpty())
      painter.drawPixmap(rect.topLeft(), pixmap);
    else
      painter.drawPixmap(rect, pixmap);
  }
  if (image.border()) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

// An auto-sized label grows from its left edge to fit its text on one line
// per line break.
QRect FormPainter::labelRect(const Control& label) {
  // The fitted size is cached per label and measured again only when its caption or font differs
  // from what was measured, or nothing has been measured yet.
  const QRect given = pixelRect(label);
  if (!label.autoSize()) return given;
  Fitted& fitted = fitted_[&label];
  if (fitted.size.isEmpty() || fitted.caption != label.caption() || !(fitted.font == label.font())) {
    const QRect needed =
        QFontMetrics(qtFont(label.font()))
            .boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          displayText(label.caption()));
    // Never smaller than 1 x 1, so an empty caption still gives a non-empty size that counts as
    // measured.
    fitted = {label.caption(), label.font(), QSize(std::max(needed.width(), 1), std::max(needed.height(), 1))};
  }
  return QRect(given.topLeft(), fitted.size);
}

void FormPainter::paintLabel(QPainter& painter, const Control& label, const QRect& given) {
  const QString text = displayText(label.caption());
  // Only labels of fixed size wrap their words.
  const int flags = horizontalFlag(label.alignment()) | Qt::AlignTop | Qt::TextShowMnemonic |
                    (label.autoSize() ? 0 : Qt::TextWordWrap);
  // An auto-sized label grows to its text instead.
  const QFont font = label.autoSize() ? qtFont(label.font()) : fittedFont(qtFont(label.font()), given, flags, text);
  const QRect rect = labelRect(label);
  // Fill, border and clip use the auto-sized rectangle, while a fixed label's font is shrunk to
  // fit its given one.
  if (!label.transparent()) painter.fillRect(rect, qtColor(label.backColor()));
  if (label.border()) drawBevel(painter, rect.adjusted(0, 0, -1, -1), false, 1);
  painter.setFont(font);
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  drawText(painter, rect, flags, text, qtColor(label.foreColor()), label.enabled());
  painter.restore();
}

void FormPainter::paintOption(QPainter& painter, const Control& option, const QRect& rect) {
  painter.fillRect(rect, qtColor(option.backColor()));
  const int diameter = 12;
  // A 12-pixel circle 2 pixels from the left edge, centred vertically; the caption starts 18
  // pixels in.
  const QRect circle(rect.left() + 2, rect.center().y() - diameter / 2, diameter, diameter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kShadow, 1));
  painter.setBrush(option.enabled() ? Qt::white : QColor(223, 223, 223));
  painter.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
  if (option.value()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(option.enabled() ? Qt::black : kGreyText);
    // The dot is inset 3.5 pixels each side, about 5 pixels across.
    painter.drawEllipse(QRectF(circle).adjusted(3.5, 3.5, -3.5, -3.5));
  }
  painter.restore();
  const QRect area = rect.adjusted(diameter + 6, 0, 0, 0);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
  const QString caption = displayText(option.caption());
  painter.setFont(fittedFont(qtFont(option.font()), area, flags, caption));
  drawText(painter, area, flags, caption, qtColor(option.foreColor()), option.enabled());
}

void FormPainter::paintTextBox(QPainter& painter, const Control& box, const QRect& rect) {
  painter.fillRect(rect, qtColor(box.backColor()));
  drawBevel(painter, rect.adjusted(0, 0, -1, -1), false);
  // A multi-line box wraps its text at the inner edges, with carriage returns dropped, and shows
  // no caret.
  if (static_cast<const TextBox&>(box).multiLine()) {
    painter.save();
    painter.setFont(qtFont(box.font()));
    painter.setPen(qtColor(box.foreColor()));
    painter.drawText(rect.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(box.caption()).remove(QLatin1Char('\r')));
    painter.restore();
    return;
  }
  const QFont font = qtFont(box.font());
  const QFontMetrics metrics(font);
  const QString text = QString::fromStdString(box.caption());
  const QRect inner = rect.adjusted(4, 2, -4, -2);
  const int width = metrics.horizontalAdvance(text);
  // Keep the end of a long entry in view, where the caret is.
  const int shift = std::max(0, width + 2 - inner.width());
  painter.save();
  painter.setClipRect(inner, Qt::IntersectClip);
  painter.setFont(font);
  painter.setPen(qtColor(box.foreColor()));
  // Laid out on a line as wide as the text: drawn into the box's own width,
  // the end of a long entry would be cut off where the line ends.
  const QRect line(inner.left() - shift, inner.top(), std::max(inner.width(), width + 2), inner.height());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
  // The caret is drawn only in the focused, enabled box, one pixel after the text.
  if (form_.focus() == &box && box.enabled()) {
    const int x = inner.left() + width - shift + 1;
    const int middle = inner.center().y();
    painter.drawLine(x, middle - metrics.ascent() / 2 - 1, x, middle + metrics.ascent() / 2 + 1);
  }
  painter.restore();
}

// Looks for the control under a point given in the container's client coordinates. Windowed
// children win over windowless ones and later children over earlier ones, and a windowed hit is
// searched again for a child of its own; lines are skipped among the windowless ones, and nullptr
// means nothing was hit.
Control* FormPainter::hit(const Control* container, QPoint point) const {
  const auto& children = childrenOf(container);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* child = *it;
    if (!child->isWindowed() || !child->visible()) continue;
    const QRect rect = pixelRect(*child);
    if (!rect.contains(point)) continue;
    // The point moves into the child's client coordinates, bevel offset included.
    if (Control* inner = hit(child, point - rect.topLeft() - clientOrigin(*child))) return inner;
    return child;
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* child = *it;
    if (child->isWindowed() || !child->visible() || child->kind() == ControlKind::Line) continue;
    if (pixelRect(*child).contains(point)) return child;
  }
  return nullptr;
}

QRect FormPainter::extent(const Control& control) {
  switch (control.kind()) {
    case ControlKind::Line: {
      const auto& line = static_cast<const Line&>(control);
      // The round caps reach half the pen beyond either end.
      const int reach = std::max(1, line.borderWidth()) / 2 + 1;
      return QRect(QPoint(px(line.x1()), px(line.y1())), QPoint(px(line.x2()), px(line.y2())))
          .normalized()
          .adjusted(-reach, -reach, reach, reach);
    }
    case ControlKind::Label:
      return labelRect(control);
    case ControlKind::Image: {
      // An image without a size shows its picture at the picture's own size.
      const QRect rect = pixelRect(control);
      // A sized image, or one with no picture, uses its rectangle as it is.
      if (!rect.isEmpty() || control.picture().empty()) return rect;
      if (const CellColumn* column = pixmaps_.column(control.picture())) return QRect(rect.topLeft(), column->size);
      return QRect(rect.topLeft(), pixmaps_.get(control.picture()).size());
    }
    default:
      return pixelRect(control);
  }
}

QRect FormPainter::shownArea(const Control& control) {
  // Nothing is shown for a hidden control, a windowed one with no pixels, or one inside any hidden
  // container.
  if (!control.visible() || (control.isWindowed() && pixelRect(control).isEmpty())) return {};
  QRect area = extent(control);
  for (const Control* c = control.container(); c; c = c->container()) {
    if (!c->visible()) return {};
    const QRect outer = pixelRect(*c);
    // Each container moves the area into its parent's coordinates and cuts it to the container's
    // rectangle; the client area cuts it last.
    area = area.translated(outer.topLeft() + clientOrigin(*c)).intersected(outer);
  }
  return area.intersected(QRect(0, 0, px(form_.clientWidth()), px(form_.clientHeight())));
}

std::vector<Picture> FormPainter::picturesInSight() const {
  // Starts with the form's picture, even when empty, then adds each effectively visible control's
  // non-empty picture.
  std::vector<Picture> pictures{form_.picture()};
  for (const Control* control : form_.controls()) {
    if (control->picture().empty() || !control->effectivelyVisible()) continue;
    pictures.push_back(control->picture());
    // A greyed button may have a face of its own.
    if (control->kind() == ControlKind::CommandButton && !control->enabled() && control->picture().overlay.empty())
      pictures.push_back(picture(control->picture().name + "_disabled"));
  }
  return pictures;
}

Control* FormPainter::controlAt(QPoint point) const { return hit(nullptr, point); }

// Unlike shownArea, this ignores visibility and the client area and starts from the control's
// rectangle rather than its painted extent.
QRect FormPainter::visibleRect(const Control& control) const {
  QRect rect = pixelRect(control);
  for (const Control* c = control.container(); c; c = c->container()) {
    const QRect outer = pixelRect(*c);
    rect = rect.translated(outer.topLeft() + clientOrigin(*c)).intersected(outer);
  }
  return rect;
}

}  // namespace tk::qt
