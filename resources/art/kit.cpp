/*
 * Supplies the drawing helpers the picture generator builds on: a seeded xorshift generator,
 * colour blending, font and text-outline helpers, a three-pass box blur, and painters for shadows,
 * lettering, wood, sparkles and stars. Output receives every finished picture or text. Each save
 * writes the file under its directory and records the relative path, and writeQrc, called after
 * all saves, turns that list into a Qt resource file. dropShadow and glow both draw their shape
 * into an off-screen layer, blur it and paint it back in device space. paintLettering uses
 * dropShadow for its shadow.
 */
#include "kit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace art {

std::uint32_t Rng::next()
{
    // xorshift32: tiny, fast and the same everywhere.
    std::uint32_t x = state_ ? state_ : 0x9e3779b9u;
    // A zero state would stay zero under xorshift, so zero is replaced by a fixed non-zero value
    // first. The result becomes the new state, so the same seed always yields the same run.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

double Rng::uniform()
{
    // Keeps the top 24 bits and divides by 2^24, so the result lies in [0, 1). The largest draw,
    // 0xFFFFFFFF, gives 16777215 / 16777216, just under 1; range() scales this.
    return (next() >> 8) / double(1u << 24);
}

QImage newImage(int w, int h, QColor fill)
{
    // Premultiplied ARGB is also the format that blurred converts to and that blurredFill's layers
    // use.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void Output::save(const QImage& img, const QString& resourcePath)
{
    // resourcePath is relative, for example images/x.png. It is joined to the output directory,
    // and the parent folders are created first so nested paths can be written.
    const QString path = dir_ + QLatin1Char('/') + resourcePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Straight (non-premultiplied) ARGB keeps the PNG byte-for-byte stable.
    if (!img.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        // A failed write ends the whole run with status 1 instead of leaving an incomplete
        // resource set.
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    // Only the relative path is recorded, in save order, for writeQrc. Saving the same path twice
    // records it twice.
    files_ << resourcePath;
}

void Output::saveText(const QString& text, const QString& resourcePath)
{
    const QString path = dir_ + QLatin1Char('/') + resourcePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // write returns -1 on error, so a negative count stops the run just as a failed open does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    files_ << resourcePath;
}

void Output::writeQrc(const QString& qrcName) const
{
    // Only files saved before this call are listed. The .qrc goes beside the pictures, so its
    // relative paths resolve from there.
    QFile f(dir_ + QLatin1Char('/') + qrcName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    // out is declared after f, so it is destroyed, and flushes, before f closes.
    QTextStream out(&f);
    // With the root prefix, a picture saved as images/background.png is reached as
    // :/images/background.png.
    out << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString& file : files_)
        out << "    <file>" << file << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
}

QFont font(const QString& family, double pixelSize, bool bold, bool italic)
{
    QFont f(family);
    // The pixel size is rounded and kept at least 1: 18.6 becomes 19, and 0.3 rounds to 0 and is
    // raised to 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QPainterPath textPath(const QString& text, const QFont& f, const QRectF& rect)
{
    QPainterPath path;
    // addText puts the baseline at y = 0, so the glyphs sit mostly above the origin. The ink box,
    // not the line box, drives the centring.
    path.addText(0, 0, f, text);
    const QRectF ink = path.boundingRect();
    // The text is never scaled, so it may spill past rect.
    path.translate(rect.center() - ink.center());
    return path;
}

QPainterPath fittedTextPath(const QString& text, const QFont& f, const QRectF& rect)
{
    QPainterPath path;
    path.addText(0, 0, f, text);
    QRectF ink = path.boundingRect();
    // Text only ever shrinks. Example: ink 120 by 30 in a 60 by 20 rect gives min(1, 0.5, 0.67) =
    // 0.5, leaving 60 by 15 of ink.
    const double s = std::min({1.0, rect.width() / ink.width(), rect.height() / ink.height()});
    if (s < 1.0) {
        QTransform t;
        t.scale(s, s);
        // Scaling is about the origin and so moves the ink; its box is measured again before
        // centring.
        path = t.map(path);
        ink = path.boundingRect();
    }
    path.translate(rect.center() - ink.center());
    return path;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Every channel, alpha included, moves from a towards b by t and is rounded. Red 200 towards 0
    // with t = 0.25 gives 200 - 200 * 0.25 = 150.
    auto m = [t](double x, double y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

QColor lighter(const QColor& c, double amount)
{
    // The white target carries c's own alpha, so only the colour channels change.
    QColor w(255, 255, 255, c.alpha());
    return mix(c, w, amount);
}

QColor darker(const QColor& c, double amount)
{
    QColor k(0, 0, 0, c.alpha());
    return mix(c, k, amount);
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

namespace {

// One running-sum box pass over `count` pixels spaced `stride` apart, all four channels at once.
void boxLine(QRgb* px, int count, int stride, int r, std::vector<int>& line)
{
    line.resize(std::size_t(count) * 4);
    for (int i = 0; i < count; ++i) {
        // The pixels are copied first because px is overwritten as the window moves, and the
        // subtraction still needs the original values.
        const QRgb c = px[i * stride];
        line[i * 4] = qAlpha(c);
        line[i * 4 + 1] = qRed(c);
        line[i * 4 + 2] = qGreen(c);
        line[i * 4 + 3] = qBlue(c);
    }
    const int span = 2 * r + 1;
    int sum[4] = {0, 0, 0, 0};
    // The window starts as pixels 0 to r. Positions before 0 count as transparent zero.
    for (int i = 0; i <= r && i < count; ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += line[i * 4 + c];
    for (int i = 0; i < count; ++i) {
        // Dividing by the full span at the ends too fades the edges towards transparent. With r =
        // 1 and alphas 255, 255, 0, the sums 510, 510, 255 give 170, 170, 85.
        const int a = sum[0] / span;
        // Each colour is capped at alpha, as premultiplied pixels require.
        px[i * stride] = qRgba(std::min(sum[1] / span, a), std::min(sum[2] / span, a), std::min(sum[3] / span, a), a);
        // The window slides by adding the pixel that enters on the right and dropping the one that
        // leaves on the left. Indices outside the line are skipped.
        const int add = i + r + 1, sub = i - r;
        for (int c = 0; c < 4; ++c) {
            if (add < count)
                sum[c] += line[add * 4 + c];
            if (sub >= 0)
                sum[c] -= line[sub * 4 + c];
        }
    }
}

}  // namespace

QImage blurred(const QImage& srcIn, int radius)
{
    // Works on a premultiplied copy. A radius below 1 returns that copy unblurred.
    QImage img = srcIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1)
        return img;
    const int w = img.width(), h = img.height();
    // Each box spans 2r + 1 pixels, with r being half the radius and at least 1. Radius 1 or 2
    // gives a span of 3, and radius 7 gives r = 3 and a span of 7.
    const int r = std::max(1, radius / 2);
    QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
    const int stride = int(img.bytesPerLine() / 4);
    std::vector<int> line;
    // rows holds the whole image unpacked to ints. sums holds one running total per column and
    // channel. Each pass reuses both.
    std::vector<int> rows(std::size_t(w) * h * 4), sums(std::size_t(w) * 4);
    const int span = 2 * r + 1;
    // Three box passes each way come close to a gaussian.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(bits + y * stride, w, 1, r, line);
        // Vertically, whole rows at a time: running sums per column stay in cache.
        for (int y = 0; y < h; ++y) {
            const QRgb* row = bits + y * stride;
            int* out = rows.data() + std::size_t(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                out[x * 4] = qAlpha(row[x]);
                out[x * 4 + 1] = qRed(row[x]);
                out[x * 4 + 2] = qGreen(row[x]);
                out[x * 4 + 3] = qBlue(row[x]);
            }
        }
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = 0; y <= r && y < h; ++y)
            for (int i = 0; i < w * 4; ++i)
                sums[i] += rows[std::size_t(y) * w * 4 + i];
        for (int y = 0; y < h; ++y) {
            QRgb* row = bits + y * stride;
            for (int x = 0; x < w; ++x) {
                const int* s4 = sums.data() + x * 4;
                const int a = s4[0] / span;
                // Same division and alpha cap as boxLine. The result goes straight back into the
                // image for the next pass.
                row[x] = qRgba(std::min(s4[1] / span, a), std::min(s4[2] / span, a), std::min(s4[3] / span, a), a);
            }
            const int add = y + r + 1, sub = y - r;
            if (add < h)
                for (int i = 0; i < w * 4; ++i)
                    sums[i] += rows[std::size_t(add) * w * 4 + i];
            if (sub >= 0)
                for (int i = 0; i < w * 4; ++i)
                    sums[i] -= rows[std::size_t(sub) * w * 4 + i];
        }
    }
    return img;
}

namespace {

// Renders a filled path into a device-sized layer, blurs it and paints it back.
void blurredFill(QPainter& p, const QPainterPath& path, QPointF offset, double blur, QColor colour, double strokeWidth)
{
    const QTransform t = p.worldTransform();
    // For a plain scale by s the determinant is s squared, so its root converts blur and stroke
    // widths into device pixels.
    const double scale = std::sqrt(std::abs(t.determinant()));
    // The margin leaves room for the blur's spread and the stroke. Blur 3.5 at scale 1 with no
    // stroke gives ceil(7) + 2 = 9 pixels.
    const int pad = int(std::ceil(blur * scale * 2 + strokeWidth * scale)) + 2;
    QRectF devRect = t.map(path.translated(offset)).boundingRect().adjusted(-pad, -pad, pad, pad);
    QRect area = devRect.toAlignedRect();
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        // Shifts device space so the area's corner becomes the layer origin, then reapplies p's
        // transform and the offset. The shape therefore lands in the layer where it would fall on
        // the device.
        lp.translate(-area.topLeft());
        lp.setTransform(t, true);
        lp.translate(offset);
        // A positive width strokes only the outline, for glow. Zero fills the shape, for
        // dropShadow.
        if (strokeWidth > 0) {
            lp.setPen(QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            lp.setBrush(Qt::NoBrush);
        } else {
            lp.setPen(Qt::NoPen);
            lp.setBrush(colour);
        }
        lp.drawPath(path);
    }
    // The blur runs in device pixels, so the softness grows with the painter's scale.
    layer = blurred(layer, int(std::lround(blur * scale)));
    p.save();
    // The layer already holds device coordinates. It is drawn untransformed, and restore brings
    // back the caller's transform.
    p.resetTransform();
    p.drawImage(area.topLeft(), layer);
    p.restore();
}

}  // namespace

void dropShadow(QPainter& p, const QPainterPath& path, QPointF offset, double blur, QColor colour)
{
    blurredFill(p, path, offset, blur, colour, 0);
}

void glow(QPainter& p, const QPainterPath& path, double blur, QColor colour)
{
    // The outline is stroked as wide as the blur, giving a soft band on both sides of the edge
    // with no fill.
    blurredFill(p, path, {0, 0}, blur, colour, blur);
}

void paintLettering(QPainter& p, const QPainterPath& path, const Lettering& s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A fully transparent shadow skips the blur pass entirely.
    if (s.shadow.alpha() > 0) {
        QPainterPathStroker st;
        st.setWidth(s.edgeWidth);
        st.setJoinStyle(Qt::RoundJoin);
        // The shadow comes from the letters widened by the edge stroke, so it falls from the outer
        // edge and not only from the fill.
        dropShadow(p, path.united(st.createStroke(path)), s.shadowOffset, s.shadowBlur, s.shadow);
    }
    const QRectF box = path.boundingRect();
    p.setBrush(Qt::NoBrush);
    if (s.edgeWidth > 0) {
        // Strokes are centred on the outline, and the fill drawn later covers their inner halves.
        // With edgeWidth 6 and rimWidth 3, the rim shows from 0 to 1.5 pixels outside the letters
        // and the edge from 1.5 to 3.
        p.setPen(QPen(s.edge, s.edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    if (s.rimWidth > 0) {
        QLinearGradient rg(box.topLeft(), box.bottomLeft());
        rg.setColorAt(0, s.rim);
        rg.setColorAt(1, darker(s.rim, 0.35));
        p.setPen(QPen(QBrush(rg), s.rimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, s.top);
    g.setColorAt(0.5, s.middle);
    g.setColorAt(1, s.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    if (s.gloss > 0) {
        // The clip keeps the highlight on the letters; the final restore removes it.
        p.setClipPath(path);
        QLinearGradient gl(box.topLeft(), QPointF(box.left(), box.center().y()));
        // gloss 0.35 gives alpha 89 at the top, falling to 21 at mid-height.
        gl.setColorAt(0, QColor(255, 255, 255, int(255 * s.gloss)));
        gl.setColorAt(1, QColor(255, 255, 255, int(60 * s.gloss)));
        p.setBrush(gl);
        QPainterPath top;
        // The ellipse ends 0.48 of the box height below the top, so it covers about the upper
        // half.
        top.addEllipse(QRectF(box.left() - box.width() * 0.3, box.top() - box.height() * 0.62,
                              box.width() * 1.6, box.height() * 1.1));
        p.drawPath(top);
    }
    p.restore();
}

QLinearGradient brassGradient(QPointF from, QPointF to)
{
    // Light and dark stops alternate, so a stroke across the gradient shows several reflection
    // bands.
    QLinearGradient g(from, to);
    g.setColorAt(0.0, QColor(255, 240, 170));
    g.setColorAt(0.25, QColor(214, 160, 50));
    g.setColorAt(0.5, QColor(150, 95, 20));
    g.setColorAt(0.75, QColor(230, 185, 80));
    g.setColorAt(1.0, QColor(120, 72, 10));
    return g;
}

QLinearGradient chromeGradient(QPointF from, QPointF to)
{
    QLinearGradient g(from, to);
    g.setColorAt(0.0, QColor(250, 252, 255));
    g.setColorAt(0.3, QColor(170, 178, 190));
    g.setColorAt(0.55, QColor(95, 100, 112));
    g.setColorAt(0.8, QColor(200, 206, 215));
    g.setColorAt(1.0, QColor(110, 115, 125));
    return g;
}

void paintWood(QPainter& p, const QRectF& rect, QColor base, std::uint32_t seed, bool vertical)
{
    p.save();
    // Grain lines are clipped to rect. IntersectClip keeps any clip the caller already set.
    p.setClipRect(rect, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    // The base gradient runs across the grain: left to right for vertical grain, top to bottom
    // otherwise.
    QLinearGradient g(rect.topLeft(), vertical ? rect.topRight() : rect.bottomLeft());
    g.setColorAt(0, lighter(base, 0.12));
    g.setColorAt(0.5, base);
    g.setColorAt(1, darker(base, 0.25));
    p.fillRect(rect, g);
    // Each line takes its random values in a fixed order. Adding or reordering a draw changes
    // every line after it.
    Rng rng(seed);
    const double along = vertical ? rect.height() : rect.width();
    const double across = vertical ? rect.width() : rect.height();
    // About one line per 2.2 pixels across, with at least 6. A horizontal strip 98 pixels tall
    // gets 44.
    const int lines = std::max(6, int(across / 2.2));
    for (int i = 0; i < lines; ++i) {
        const double pos = rng.uniform() * across;
        const double amp = rng.range(0.5, 3.0);
        const double freq = rng.range(0.01, 0.05);
        const double phase = rng.range(0, 6.28);
        const bool dark = rng.uniform() < 0.7;
        QColor c = dark ? darker(base, rng.range(0.15, 0.45)) : lighter(base, rng.range(0.08, 0.2));
        c.setAlpha(int(rng.range(40, 110)));
        QPainterPath path;
        for (double a = 0; a <= along; a += 3) {
            // A point every 3 pixels. Two sines at different frequencies wobble the line about
            // pos.
            const double off = pos + amp * std::sin(a * freq + phase) + 0.6 * std::sin(a * freq * 3.1 + phase * 2);
            QPointF pt = vertical ? QPointF(rect.left() + off, rect.top() + a) : QPointF(rect.left() + a, rect.top() + off);
            if (a == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(QPen(c, rng.range(0.5, 1.4)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

void sparkle(QPainter& p, QPointF c, double size, QColor colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient halo(c, size);
    halo.setColorAt(0, withAlpha(colour, 200));
    halo.setColorAt(0.3, withAlpha(colour, 80));
    halo.setColorAt(1, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, size, size);
    QPainterPath star;
    // Control points only 0.16 of size from the centre pull each side inward, pinching the four
    // points thin.
    const double w = size * 0.16;
    star.moveTo(c.x(), c.y() - size);
    star.quadTo(c.x() + w, c.y() - w, c.x() + size, c.y());
    star.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + size);
    star.quadTo(c.x() - w, c.y() + w, c.x() - size, c.y());
    star.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - size);
    p.setBrush(lighter(colour, 0.7));
    p.drawPath(star);
    p.restore();
}

QPainterPath starPath(QPointF c, double outer, double inner, int points, double rotationDeg)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between the outer and inner radius, 180 / points degrees apart. With
        // y pointing down, the default -90 puts the first outer point straight up.
        const double a = (rotationDeg + i * 180.0 / points) * M_PI / 180.0;
        const double r = (i % 2) ? inner : outer;
        QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

}  // namespace art
