// Free-spin feature pictures: the symbol animations, the FREE SPINS banner and the glass.
#include "art.h"
#include "symbols.h"

#include <QPainter>

#include <cmath>

namespace art {

// File numbers follow the frame order: imagelist1 holds scatter frames 1 to 17 and the highlight
// cell as 18; imagelist2 holds wild frames 1 to 12, then four phases per multiplier from 13 on, so
// multiplier 5 (band 2) at phase 3 is 13 + 8 + 3 = 24.
void makeAnimations(Output& out)
{
    for (int k = 1; k <= 17; ++k)
        out.save(scatterFrame(k), QStringLiteral("images/imagelist1/%1.png").arg(k));
    out.save(highlightCell(), QStringLiteral("images/imagelist1/18.png"));

    for (int k = 1; k <= 12; ++k)
        out.save(wildFrame(k), QStringLiteral("images/imagelist2/%1.png").arg(k));
    const int multipliers[4] = {2, 3, 5, 10};
    for (int band = 0; band < 4; ++band)
        for (int phase = 0; phase < 4; ++phase)
            out.save(multiplierFrame(multipliers[band], phase),
                     QStringLiteral("images/imagelist2/%1.png").arg(13 + band * 4 + phase));
}

namespace {

// Works in 400 by 100 logical units on the doubled image and returns a 400 by 100 picture smoothed
// down from it.
QImage banner()
{
    // Painted at twice the size for smooth edges, on a see-through ground.
    QImage big = newImage(800, 200);
    {
        // The painter lives in this block so it has finished before the image is scaled below.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        Lettering s;
        s.top = QColor(255, 140, 120);
        s.middle = QColor(225, 20, 25);
        s.bottom = QColor(120, 0, 5);
        s.edge = QColor(40, 5, 0);
        s.edgeWidth = 7;
        s.rim = QColor(255, 225, 110);
        s.rimWidth = 3.5;
        s.gloss = 0.35;
        s.shadowOffset = {3, 4};
        s.shadowBlur = 3;
        s.shadow = QColor(0, 0, 0, 170);
        const QFont f = serif(74);
        // The two word boxes leave the gap from x 164 to 232 for the glass, whose glow is centred
        // at x 198.
        paintLettering(p, fittedTextPath(QStringLiteral("FREE"), f, QRectF(6, 14, 158, 72)), s);
        paintLettering(p, fittedTextPath(QStringLiteral("SPINS"), f, QRectF(232, 14, 162, 72)), s);
        // The cocktail glass between the words, with a glow behind it.
        QPainterPath halo;
        halo.addEllipse(QPointF(198, 50), 26, 30);
        // The glow is painted before the glass so the glass lies on top of it.
        dropShadow(p, halo, {0, 0}, 10, QColor(255, 220, 110, 120));
        p.save();
        p.translate(198, 22);
        p.scale(0.95, 0.95);
        paintCocktailGlass(p, QColor(150, 240, 255), QColor(20, 140, 220), true);
        p.restore();
        sparkle(p, QPointF(178, 18), 7, QColor(255, 245, 170));
        sparkle(p, QPointF(222, 82), 5, QColor(255, 245, 170));
        sparkle(p, QPointF(28, 16), 6, QColor(255, 245, 170));
        sparkle(p, QPointF(382, 84), 6, QColor(255, 245, 170));
    }
    return big.scaled(400, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Same doubling as the banner: 100 by 100 logical units on a 200 by 200 image, returned at 100 by
// 100.
QImage glass()
{
    QImage big = newImage(200, 200);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        // A dimpled pint mug with a handle, full of ale with a foaming head.
        const QRectF body(14, 22, 56, 72);
        QPainterPath mug;
        mug.addRoundedRect(body, 7, 7);
        QPainterPath handle;
        handle.addRoundedRect(QRectF(58, 34, 32, 44), 14, 14);
        QPainterPath hole;
        hole.addRoundedRect(QRectF(66, 42, 16, 28), 7, 7);
        // Subtracting the hole turns the handle into a ring; the union gives one outline so mug
        // and handle cast a single shadow.
        handle = handle.subtracted(hole);
        QPainterPath whole = mug.united(handle);
        dropShadow(p, whole, {2.5, 3}, 3, QColor(0, 0, 0, 160));
        // Handle: thick clear glass.
        p.setPen(QPen(QColor(120, 90, 40), 1.2));
        QLinearGradient hg(58, 0, 90, 0);
        hg.setColorAt(0, QColor(230, 240, 245, 200));
        hg.setColorAt(0.5, QColor(190, 205, 215, 220));
        hg.setColorAt(1, QColor(140, 160, 175, 230));
        p.setBrush(hg);
        // The handle is drawn before the ale, so the mug body covers the handle's left end, which
        // starts at x 58 inside a body ending at x 70.
        p.drawPath(handle);
        // The ale.
        QLinearGradient ale(body.topLeft(), body.topRight());
        ale.setColorAt(0, QColor(150, 70, 5));
        ale.setColorAt(0.3, QColor(240, 165, 35));
        ale.setColorAt(0.5, QColor(255, 200, 80));
        ale.setColorAt(1, QColor(135, 60, 5));
        p.setBrush(ale);
        p.setPen(Qt::NoPen);
        p.drawPath(mug);
        // Thick glass base.
        QLinearGradient base(0, 84, 0, 94);
        base.setColorAt(0, QColor(255, 225, 150, 160));
        base.setColorAt(1, QColor(170, 120, 50, 220));
        p.setBrush(base);
        p.drawRoundedRect(QRectF(body.left(), 84, body.width(), 10), 6, 6);
        // Dimples.
        p.setBrush(Qt::NoBrush);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                const QPointF c(body.left() + 9 + col * 12.5 + (row % 2) * 6, body.top() + 18 + row * 15);
                // Odd rows shift 6 right, so their last dimple, at x 66.5, passes the limit of 66
                // and is skipped: even rows get four dimples, odd rows three.
                if (c.x() > body.right() - 4)
                    continue;
                QRadialGradient dg(c - QPointF(1.5, 1.5), 6);
                dg.setColorAt(0, QColor(255, 245, 210, 120));
                dg.setColorAt(1, QColor(255, 245, 210, 0));
                p.setBrush(dg);
                p.setPen(QPen(QColor(120, 60, 10, 90), 0.6));
                p.drawEllipse(c, 5, 6);
            }
        // Bubbles.
        Rng rng(3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 245, 200, 180));
        for (int i = 0; i < 18; ++i)
            p.drawEllipse(QPointF(rng.range(body.left() + 5, body.right() - 5), rng.range(36, 84)), 0.9, 0.9);
        // Glass outline and shine.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(90, 50, 10), 1.3));
        p.drawPath(mug);
        p.setPen(QPen(QColor(255, 255, 255, 190), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(body.left() + 6, body.top() + 12), QPointF(body.left() + 6, body.bottom() - 12));
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(body.right() - 6, body.top() + 14), QPointF(body.right() - 6, body.bottom() - 14));
        // Foam head spilling over the rim, with one drip down the side.
        QPainterPath foam;
        // Winding fill keeps the overlaps between the ellipses filled rather than cancelling them
        // out.
        foam.setFillRule(Qt::WindingFill);
        foam.addEllipse(QRectF(10, 16, 20, 16));
        foam.addEllipse(QRectF(22, 10, 22, 18));
        foam.addEllipse(QRectF(38, 12, 20, 16));
        foam.addEllipse(QRectF(52, 16, 22, 16));
        foam.addRoundedRect(QRectF(12, 22, 60, 12), 6, 6);
        QPainterPath drip;
        drip.addRoundedRect(QRectF(15, 26, 7, 20), 3.5, 3.5);
        // simplified merges the ellipses, bar and drip into one outline, so the pen below traces
        // only the outer edge of the head rather than every shape's border.
        foam = foam.united(drip).simplified();
        QLinearGradient fg(0, 10, 0, 46);
        fg.setColorAt(0, QColor(255, 255, 252));
        fg.setColorAt(1, QColor(236, 220, 185));
        p.setBrush(fg);
        p.setPen(QPen(QColor(170, 140, 95), 0.9));
        p.drawPath(foam);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        // The two white dabs are drawn after the outline so they sit on top of it as highlights.
        p.drawEllipse(QPointF(30, 16), 4, 2.5);
        p.drawEllipse(QPointF(50, 17), 3, 2);
    }
    return big.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void makeFeature(Output& out)
{
    out.save(banner(), QStringLiteral("images/freespins_banner.png"));
    out.save(glass(), QStringLiteral("images/glass.png"));
}

}  // namespace art
