// Picture faces of the push buttons, in their three looks.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

class QPainter;

namespace art {

enum class Look { Normal, Pressed, Disabled };

struct FaceStyle {
    QColor base;                       // body colour
    QColor text = QColor(255, 236, 150);
    QColor textEdge = QColor(30, 10, 0);
    double fontPx = 17;
    double radius = 8;
};

// text may hold one "\n" for two lines. extra paints an emblem behind the words (face coordinates).
QImage buttonFace(int w, int h, const QString& text, const FaceStyle& style, Look look,
                  const std::function<void(QPainter&, const QRectF&)>& extra = {});

QString lookSuffix(Look look);  // "", "_pressed", "_disabled"

}  // namespace art
