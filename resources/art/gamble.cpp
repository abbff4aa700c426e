// The gamble: its panel, the four aces, the joker card back, the suit tiles, WIN and LOSE.
#include "art.h"

#include <QPainter>

#include <cmath>

namespace art {

namespace {

// makeGamble sets the file order with its own array, not from these enumerators.
enum class Suit { Hearts, Clubs, Diamonds, Spades };

// Chooses between the red and the black palettes in paintSuit and the ink colour of the ace
// corners.
bool isRed(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds; }

// Suit signs drawn in a unit square, mapped onto r.
QPainterPath suitPath(Suit s, const QRectF& r)
{
    QPainterPath p;
    // Winding fill keeps overlapping parts filled: the club's three lobes, centre disc and stem
    // overlap, and with an odd-even rule the shared areas would become holes.
    p.setFillRule(Qt::WindingFill);
    switch (s) {
    case Suit::Hearts:
        // The heart starts at its bottom point and runs round both lobes, which meet at the notch
        // at (0.5, 0.18).
        p.moveTo(0.5, 1.0);
        p.cubicTo(0.35, 0.85, 0.0, 0.62, 0.0, 0.32);
        p.cubicTo(0.0, 0.12, 0.14, 0.0, 0.28, 0.0);
        p.cubicTo(0.40, 0.0, 0.47, 0.08, 0.5, 0.18);
        p.cubicTo(0.53, 0.08, 0.60, 0.0, 0.72, 0.0);
        p.cubicTo(0.86, 0.0, 1.0, 0.12, 1.0, 0.32);
        p.cubicTo(1.0, 0.62, 0.65, 0.85, 0.5, 1.0);
        p.closeSubpath();
        break;
    case Suit::Diamonds:
        // The diamond spans x from 0.12 to 0.88, so it is narrower than the square it is mapped
        // from.
        p.moveTo(0.5, 0.0);
        p.quadTo(0.66, 0.28, 0.88, 0.5);
        p.quadTo(0.66, 0.72, 0.5, 1.0);
        p.quadTo(0.34, 0.72, 0.12, 0.5);
        p.quadTo(0.34, 0.28, 0.5, 0.0);
        p.closeSubpath();
        break;
    case Suit::Spades:
        // The spade's two lobes end at x 0.47 and 0.53 at height 0.74, where the stem starts and
        // flares to a base from 0.3 to 0.7.
        p.moveTo(0.5, 0.0);
        p.cubicTo(0.65, 0.16, 1.0, 0.36, 1.0, 0.6);
        p.cubicTo(1.0, 0.77, 0.87, 0.86, 0.73, 0.86);
        p.cubicTo(0.63, 0.86, 0.56, 0.81, 0.53, 0.74);
        p.quadTo(0.56, 0.93, 0.7, 1.0);
        p.lineTo(0.3, 1.0);
        p.quadTo(0.44, 0.93, 0.47, 0.74);
        p.cubicTo(0.44, 0.81, 0.37, 0.86, 0.27, 0.86);
        p.cubicTo(0.13, 0.86, 0.0, 0.77, 0.0, 0.6);
        p.cubicTo(0.0, 0.36, 0.35, 0.16, 0.5, 0.0);
        p.closeSubpath();
        break;
    case Suit::Clubs:
        // Three lobes of radius 0.23 around a smaller disc that fills the gap between them; the
        // stem starts at y 0.55, inside that disc.
        p.addEllipse(QPointF(0.5, 0.25), 0.23, 0.23);
        p.addEllipse(QPointF(0.25, 0.58), 0.23, 0.23);
        p.addEllipse(QPointF(0.75, 0.58), 0.23, 0.23);
        p.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
        p.moveTo(0.46, 0.55);
        p.lineTo(0.54, 0.55);
        p.quadTo(0.56, 0.92, 0.7, 1.0);
        p.lineTo(0.3, 1.0);
        p.quadTo(0.44, 0.92, 0.46, 0.55);
        p.closeSubpath();
        break;
    }
    // Map before simplifying: simplifying flattens curves at the path's own scale.
    QTransform t;
    t.translate(r.left(), r.top());
    // Width and height scale separately, so a box that is not square stretches the sign; the 56 by
    // 62 centre pip makes the ace's sign slightly taller than wide.
    t.scale(r.width(), r.height());
    return t.map(p).simplified();
}

// Draws in three layers: an optional soft shadow, the suit in a diagonal red or black gradient,
// and a highlight clipped to the sign.
void paintSuit(QPainter& p, Suit s, const QRectF& r, bool shadow = true)
{
    QPainterPath path = suitPath(s, r);
    if (shadow)
        dropShadow(p, path, {r.width() * 0.03, r.height() * 0.04}, r.width() * 0.04, QColor(0, 0, 0, 110));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    if (isRed(s)) {
        g.setColorAt(0, QColor(255, 90, 90));
        g.setColorAt(0.5, QColor(210, 10, 25));
        g.setColorAt(1, QColor(120, 0, 10));
    } else {
        g.setColorAt(0, QColor(100, 100, 110));
        g.setColorAt(0.5, QColor(25, 25, 30));
        g.setColorAt(1, QColor(0, 0, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    // A soft highlight on the upper left.
    p.save();
    // Clipping to the sign lets the highlight be filled over the whole box while showing only
    // inside the suit.
    p.setClipPath(path);
    QRadialGradient hl(r.topLeft() + QPointF(r.width() * 0.3, r.height() * 0.25), r.width() * 0.45);
    hl.setColorAt(0, QColor(255, 255, 255, 110));
    hl.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(hl);
    p.drawRect(r);
    p.restore();
}

QImage ace(Suit s)
{
    // The card is drawn at double size, in 100 by 153 logical units on a 200 by 306 image, and
    // scaled down at the end like the other doubled pictures here.
    QImage big = newImage(200, 306);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        const QRectF card(0.5, 0.5, 99, 152);
        QPainterPath shape;
        shape.addRoundedRect(card, 8, 8);
        QLinearGradient paper(card.topLeft(), card.bottomRight());
        paper.setColorAt(0, QColor(255, 255, 252));
        paper.setColorAt(1, QColor(240, 236, 225));
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(paper);
        p.drawPath(shape);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 170, 90, 160), 0.8));
        p.drawRoundedRect(card.adjusted(4, 4, -4, -4), 5, 5);
        const QColor ink = isRed(s) ? QColor(200, 10, 25) : QColor(20, 20, 24);
        // Paints the corner index, the letter A over a small suit sign without its shadow, in card
        // coordinates near the top left.
        auto corner = [&] {
            QPainterPath a = fittedTextPath(QStringLiteral("A"), serif(22), QRectF(6, 7, 16, 18));
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(a);
            paintSuit(p, s, QRectF(7.5, 28, 13, 13), false);
        };
        corner();
        p.save();
        // Translate then rotate maps a point (x, y) to (100 - x, 153 - y), so the second index
        // lands bottom right, upside down: the A box corner at (6, 7) goes to (94, 146).
        p.translate(100, 153);
        p.rotate(180);
        corner();
        p.restore();
        // The big centre pip; the ace of spades gets its traditional flourish.
        const QRectF pip(22, 44, 56, 62);
        if (s == Suit::Spades) {
            QRadialGradient halo(pip.center(), 44);
            halo.setColorAt(0, QColor(230, 200, 120, 120));
            halo.setColorAt(1, QColor(230, 200, 120, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(pip.center(), 44, 44);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(170, 130, 40), 1.2));
            p.drawEllipse(pip.center(), 38, 40);
            p.setPen(QPen(QColor(170, 130, 40), 0.6));
            p.drawEllipse(pip.center(), 35, 37);
            // Eight sparkles at 45 degree steps on the outer ring's 38 by 40 radii, the first 38
            // units right of the pip centre.
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                sparkle(p, pip.center() + QPointF(38 * std::cos(a), 40 * std::sin(a)), 3, QColor(220, 180, 70));
            }
            // The spade is inset 4 units so it sits inside the rings.
            paintSuit(p, s, pip.adjusted(4, 4, -4, -4));
        } else {
            paintSuit(p, s, pip);
        }
    }
    return big.scaled(100, 153, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage jokerBack()
{
    QImage big = newImage(200, 306);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        const QRectF card(0.5, 0.5, 99, 152);
        QPainterPath shape;
        shape.addRoundedRect(card, 8, 8);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(250, 248, 240));
        p.drawPath(shape);
        // The blue back is inset 5 units, leaving a white margin of card round it.
        const QRectF back = card.adjusted(5, 5, -5, -5);
        QPainterPath backPath;
        backPath.addRoundedRect(back, 5, 5);
        QLinearGradient bg(back.topLeft(), back.bottomRight());
        bg.setColorAt(0, QColor(40, 60, 170));
        bg.setColorAt(1, QColor(10, 20, 90));
        p.setBrush(bg);
        p.setPen(Qt::NoPen);
        p.drawPath(backPath);
        // Gold lattice.
        p.save();
        p.setClipPath(backPath);
        p.setPen(QPen(QColor(230, 190, 90, 150), 0.9));
        // Each step draws one down-right and one down-left line from the top edge; starting far
        // left at -160 and running past the width lets both sets cross the whole clipped back.
        for (double d = -160; d < 200; d += 9) {
            p.drawLine(QPointF(back.left() + d, back.top()), QPointF(back.left() + d + 160, back.top() + 160));
            p.drawLine(QPointF(back.left() + d, back.top()), QPointF(back.left() + d - 160, back.top() + 160));
        }
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(240, 200, 100), 1.5));
        p.drawPath(backPath);
        // Medallion with a jester's cap and the word JOKER.
        const QPointF c(50, 74);
        QPainterPath medal;
        medal.addEllipse(c, 33, 42);
        // The medallion's shadow goes down first so the medallion covers all but its offset edge.
        dropShadow(p, medal, {1, 1.5}, 2, QColor(0, 0, 0, 150));
        QRadialGradient mg(c - QPointF(8, 12), 48);
        mg.setColorAt(0, QColor(255, 250, 230));
        mg.setColorAt(1, QColor(225, 210, 170));
        p.setBrush(mg);
        p.setPen(QPen(QColor(190, 145, 40), 2));
        p.drawPath(medal);
        const QColor capColours[3] = {QColor(215, 25, 35), QColor(30, 150, 60), QColor(120, 40, 180)};
        const QPointF tips[3] = {QPointF(24, 50), QPointF(50, 34), QPointF(76, 50)};
        // Each cap point is a closed shape whose base sits on y 80 and whose sides curve up to its
        // tip; for i = 1 the base runs from x 39 to 55 and the tip is at (50, 34).
        for (int i = 0; i < 3; ++i) {
            QPainterPath point;
            point.moveTo(36 + i * 3, 80);
            point.quadTo(tips[i].x() - 6 + i * 2, tips[i].y() + 16, tips[i].x(), tips[i].y());
            point.quadTo(tips[i].x() + 8 - i * 3, tips[i].y() + 20, 58 + i * 3 - 6, 80);
            point.closeSubpath();
            QLinearGradient cg(tips[i], QPointF(50, 80));
            cg.setColorAt(0, lighter(capColours[i], 0.3));
            cg.setColorAt(1, darker(capColours[i], 0.3));
            p.setBrush(cg);
            p.setPen(QPen(QColor(40, 10, 10), 0.9));
            p.drawPath(point);
        }
        // The band is drawn after the points so it covers where their bases meet, and the bells
        // after that so they sit on the tips.
        QRectF band(32, 78, 36, 8);
        p.setBrush(brassGradient(band.topLeft(), band.bottomLeft()));
        p.drawRoundedRect(band, 3, 3);
        for (QPointF tip : tips) {
            QRadialGradient bell(tip - QPointF(1, 1), 4);
            bell.setColorAt(0, QColor(255, 250, 200));
            bell.setColorAt(1, QColor(190, 130, 20));
            p.setBrush(bell);
            p.setPen(QPen(QColor(90, 60, 5), 0.6));
            p.drawEllipse(tip, 3.6, 3.6);
        }
        // The word sits in the lower part of the medallion, below the band.
        QPainterPath word = fittedTextPath(QStringLiteral("JOKER"), serif(15), QRectF(28, 90, 44, 12));
        Lettering l;
        l.top = QColor(255, 120, 110);
        l.middle = QColor(200, 15, 25);
        l.bottom = QColor(110, 0, 5);
        l.edge = QColor(255, 240, 200);
        l.edgeWidth = 2;
        l.rimWidth = 0;
        l.gloss = 0.2;
        l.shadowOffset = {0.5, 0.8};
        l.shadowBlur = 0.8;
        paintLettering(p, word, l);
        sparkle(p, QPointF(50, 24), 5, QColor(255, 230, 140));
        sparkle(p, QPointF(50, 126), 5, QColor(255, 230, 140));
    }
    return big.scaled(100, 153, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage suitTile(Suit s)
{
    // Doubled like the cards: 50 by 50 logical units on a 100 by 100 image.
    QImage big = newImage(100, 100);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        const QRectF r(0.5, 0.5, 49, 49);
        QPainterPath tile;
        tile.addRoundedRect(r, 7, 7);
        p.setPen(QPen(QColor(90, 60, 10), 1));
        p.setBrush(brassGradient(r.topLeft(), r.bottomRight()));
        p.drawPath(tile);
        // An ivory inset 3 units inside the brass frame; the suit box (10, 9, 30, 32) is placed
        // inside it.
        const QRectF inner = r.adjusted(3, 3, -3, -3);
        QRadialGradient ivory(inner.center() - QPointF(6, 8), 36);
        ivory.setColorAt(0, QColor(255, 253, 245));
        ivory.setColorAt(1, QColor(228, 220, 200));
        p.setBrush(ivory);
        p.setPen(QPen(QColor(150, 110, 40), 0.6));
        p.drawRoundedRect(inner, 5, 5);
        paintSuit(p, s, QRectF(10, 9, 30, 32));
    }
    return big.scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Unlike the other pictures here, the panel is painted straight at its final 254 by 375 size,
// without a doubled pass.
QImage panel()
{
    QImage img = newImage(254, 375, QColor(0, 0, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, 254, 375);
    QLinearGradient base(all.topLeft(), all.bottomRight());
    base.setColorAt(0, QColor(40, 20, 120));
    base.setColorAt(0.5, QColor(90, 20, 110));
    base.setColorAt(1, QColor(20, 40, 120));
    p.fillRect(all, base);
    // Abstract swirl of coloured discs and ribbons.
    Rng rng(404);
    const QColor hues[] = {QColor(255, 80, 80), QColor(255, 180, 40), QColor(250, 240, 80), QColor(60, 220, 120),
                           QColor(60, 180, 255), QColor(190, 90, 255), QColor(255, 90, 200)};
    for (int i = 0; i < 38; ++i) {
        // Centres may fall up to 20 units outside the panel, so discs near the edges are cut off.
        const QPointF c(rng.range(-20, 274), rng.range(-20, 395));
        const double r = rng.range(12, 60);
        QRadialGradient g(c, r);
        // Discs pick a random hue; the ribbons below take the hues in order, one each.
        const QColor h = hues[rng.next() % 7];
        g.setColorAt(0, withAlpha(h, 120));
        g.setColorAt(0.7, withAlpha(h, 50));
        g.setColorAt(1, withAlpha(h, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    for (int i = 0; i < 7; ++i) {
        QPainterPath ribbon;
        const double y0 = rng.range(0, 375);
        ribbon.moveTo(-10, y0);
        // Each ribbon crosses the panel from x -10 to 264, just beyond both sides, with its
        // control points and end drifting from its start height.
        ribbon.cubicTo(80, y0 + rng.range(-120, 120), 170, y0 + rng.range(-120, 120), 264, y0 + rng.range(-60, 60));
        p.setPen(QPen(withAlpha(hues[i % 7], 90), rng.range(3, 9), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ribbon);
    }
    // Light band under the blue "At Risk" words.
    QRectF top(8, 3, 238, 30);
    QPainterPath topPath;
    topPath.addRoundedRect(top, 10, 10);
    QLinearGradient tg(top.topLeft(), top.bottomLeft());
    tg.setColorAt(0, QColor(255, 250, 225, 235));
    tg.setColorAt(1, QColor(240, 220, 160, 235));
    p.setBrush(tg);
    p.setPen(QPen(QColor(200, 150, 40), 1.5));
    p.drawPath(topPath);
    // Dark band under the yellow win amounts.
    QRectF mid(24, 34, 206, 34);
    QPainterPath midPath;
    midPath.addRoundedRect(mid, 8, 8);
    p.setBrush(QColor(10, 5, 40, 190));
    p.setPen(QPen(QColor(200, 150, 40, 200), 1));
    p.drawPath(midPath);
    // The card table: green felt under the suits and the card.
    QRectF felt(8, 68, 238, 166);
    QPainterPath feltPath;
    feltPath.addRoundedRect(felt, 12, 12);
    // The shadow goes down before the felt so the felt covers it except along the offset.
    dropShadow(p, feltPath, {0, 2}, 3, QColor(0, 0, 0, 160));
    QRadialGradient fg(felt.center(), 150);
    fg.setColorAt(0, QColor(30, 130, 70));
    fg.setColorAt(1, QColor(8, 60, 30));
    p.setBrush(fg);
    p.setPen(Qt::NoPen);
    p.drawPath(feltPath);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(brassGradient(felt.topLeft(), felt.bottomLeft()), 2.5));
    p.drawPath(feltPath);
    p.setPen(QPen(QColor(255, 230, 150, 80), 1, Qt::DashLine));
    p.drawRoundedRect(felt.adjusted(5, 5, -5, -5), 9, 9);
    // Recess for the drawn card.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 30, 10, 140));
    // The 110 by 163 recess leaves 5 units round a 100 by 153 card picture.
    p.drawRoundedRect(QRectF(69, 69, 110, 163), 8, 8);
    // Slot for the past-history row and a light band for its title.
    QRectF hist(16, 260, 222, 40);
    p.setBrush(QColor(10, 5, 40, 150));
    p.setPen(QPen(QColor(200, 150, 40, 200), 1));
    p.drawRoundedRect(hist, 8, 8);
    QRectF title(30, 298, 194, 28);
    QPainterPath titlePath;
    titlePath.addRoundedRect(title, 10, 10);
    QLinearGradient ttg(title.topLeft(), title.bottomLeft());
    ttg.setColorAt(0, QColor(255, 250, 225, 235));
    ttg.setColorAt(1, QColor(240, 220, 160, 235));
    p.setBrush(ttg);
    p.setPen(QPen(QColor(200, 150, 40), 1.2));
    p.drawPath(titlePath);
    // Gold border round the whole panel.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 10, 0), 4));
    // The 4 wide dark line centred 1 unit in reaches 3 units inward; the 2.5 wide brass line
    // centred 2 units in covers most of it, leaving a thin dark line at the outer edge.
    p.drawRect(all.adjusted(1, 1, -1, -1));
    p.setPen(QPen(brassGradient(all.topLeft(), all.bottomRight()), 2.5));
    p.drawRect(all.adjusted(2, 2, -2, -2));
    return img;
}

// Doubled like the cards: 150 by 30 logical units on a 300 by 60 image. A corner radius of 14 on a
// 28-high pill makes its ends fully round.
QImage badge(const QString& text, QColor base, QColor textTop, QColor textBottom)
{
    QImage big = newImage(300, 60);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2, 2);
        const QRectF r(1, 1, 148, 28);
        QPainterPath pill;
        pill.addRoundedRect(r, 14, 14);
        p.setPen(QPen(QColor(30, 15, 0), 1.5));
        p.setBrush(brassGradient(r.topLeft(), r.bottomLeft()));
        p.drawPath(pill);
        const QRectF in = r.adjusted(3, 3, -3, -3);
        QLinearGradient g(in.topLeft(), in.bottomLeft());
        g.setColorAt(0, lighter(base, 0.35));
        g.setColorAt(0.5, base);
        g.setColorAt(1, darker(base, 0.4));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(in, 11, 11);
        Lettering l;
        l.top = textTop;
        // The middle colour is the halfway mix of the two text colours given.
        l.middle = mix(textTop, textBottom, 0.5);
        l.bottom = textBottom;
        l.edge = QColor(20, 5, 0);
        l.edgeWidth = 3;
        l.rimWidth = 0;
        l.gloss = 0.3;
        l.shadowOffset = {1, 1.2};
        l.shadowBlur = 1;
        paintLettering(p, fittedTextPath(text, comic(24), in.adjusted(8, 2, -8, -2)), l);
        sparkle(p, QPointF(r.left() + 16, r.top() + 8), 4, QColor(255, 245, 190));
        sparkle(p, QPointF(r.right() - 16, r.bottom() - 8), 4, QColor(255, 245, 190));
        // The gloss is clipped to the inner pill and fades out by its middle; it is drawn last, so
        // it lies over the text and sparkles too.
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(in, 11, 11);
        p.setClipPath(clip);
        QLinearGradient gl(in.topLeft(), QPointF(in.left(), in.center().y()));
        gl.setColorAt(0, QColor(255, 255, 255, 110));
        gl.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(in, gl);
        p.restore();
    }
    return big.scaled(150, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// File numbers pair up: the ace for the suit at index i is i + 1 and its suit tile i + 6, with the
// joker back as 5; Hearts is 1 and 6, Spades 4 and 9.
void makeGamble(Output& out)
{
    out.save(panel(), QStringLiteral("images/gamble_panel.png"));
    const Suit order[4] = {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades};
    for (int i = 0; i < 4; ++i)
        out.save(ace(order[i]), QStringLiteral("images/cards/%1.png").arg(i + 1));
    out.save(jokerBack(), QStringLiteral("images/cards/5.png"));
    for (int i = 0; i < 4; ++i)
        out.save(suitTile(order[i]), QStringLiteral("images/cards/%1.png").arg(i + 6));
    out.save(badge(QStringLiteral("WIN"), QColor(20, 150, 60), QColor(255, 250, 190), QColor(240, 170, 20)),
             QStringLiteral("images/gamble_win.png"));
    out.save(badge(QStringLiteral("LOSE"), QColor(170, 15, 20), QColor(255, 255, 255), QColor(190, 190, 200)),
             QStringLiteral("images/gamble_lose.png"));
}

}  // namespace art
