// Small painting toolkit shared by the picture generator.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace art {

// Deterministic pseudo-random numbers: the pictures must come out the same on every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t next();
    double uniform();                          // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};

QImage newImage(int w, int h, QColor fill = Qt::transparent);

// Every picture goes through here so that the resource list is complete.
class Output {
public:
    explicit Output(QString dir) : dir_(std::move(dir)) {}
    void save(const QImage& img, const QString& resourcePath);  // e.g. "images/background.png"
    void saveText(const QString& text, const QString& resourcePath);
    void writeQrc(const QString& qrcName) const;
    const QStringList& files() const { return files_; }

private:
    QString dir_;
    QStringList files_;
};

QFont font(const QString& family, double pixelSize, bool bold = true, bool italic = false);
inline QFont comic(double px, bool bold = true) { return font(QStringLiteral("Comic Neue"), px, bold); }
inline QFont serif(double px, bool bold = true, bool italic = false) { return font(QStringLiteral("Liberation Serif"), px, bold, italic); }
inline QFont sans(double px, bool bold = true, bool italic = false) { return font(QStringLiteral("Liberation Sans"), px, bold, italic); }

// Outline of a text, centred in rect (both directions) by its ink, not its line box.
QPainterPath textPath(const QString& text, const QFont& f, const QRectF& rect);
// The same, shrunk to fit rect when it would not.
QPainterPath fittedTextPath(const QString& text, const QFont& f, const QRectF& rect);

QColor mix(const QColor& a, const QColor& b, double t);
QColor lighter(const QColor& c, double amount);  // towards white
QColor darker(const QColor& c, double amount);   // towards black
QColor withAlpha(QColor c, int alpha);

// Box blur of an ARGB32 premultiplied image (three passes: close to a gaussian).
QImage blurred(const QImage& src, int radius);

// Soft shadow of a shape, painted through p (whose transform must be a plain scale).
void dropShadow(QPainter& p, const QPainterPath& path, QPointF offset, double blur, QColor colour);
// Soft glow along the outline of a shape (use dropShadow with no offset for a filled halo).
void glow(QPainter& p, const QPainterPath& path, double blur, QColor colour);

// Fancy lettering: dark outer edge, light inner edge, gradient fill, glossy top half.
struct Lettering {
    QColor top, middle, bottom;  // fill gradient
    QColor edge = QColor(20, 12, 4);
    QColor rim = QColor(255, 250, 225);
    double edgeWidth = 6;
    double rimWidth = 3;
    double gloss = 0.35;          // opacity of the highlight on the upper half
    QPointF shadowOffset{2.5, 3.5};
    double shadowBlur = 3.5;
    QColor shadow = QColor(0, 0, 0, 150);
};
void paintLettering(QPainter& p, const QPainterPath& path, const Lettering& style);

// A metal edge: a ring stroked with a gradient that reads as polished brass.
QLinearGradient brassGradient(QPointF from, QPointF to);
QLinearGradient chromeGradient(QPointF from, QPointF to);

// Wood: a base gradient with soft grain lines.
void paintWood(QPainter& p, const QRectF& rect, QColor base, std::uint32_t seed, bool vertical = false);

// Four-pointed twinkle.
void sparkle(QPainter& p, QPointF centre, double size, QColor colour);

// A star polygon.
QPainterPath starPath(QPointF centre, double outer, double inner, int points, double rotationDeg = -90);

}  // namespace art
