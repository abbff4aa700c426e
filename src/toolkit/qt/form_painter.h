#pragma once
// Paints a form's model in the toolkit's two layers and finds the control
// under a point. Images, labels and lines lie on their container's own
// surface; windowed controls (picture boxes, buttons, frames, panels, text
// boxes) lie above them, each clipping its children.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <unordered_map>
#include <vector>

#include "toolkit/form.h"

class QPainter;

namespace tk::qt {

class Pixmaps;

// Twips to pixels (15 to a pixel), rounded to the nearest pixel.
int px(int twips);
// A control's rectangle in its container's client coordinates, in pixels.
QRect pixelRect(const Control& control);
// Offset of a container's client area from its own top-left corner.
QPoint clientOrigin(const Control& container);
// The free font closest to the one the game names, sized as at 96 DPI.
QFont qtFont(const Font& font);
// Text as the toolkit shows it: a carriage return, with or without a line
// feed, breaks the line.
QString displayText(const std::string& text);
// Whether `text`, set in `area` with `flags`, stands whole in it: no line
// wider than the area and every line down to its baseline inside it (the
// descenders of the last may touch the edge).
bool textFits(const QFont& font, const QRect& area, int flags, const QString& text);
// `font` made smaller by the least that lets `text` fit in `area`, for a
// caption that holds what the player typed or won; never below a size that
// can still be read.
QFont fittedFont(const QFont& font, const QRect& area, int flags, const QString& text);

class FormPainter {
 public:
  FormPainter(const Form& form, Pixmaps& pixmaps);

  // Paints what lies in `dirty` (client pixels); `pressed`: the button the
  // mouse holds down, drawn pushed in.
  void paint(QPainter& painter, const Control* pressed, const QRegion& dirty);
  // The topmost control at `point` (client pixels) that is shown: windowed
  // controls before the images and labels beneath them, children before
  // their container. Lines are never hit.
  Control* controlAt(QPoint point) const;
  // Where `control` lies in the form's client area, clipped by its containers.
  QRect visibleRect(const Control& control) const;
  // Every pixel that painting `control` may touch, in its container's client
  // coordinates, before its containers clip it.
  QRect extent(const Control& control);
  // The pictures a whole paint would draw now, to be decoded ahead of it.
  std::vector<Picture> picturesInSight() const;
  // Where `control` is seen in the form's client area: its extent clipped by
  // its containers; empty when it or a container is hidden.
  QRect shownArea(const Control& control);

 private:
  const std::vector<Control*>& childrenOf(const Control* container) const;
  void paintGround(QPainter& painter, const QRect& dirty);
  // What the filled windowed controls among `children` cover.
  QRegion coveredBy(const std::vector<Control*>& children) const;
  // What the opaque images on `container`'s surface cover, in its client
  // coordinates.
  QRegion opaqueImagesIn(const Control& container);
  void paintChildren(QPainter& painter, const Control* container, const QRegion& dirty);
  void paintControl(QPainter& painter, const Control& control, const QRect& rect);
  void paintButton(QPainter& painter, const Control& button, const QRect& rect);
  void paintImage(QPainter& painter, const Control& image, const QRect& rect);
  void paintLabel(QPainter& painter, const Control& label, const QRect& rect);
  void paintOption(QPainter& painter, const Control& option, const QRect& rect);
  void paintTextBox(QPainter& painter, const Control& box, const QRect& rect);
  QRect labelRect(const Control& label);
  Control* hit(const Control* container, QPoint point) const;

  // The size an auto-sized label takes for its text, measured once per text.
  struct Fitted {
    std::string caption;
    Font font;
    QSize size;
  };

  const Form& form_;
  Pixmaps& pixmaps_;
  const Control* pressed_ = nullptr;
  mutable std::unordered_map<const Control*, std::vector<Control*>> children_;
  mutable size_t childrenCounted_ = 0;
  std::unordered_map<const Control*, Fitted> fitted_;
};

}  // namespace tk::qt
