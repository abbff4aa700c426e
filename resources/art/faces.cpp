/*
 * Paints the push-button face images and names their look variants. buttonFace stacks its layers
 * on one painter in a fixed order: dark edge, bevel ring, gradient face, the caller's optional
 * emblem, the caption from wordsPath, then a gloss, so later layers cover earlier ones. The
 * pressed look inverts the bevel, swaps the gloss for a top shadow and shifts emblem and caption
 * one pixel down and right. The disabled look is painted like the normal one, gloss included, and
 * then recoloured pixel by pixel by dim once the painter has ended.
 */
#include "faces.h"

#include "kit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace art {

// The return after the switch covers a value outside the three enumerators, so every path returns
// a string.
QString lookSuffix(Look look)
{
    switch (look) {
    case Look::Normal: return {};
    case Look::Pressed: return QStringLiteral("_pressed");
    case Look::Disabled: return QStringLiteral("_disabled");
    }
    return {};
}

namespace {

// Only the first two lines of text are drawn; anything after a second newline is dropped, and a
// trailing newline leaves the second line empty.
QPainterPath wordsPath(const QString& text, const FaceStyle& style, const QRectF& area)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() == 1)
        return fittedTextPath(text, comic(style.fontPx), area);
    // Two lines: each in its half, then the pair shrunk together if it is too wide.
    QPainterPath path;
    const double lineH = area.height() / 2;
    QPainterPath capital;
    capital.addText(0, 0, comic(style.fontPx), QStringLiteral("H"));
    const double capH = capital.boundingRect().height();
    for (int i = 0; i < 2; ++i) {
        QPainterPath line;
        line.addText(0, 0, comic(style.fontPx), lines[i]);
        const QRectF ink = line.boundingRect();
        // Baselines sit a cap height below each half's middle, so both lines share one size.
        line.translate(area.center().x() - ink.center().x(), area.top() + lineH * i + lineH / 2 + capH / 2);
        path.addPath(line);
    }
    const QRectF ink = path.boundingRect();
    // The scale is capped at 1, so the pair only ever shrinks; an ink box 125 wide in an area 100
    // wide, with the height fitting, gives s = 0.8.
    const double s = std::min({1.0, area.width() / ink.width(), area.height() / ink.height()});
    // Applied right to left, these steps move the ink centre to the origin, scale about it, then
    // move it onto the area centre.
    QTransform t;
    t.translate(area.center().x(), area.center().y());
    t.scale(s, s);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

// Greys a finished face down: the colours fade and the contrast drops.
void dim(QImage& img)
{
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = row[x];
            const int a = qAlpha(c);
            if (a == 0)
                continue;
            // Work on premultiplied values: scale the grey by alpha too.
            const double lum = 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
            auto f = [&](int v) {
                const double grey = 0.25 * v + 0.75 * lum;
                const double soft = 0.55 * grey + 0.45 * (150.0 * a / 255.0);
                // Clamping to alpha keeps each channel a valid premultiplied value. Example:
                // opaque red (255, 0, 0) has lum 76.5, so red becomes 134 and green and blue
                // become 99.
                return std::clamp(int(std::lround(soft)), 0, a);
            };
            row[x] = qRgba(f(qRed(c)), f(qGreen(c)), f(qBlue(c)), a);
        }
    }
}

}  // namespace

QImage buttonFace(int w, int h, const QString& text, const FaceStyle& style, Look look,
                  const std::function<void(QPainter&, const QRectF&)>& extra)
{
    QImage img = newImage(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset half a pixel and one pixel smaller than the image; each later layer is inset further
    // from this rectangle, with its corner radius reduced to match.
    const QRectF outer(0.5, 0.5, w - 1, h - 1);
    const bool pressed = look == Look::Pressed;
    QPainterPath body;
    body.addRoundedRect(outer, style.radius, style.radius);
    // Dark edge, then a bevel ring, then the face.
    p.setPen(Qt::NoPen);
    p.setBrush(darker(style.base, 0.7));
    p.drawPath(body);
    QLinearGradient ring(0, 0, 0, h);
    ring.setColorAt(0, pressed ? darker(style.base, 0.45) : lighter(style.base, 0.55));
    ring.setColorAt(1, pressed ? lighter(style.base, 0.25) : darker(style.base, 0.45));
    p.setBrush(ring);
    QPainterPath ringPath;
    ringPath.addRoundedRect(outer.adjusted(1, 1, -1, -1), style.radius - 1, style.radius - 1);
    p.drawPath(ringPath);
    const QRectF faceRect = outer.adjusted(3, 3, -3, -3);
    QPainterPath face;
    face.addRoundedRect(faceRect, style.radius - 2.5, style.radius - 2.5);
    QLinearGradient fg(0, faceRect.top(), 0, faceRect.bottom());
    if (pressed) {
        fg.setColorAt(0, darker(style.base, 0.35));
        fg.setColorAt(0.6, style.base);
        fg.setColorAt(1, lighter(style.base, 0.1));
    } else {
        fg.setColorAt(0, lighter(style.base, 0.3));
        fg.setColorAt(0.5, style.base);
        fg.setColorAt(1, darker(style.base, 0.3));
    }
    p.setBrush(fg);
    p.drawPath(face);
    if (pressed) {
        // Shadow along the top edge of a sunken face.
        p.save();
        p.setClipPath(face);
        QLinearGradient sh(0, faceRect.top(), 0, faceRect.top() + 6);
        sh.setColorAt(0, QColor(0, 0, 0, 110));
        sh.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(faceRect, sh);
        p.restore();
    }
    // The shift moves the emblem and the caption, and is undone before the gloss so the gloss
    // stays on the unshifted face.
    const QPointF shift = pressed ? QPointF(1, 1) : QPointF(0, 0);
    p.translate(shift);
    if (extra)
        extra(p, faceRect);
    QPainterPath words = wordsPath(text, style, faceRect.adjusted(4, 3, -4, -3));
    Lettering s;
    s.top = lighter(style.text, 0.5);
    s.middle = style.text;
    s.bottom = darker(style.text, 0.25);
    s.edge = style.textEdge;
    s.edgeWidth = 3;
    s.rimWidth = 0;
    s.gloss = 0.15;
    s.shadowOffset = {1, 1.2};
    s.shadowBlur = 1.2;
    s.shadow = QColor(0, 0, 0, 120);
    paintLettering(p, words, s);
    p.translate(-shift);
    if (!pressed) {
        // Gloss on the upper half.
        p.save();
        p.setClipPath(face);
        QLinearGradient gl(0, faceRect.top(), 0, faceRect.center().y());
        gl.setColorAt(0, QColor(255, 255, 255, 110));
        gl.setColorAt(1, QColor(255, 255, 255, 15));
        p.setBrush(gl);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(faceRect.left() + 2, faceRect.top() + 1, faceRect.width() - 4, faceRect.height() * 0.46),
                          style.radius - 3, style.radius - 3);
        p.restore();
    }
    // The painter must end before dim rewrites the image's pixels directly.
    p.end();
    if (look == Look::Disabled)
        dim(img);
    return img;
}

}  // namespace art
