/*
 * Paints every reel symbol and the reels' animation frames as vector drawings and turns them into
 * images. Each painter draws in a fixed square whose centre is (62.5, 62.5), and renderAt scales
 * that square to the pixel size asked for. symbolArt paints at twice the size, shrinks the result
 * and caches it by symbol and size, while paintSymbol picks the painter for a Symbol. Several
 * painters share roundSign, fitInto, glossOver and the lettering helpers. symbolCell,
 * scatterFrame, wildFrame and highlightCell lay their art over paintCellBackground, while
 * multiplierFrame paints on a white ground that it forces to stay pure white.
 */
#include "symbols.h"

#include "kit.h"

#include <QPainterPathStroker>

#include <cmath>
#include <functional>
#include <map>

namespace art {

// Gives the name part of each symbol's file, as in images/symbol_<name>.png written by
// makeSymbols. The return after the switch is reached only for a value that no case names.
QString symbolFileName(Symbol s)
{
    switch (s) {
    case Symbol::J: return QStringLiteral("J");
    case Symbol::K: return QStringLiteral("K");
    case Symbol::Q: return QStringLiteral("Q");
    case Symbol::Dartboard: return QStringLiteral("dartboard");
    case Symbol::Barrel: return QStringLiteral("barrel");
    case Symbol::Cocktails: return QStringLiteral("cocktails");
    case Symbol::BeerTaps: return QStringLiteral("beertaps");
    case Symbol::ElephantSign: return QStringLiteral("elephantsign");
    case Symbol::StagSign: return QStringLiteral("stagsign");
    case Symbol::PortraitSign: return QStringLiteral("portraitsign");
    case Symbol::Wild: return QStringLiteral("wild");
    case Symbol::Scatter: return QStringLiteral("scatter");
    }
    return {};
}

// Reads one letter of a reel strip. Any letter not listed, including the strips' 'S', gives
// Scatter, so a mistyped letter shows up as a scatter rather than failing.
Symbol symbolFromLetter(char c)
{
    switch (c) {
    case 'J': return Symbol::J;
    case 'K': return Symbol::K;
    case 'Q': return Symbol::Q;
    case 'D': return Symbol::Dartboard;
    case 'B': return Symbol::Barrel;
    case 'C': return Symbol::Cocktails;
    case 'T': return Symbol::BeerTaps;
    case 'E': return Symbol::ElephantSign;
    case 'G': return Symbol::StagSign;
    case 'P': return Symbol::PortraitSign;
    case 'W': return Symbol::Wild;
    default: return Symbol::Scatter;
    }
}

// save and restore keep the antialiasing hint and the seam pens from leaking into the caller's
// painting. The radial light has radius 0.62 of the width: in a 125-wide cell it reaches 77.5,
// while the corners lie 88.4 from the centre. The corners therefore take the end colour, a slight
// brown darkening.
void paintCellBackground(QPainter& p, const QRectF& cell)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Warm parchment, lit from the middle, like a reel strip under pub lights.
    QLinearGradient g(cell.topLeft(), cell.bottomLeft());
    g.setColorAt(0, QColor(236, 219, 184));
    g.setColorAt(0.5, QColor(252, 243, 222));
    g.setColorAt(1, QColor(228, 208, 170));
    p.fillRect(cell, g);
    QRadialGradient r(cell.center(), cell.width() * 0.62);
    r.setColorAt(0, QColor(255, 252, 238, 150));
    r.setColorAt(0.7, QColor(255, 246, 220, 0));
    r.setColorAt(1, QColor(150, 110, 60, 60));
    p.fillRect(cell, r);
    // A faint seam between cells.
    p.setPen(QPen(QColor(170, 140, 95, 120), 1));
    // The half-unit offsets centre each 1-wide line on one pixel row at scale 1. A dark line on
    // the top row with a light one below it makes stacked cells in a reel strip meet at a groove.
    p.drawLine(QPointF(cell.left(), cell.top() + 0.5), QPointF(cell.right(), cell.top() + 0.5));
    p.setPen(QPen(QColor(255, 255, 245, 140), 1));
    p.drawLine(QPointF(cell.left(), cell.top() + 1.5), QPointF(cell.right(), cell.top() + 1.5));
    p.restore();
}

namespace {
// Near-black used as the outline and backing colour by several painters below.
const QColor kInk(28, 18, 10);
}  // namespace

// ---------------------------------------------------------------- cocktails

void paintCocktailGlass(QPainter& p, QColor drinkLight, QColor drinkDark, bool cherry)
{
    // Local frame: rim centre at (0, 0), foot at y = 66.
    QPainterPath bowl;
    // The bowl is a triangle 50 wide at the rim, narrowing to 4.4 at y = 33 where the stem starts.
    // The drink is the same shape, inset 3.5 at the sides and 5 below the rim.
    bowl.moveTo(-25, 0);
    bowl.lineTo(25, 0);
    bowl.lineTo(2.2, 33);
    bowl.lineTo(-2.2, 33);
    bowl.closeSubpath();
    QPainterPath drink;
    drink.moveTo(-21.5, 5);
    drink.lineTo(21.5, 5);
    drink.lineTo(1.8, 32);
    drink.lineTo(-1.8, 32);
    drink.closeSubpath();
    QPainterPath stem;
    stem.addRect(QRectF(-1.6, 33, 3.2, 31));
    QPainterPath foot;
    foot.addEllipse(QRectF(-16, 62, 32, 7));
    // The union is used only for the shadow, so the overlapping bowl, stem and foot cast one even
    // shadow instead of darker overlaps.
    QPainterPath all = bowl.united(stem).united(foot);
    dropShadow(p, all, {2.5, 3}, 3, QColor(0, 0, 0, 120));

    p.setPen(Qt::NoPen);
    // The translucent bowl is filled before the drink, so the drink shows at full colour inside
    // it. Outlines and highlight streaks come after all fills so they lie on top.
    p.setBrush(QColor(215, 235, 250, 110));
    p.drawPath(bowl);
    QLinearGradient dg(-20, 5, 20, 30);
    dg.setColorAt(0, drinkLight);
    dg.setColorAt(1, drinkDark);
    p.setBrush(dg);
    p.drawPath(drink);
    p.setBrush(QColor(255, 255, 255, 70));
    // A pale ellipse across the rim width marks the drink's surface.
    p.drawEllipse(QRectF(-21.5, 3.2, 43, 3.6));
    QLinearGradient sg(-3, 0, 3, 0);
    sg.setColorAt(0, QColor(170, 200, 220));
    sg.setColorAt(0.5, QColor(250, 253, 255));
    sg.setColorAt(1, QColor(150, 180, 205));
    p.setBrush(sg);
    p.drawPath(stem);
    QLinearGradient fgr(-16, 0, 16, 0);
    fgr.setColorAt(0, QColor(160, 190, 215));
    fgr.setColorAt(0.5, QColor(245, 250, 255));
    fgr.setColorAt(1, QColor(140, 170, 200));
    p.setBrush(fgr);
    p.drawPath(foot);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 90, 120), 1.1));
    p.drawPath(bowl);
    p.drawPath(foot);
    p.setPen(QPen(QColor(255, 255, 255, 210), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-20, 3), QPointF(-5, 25));
    p.drawLine(QPointF(-0.5, 36), QPointF(-0.5, 60));
    // The cherry's stalk is drawn first so the fruit at (4, 8) covers its lower end. A small white
    // highlight then goes up and left of the fruit's centre.
    if (cherry) {
        p.setPen(QPen(QColor(90, 60, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 8), QPointF(14, -14));
        QRadialGradient cg(QPointF(2, 6), 6);
        cg.setColorAt(0, QColor(255, 120, 120));
        cg.setColorAt(0.5, QColor(210, 10, 30));
        cg.setColorAt(1, QColor(110, 0, 10));
        p.setBrush(cg);
        p.setPen(QPen(QColor(80, 0, 0), 0.8));
        p.drawEllipse(QPointF(4, 8), 5, 5);
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(2.5, 6.3), 1.3, 1);
    } else {
        // Lemon wheel on the rim and a paper umbrella.
        p.setPen(QPen(QColor(170, 140, 10), 0.8));
        p.setBrush(QColor(255, 230, 60));
        p.drawEllipse(QPointF(19, -1), 7, 7);
        p.setBrush(QColor(255, 248, 170));
        p.drawEllipse(QPointF(19, -1), 5, 5);
        p.setPen(QPen(QColor(230, 200, 40), 0.6));
        // Six spokes at 60° steps, each 4.6 long from the wheel centre, stay inside the 5-radius
        // flesh disc.
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            p.drawLine(QPointF(19, -1), QPointF(19 + 4.6 * std::cos(a), -1 + 4.6 * std::sin(a)));
        }
        p.setPen(QPen(QColor(120, 80, 30), 1.1));
        p.drawLine(QPointF(-6, 10), QPointF(-14, -20));
        // The canopy curves from (-28, -16) over to (0, -24), then closes back through (-14, -20).
        // That point is the top of the stick line above, and the two ribs also start there.
        QPainterPath umb;
        umb.moveTo(-28, -16);
        umb.quadTo(-16, -34, 0, -24);
        umb.lineTo(-14, -20);
        umb.closeSubpath();
        QLinearGradient ug(-28, -30, 0, -18);
        ug.setColorAt(0, QColor(255, 90, 160));
        ug.setColorAt(1, QColor(190, 20, 100));
        p.setBrush(ug);
        p.setPen(QPen(QColor(110, 10, 60), 0.8));
        p.drawPath(umb);
        p.setPen(QPen(QColor(255, 220, 240), 0.7));
        p.drawLine(QPointF(-14, -20), QPointF(-20, -28));
        p.drawLine(QPointF(-14, -20), QPointF(-9, -28.5));
    }
}


namespace {

void letter(QPainter& p, const QString& ch, QColor top, QColor mid, QColor bottom)
{
    // The letter is fitted into a box 97 wide and 105 high inside the cell, starting from a serif
    // of size 112. Only the three gradient colours differ between J, K and Q.
    QPainterPath path = fittedTextPath(ch, serif(112), QRectF(14, 10, 97, 105));
    Lettering s;
    s.top = top;
    s.middle = mid;
    s.bottom = bottom;
    s.edgeWidth = 9;
    s.rimWidth = 4.5;
    s.shadowOffset = {3, 4};
    s.shadowBlur = 4;
    paintLettering(p, path, s);
}

// A round pub sign: brass rim around a coloured field. Returns the field's radius.
double roundSign(QPainter& p, QPointF c, double r, QColor fieldLight, QColor fieldDark)
{
    // Layers from the outside in: an ink disc of radius r, brass at r − 1.5, brass with the
    // gradient reversed at r − 6 to form a bevelled ring, then the field at r − 8.5. With r = 56
    // the field radius is 47.5, which the sign painters use to place and clip their figures.
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    dropShadow(p, disc, {2.5, 3.5}, 3.5, QColor(0, 0, 0, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(c, r, r);
    p.setBrush(brassGradient(c - QPointF(r, r), c + QPointF(r, r)));
    p.drawEllipse(c, r - 1.5, r - 1.5);
    p.setBrush(brassGradient(c + QPointF(r, r), c - QPointF(r, r)));
    p.drawEllipse(c, r - 6, r - 6);
    const double fr = r - 8.5;
    // The light spot sits up and left of centre by 0.3 and 0.35 of the field radius. The gradient
    // radius of 1.3 × fr reaches past the far edge, so the dark colour is barely met there.
    QRadialGradient f(c - QPointF(fr * 0.3, fr * 0.35), fr * 1.3);
    f.setColorAt(0, fieldLight);
    f.setColorAt(1, fieldDark);
    p.setBrush(f);
    p.setPen(QPen(darker(fieldDark, 0.5), 1.2));
    p.drawEllipse(c, fr, fr);
    // Little brass studs round the rim.
    for (int i = 0; i < 12; ++i) {
        // Twelve studs at 30° steps, offset 15° so none sits straight up. They lie on radius r −
        // 3.8, inside the brass band between r − 6 and r − 1.5.
        const double a = i * M_PI / 6 + M_PI / 12;
        QPointF s(c.x() + (r - 3.8) * std::cos(a), c.y() + (r - 3.8) * std::sin(a));
        QRadialGradient sg(s - QPointF(0.6, 0.6), 1.8);
        sg.setColorAt(0, QColor(255, 250, 210));
        sg.setColorAt(1, QColor(120, 75, 15));
        p.setBrush(sg);
        p.setPen(Qt::NoPen);
        p.drawEllipse(s, 1.5, 1.5);
    }
    return fr;
}

// Maps a path into a box, keeping its proportions.
QTransform fitInto(const QRectF& src, const QRectF& box)
{
    // Taking the smaller ratio makes the whole source fit. The three steps act on a point in
    // reverse order: move src's centre to the origin, scale, then move to box's centre. For src
    // 100 × 50 centred at (50, 25) and box 80 × 80 centred at (40, 40), s = min(0.8, 1.6) = 0.8,
    // and (100, 25) maps to (80, 40).
    const double s = std::min(box.width() / src.width(), box.height() / src.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-src.center().x(), -src.center().y());
    return t;
}

// Clipped to the circle, an ellipse spanning from 1.55 r above the centre to 0.05 r below it shows
// only its lower part. The result is a white sheen that fades from the circle's top to its centre.
void glossOver(QPainter& p, QPointF c, double r)
{
    QPainterPath clip;
    clip.addEllipse(c, r, r);
    p.save();
    p.setClipPath(clip);
    QLinearGradient g(c - QPointF(0, r), c);
    g.setColorAt(0, QColor(255, 255, 255, 90));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(c.x() - r * 1.3, c.y() - r * 1.55, r * 2.6, r * 1.6));
    p.restore();
}

// ---------------------------------------------------------------- dartboard and pint

void pint(QPainter& p, const QRectF& box)
{
    // A nonic pint: straight, slightly tapered, with the bulge near the top.
    const double l = box.left(), t = box.top(), w = box.width(), h = box.height();
    QPainterPath glass;
    // Every point is a fraction of box, so the glass scales with it. The rim spans 0.02–0.98 of
    // the width, the bulge reaches full width 0.2 down, and the base spans 0.14–0.86 on a slight
    // curve.
    glass.moveTo(l + w * 0.02, t + h * 0.08);
    glass.lineTo(l + w * 0.98, t + h * 0.08);
    glass.lineTo(l + w * 1.0, t + h * 0.2);
    glass.lineTo(l + w * 0.86, t + h * 0.98);
    glass.quadTo(l + w * 0.5, t + h * 1.02, l + w * 0.14, t + h * 0.98);
    glass.lineTo(l + w * 0.0, t + h * 0.2);
    glass.closeSubpath();
    dropShadow(p, glass, {2.5, 3}, 3, QColor(0, 0, 0, 130));
    QLinearGradient beer(box.topLeft(), box.topRight());
    beer.setColorAt(0, QColor(150, 70, 5));
    beer.setColorAt(0.3, QColor(245, 170, 40));
    beer.setColorAt(0.55, QColor(255, 200, 80));
    beer.setColorAt(1, QColor(140, 65, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(beer);
    p.drawPath(glass);
    // Rising bubbles.
    Rng rng(7);
    // Fourteen bubbles are placed within the middle 60% of the width and between 35% and 92% of
    // the height, using an Rng made from a constant seed.
    p.setBrush(QColor(255, 240, 190, 170));
    for (int i = 0; i < 14; ++i)
        p.drawEllipse(QPointF(l + w * rng.range(0.2, 0.8), t + h * rng.range(0.35, 0.92)), 0.9, 0.9);
    // Foam head overflowing a little.
    QPainterPath foam;
    // The head runs from 0.02 w left of the glass to 0.02 w past its right side, so it overflows.
    // Seven scallops, 1.04 w / 6 apart, each peak at a control point 0.09 w back, with every other
    // one 0.03 h lower. A shallow curve then closes the underside.
    foam.moveTo(l - w * 0.02, t + h * 0.24);
    for (int i = 0; i <= 6; ++i) {
        const double x = l - w * 0.02 + i * w * 1.04 / 6;
        foam.quadTo(x - w * 0.09, t - h * 0.05 + (i % 2) * h * 0.03, x, t + h * 0.02);
    }
    foam.lineTo(l + w * 1.02, t + h * 0.24);
    foam.quadTo(l + w * 0.5, t + h * 0.3, l - w * 0.02, t + h * 0.24);
    QLinearGradient fg(box.topLeft(), QPointF(l, t + h * 0.3));
    fg.setColorAt(0, QColor(255, 255, 250));
    fg.setColorAt(1, QColor(238, 222, 190));
    p.setBrush(fg);
    p.setPen(QPen(QColor(150, 120, 80), 0.8));
    p.drawPath(foam);
    // Glass edge and shine.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 45, 5), 1.4));
    p.drawPath(glass);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(l + w * 0.18, t + h * 0.32), QPointF(l + w * 0.24, t + h * 0.88));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(l + w * 0.82, t + h * 0.34), QPointF(l + w * 0.76, t + h * 0.86));
}

void dartboard(QPainter& p)
{
    // The board is centred at (52, 54) with radius 45, left of the cell's centre, leaving the
    // lower right for the pint.
    const QPointF c(52, 54);
    const double R = 45;
    QPainterPath board;
    board.addEllipse(c, R, R);
    dropShadow(p, board, {2.5, 3.5}, 3.5, QColor(0, 0, 0, 150));
    p.setPen(Qt::NoPen);
    QRadialGradient rim(c - QPointF(10, 12), R * 1.2);
    rim.setColorAt(0, QColor(60, 55, 50));
    rim.setColorAt(1, QColor(8, 8, 8));
    p.setBrush(rim);
    p.drawEllipse(c, R, R);
    const QColor black(28, 26, 24), cream(242, 228, 192), red(206, 28, 32), green(24, 140, 66);
    // Paints 20 wedges of 18° between radii r0 and r1. The first starts at −99°, so wedge 0 spans
    // −99° to −81°, centred on straight up. Qt's arc angles run counter-clockwise, so they are
    // negated here to match the clockwise, y-down angles the wires use. The outer arc sweeps −18°
    // and the inner arc sweeps +18° back. Even wedges get red or black, odd ones green or cream.
    auto ringSegments = [&](double r0, double r1, bool scoring) {
        for (int i = 0; i < 20; ++i) {
            const double a0 = -99 + i * 18, a1 = a0 + 18;
            QPainterPath seg;
            seg.arcMoveTo(QRectF(c.x() - r1, c.y() - r1, 2 * r1, 2 * r1), -a0);
            seg.arcTo(QRectF(c.x() - r1, c.y() - r1, 2 * r1, 2 * r1), -a0, -18);
            seg.arcTo(QRectF(c.x() - r0, c.y() - r0, 2 * r0, 2 * r0), -a1, 18);
            seg.closeSubpath();
            const bool even = i % 2 == 0;
            p.setBrush(scoring ? (even ? red : green) : (even ? black : cream));
            p.drawPath(seg);
        }
    };
    // The first call fills the whole face in black and cream. The double ring (33–37) and treble
    // ring (19–22.5) are then painted over in red and green, lined up with the plain wedges
    // because both use the same angles.
    ringSegments(0.1, 37, false);
    ringSegments(33, 37, true);
    ringSegments(19, 22.5, true);
    // Wires.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 200, 205, 200), 0.6));
    // Wire rings sit at the four ring edges. Twenty radial wires follow the wedge boundaries from
    // the outer bull's edge (6.5) to the double ring's edge (37).
    for (double r : {37.0, 33.0, 22.5, 19.0})
        p.drawEllipse(c, r, r);
    for (int i = 0; i < 20; ++i) {
        const double a = (-99 + i * 18) * M_PI / 180;
        p.drawLine(c + QPointF(6.5 * std::cos(a), 6.5 * std::sin(a)), c + QPointF(37 * std::cos(a), 37 * std::sin(a)));
    }
    // Number ring ticks.
    p.setPen(QPen(QColor(235, 235, 235), 1.2, Qt::SolidLine, Qt::RoundCap));
    // Ticks at −90° + 18i fall on the middle of each wedge, in the dark rim between radius 40 and
    // 42 of the board's 45.
    for (int i = 0; i < 20; ++i) {
        const double a = (-90 + i * 18) * M_PI / 180;
        p.drawLine(c + QPointF(40 * std::cos(a), 40 * std::sin(a)), c + QPointF(42 * std::cos(a), 42 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(c, 6.5, 6.5);
    p.setBrush(red);
    p.drawEllipse(c, 3.2, 3.2);
    // The sheen goes on before the dart and pint, so those stay unglossed in front of the board.
    glossOver(p, c, R);
    // A dart in the treble twenty.
    const QPointF tip(c.x() + 3, c.y() - 19), tail(c.x() + 27, c.y() - 45);
    p.setPen(QPen(QColor(40, 40, 40), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, tip + (tail - tip) * 0.18);
    // Along the line from tip to tail: the point runs to 18%, the barrel from 18% to 55%, then the
    // shaft to the tail. The flights run from 72% to the tail.
    QPointF b0 = tip + (tail - tip) * 0.18, b1 = tip + (tail - tip) * 0.55;
    QLinearGradient bg(b0, b1);
    bg.setColorAt(0, QColor(230, 230, 235));
    bg.setColorAt(0.5, QColor(120, 125, 135));
    bg.setColorAt(1, QColor(220, 222, 228));
    p.setPen(QPen(QBrush(bg), 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(b0, b1);
    p.setPen(QPen(QColor(30, 30, 30), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(b1, tail);
    // dir is the unit vector from tip to tail, and nrm is perpendicular to it. Each flight is a
    // triangle from 72% along, out 6.5 to one side near the tail, closing at a point 1.5 past the
    // tail.
    const QPointF dir = (tail - tip) / std::hypot(tail.x() - tip.x(), tail.y() - tip.y());
    const QPointF nrm(-dir.y(), dir.x());
    for (int side : {-1, 1}) {
        QPainterPath flight;
        const QPointF f0 = tip + (tail - tip) * 0.72, f1 = tail;
        flight.moveTo(f0);
        flight.lineTo(f1 + nrm * (6.5 * side) - dir * 1.5);
        flight.lineTo(f1 + dir * 1.5);
        flight.closeSubpath();
        p.setBrush(side < 0 ? QColor(220, 30, 40) : QColor(250, 210, 40));
        p.setPen(QPen(kInk, 0.8));
        p.drawPath(flight);
    }
    // The pint is painted last so it stands in front of the board's lower right.
    pint(p, QRectF(76, 60, 36, 56));
}

// ---------------------------------------------------------------- barrel

void barrel(QPainter& p)
{
    // halfWidth gives the sine bulge of the sides: 34 at top and bottom, 43 at mid-height. At y =
    // 40, t = 23 / 93 ≈ 0.247 and sin(0.777) ≈ 0.70, so the half-width is about 40.3.
    const double cx = 62.5, top = 17, bot = 110, rxEnd = 34, rxMid = 43, ry = 8;
    auto halfWidth = [&](double y) {
        const double t = (y - top) / (bot - top);  // 0..1
        return rxEnd + (rxMid - rxEnd) * std::sin(t * M_PI);
    };
    QPainterPath body;
    // The outline goes down the left side in steps of 1, and 93 steps land exactly on 110. It then
    // goes round the lower half of the end ellipse with arcTo and back up the right side.
    body.moveTo(cx - rxEnd, top);
    for (double y = top; y <= bot; y += 1)
        body.lineTo(cx - halfWidth(y), y);
    body.arcTo(QRectF(cx - rxEnd, bot - ry, 2 * rxEnd, 2 * ry), 180, 180);
    for (double y = bot; y >= top; y -= 1)
        body.lineTo(cx + halfWidth(y), y);
    body.closeSubpath();
    dropShadow(p, body, {3, 4}, 4, QColor(0, 0, 0, 150));
    QLinearGradient wood(cx - rxMid, 0, cx + rxMid, 0);
    wood.setColorAt(0, QColor(70, 32, 10));
    wood.setColorAt(0.25, QColor(170, 95, 40));
    wood.setColorAt(0.42, QColor(214, 140, 70));
    wood.setColorAt(0.7, QColor(150, 80, 30));
    wood.setColorAt(1, QColor(55, 25, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawPath(body);
    // Staves.
    p.save();
    // The staves are clipped to the body. With f = i / 4.6 the nine lines sit at up to 0.87 of the
    // half-width. Each is pushed down by ry·√(1 − f²)·0.9, most in the middle, so they curve like
    // lines on a cylinder. Past bot the half-width stays at its bot value.
    p.setClipPath(body);
    for (int i = -4; i <= 4; ++i) {
        const double f = i / 4.6;
        QPainterPath stave;
        for (double y = top; y <= bot + ry; y += 1) {
            const QPointF pt(cx + f * halfWidth(std::min(y, bot)), y + ry * std::sqrt(std::max(0.0, 1 - f * f)) * 0.9);
            // The first sample is exactly top, so this test picks moveTo for it and lineTo for the
            // rest.
            if (y == top)
                stave.moveTo(pt);
            else
                stave.lineTo(pt);
        }
        p.setPen(QPen(QColor(60, 28, 8, 150), 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stave);
    }
    // Grain flecks.
    Rng rng(11);
    // Forty short grain strokes, each within 0.9 of the half-width at its own height, drawn from a
    // constant-seeded Rng.
    for (int i = 0; i < 40; ++i) {
        const double y = rng.range(top + 4, bot);
        const double x = cx + rng.range(-0.9, 0.9) * halfWidth(y);
        p.setPen(QPen(QColor(90, 45, 15, 90), 0.7));
        p.drawLine(QPointF(x, y), QPointF(x, y + rng.range(3, 9)));
    }
    // Iron hoops, following the curve of the barrel.
    for (double hy : {28.0, 46.0, 81.0, 99.0}) {
        const double hw = halfWidth(hy) + 0.8;
        QPainterPath hoop;
        hoop.moveTo(cx - hw, hy);
        hoop.quadTo(cx, hy + ry * 1.9, cx + hw, hy);
        hoop.lineTo(cx + hw, hy + 5.5);
        hoop.quadTo(cx, hy + 5.5 + ry * 1.9, cx - hw, hy + 5.5);
        hoop.closeSubpath();
        QLinearGradient hg(0, hy, 0, hy + 6 + ry);
        hg.setColorAt(0, QColor(150, 150, 155));
        hg.setColorAt(0.45, QColor(70, 70, 76));
        hg.setColorAt(1, QColor(25, 25, 28));
        p.setBrush(hg);
        p.setPen(QPen(QColor(15, 15, 15), 0.8));
        p.drawPath(hoop);
        p.setBrush(QColor(200, 200, 205));
        p.setPen(Qt::NoPen);
        for (double f : {-0.6, 0.0, 0.6}) {
            const double x = cx + f * hw;
            const double yOnHoop = hy + 2.7 + ry * 0.95 * (1 - f * f);
            p.drawEllipse(QPointF(x, yOnHoop), 0.9, 0.9);
        }
    }
    // The clip ends before the lid, which lies above the body's top edge and would otherwise be
    // cut off.
    p.restore();
    // The lid.
    QRectF lid(cx - rxEnd, top - ry, 2 * rxEnd, 2 * ry);
    p.setPen(QPen(QColor(40, 18, 5), 1.2));
    QRadialGradient lg(lid.center() - QPointF(8, 3), rxEnd);
    lg.setColorAt(0, QColor(205, 135, 70));
    lg.setColorAt(1, QColor(110, 55, 20));
    p.setBrush(lg);
    p.drawEllipse(lid);
    p.setPen(QPen(QColor(80, 38, 10, 160), 0.8));
    // Each board line is a vertical chord at x = cx + f·rxEnd. Its ends, top ∓ ry·√(1 − f²), lie
    // on the lid ellipse.
    for (double f : {-0.5, -0.15, 0.2, 0.55})
        p.drawLine(QPointF(cx + f * rxEnd, lid.top() + ry * (1 - std::sqrt(1 - f * f))),
                   QPointF(cx + f * rxEnd, lid.bottom() - ry * (1 - std::sqrt(1 - f * f))));
    p.setPen(QPen(QColor(60, 60, 66), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(lid.adjusted(1, 0.6, -1, -0.6));
    // A brass tap on the front.
    QRectF tapBody(cx - 6, 62, 12, 8);
    // The tap's parts: a body across y 62–70, a spout down to 77, a handle stem from 55 with an
    // oval knob on top, and a drop starting at 79 just below the spout.
    p.setPen(QPen(QColor(70, 40, 5), 0.9));
    p.setBrush(brassGradient(tapBody.topLeft(), tapBody.bottomLeft()));
    p.drawRoundedRect(tapBody, 2, 2);
    QPainterPath spout;
    spout.moveTo(cx - 2.5, 70);
    spout.lineTo(cx + 2.5, 70);
    spout.lineTo(cx + 2, 77);
    spout.lineTo(cx - 2, 77);
    spout.closeSubpath();
    p.drawPath(spout);
    p.drawRoundedRect(QRectF(cx - 1.8, 55, 3.6, 8), 1.5, 1.5);
    p.drawEllipse(QPointF(cx, 55), 3.4, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 170, 50));
    QPainterPath drop;
    drop.moveTo(cx, 79);
    drop.quadTo(cx + 2.4, 83.5, cx, 84.8);
    drop.quadTo(cx - 2.4, 83.5, cx, 79);
    p.drawPath(drop);
}

void cocktails(QPainter& p)
{
    // Each glass is drawn in its own frame, moved to its rim centre and tilted 12° one way or the
    // other. save and restore stop the first glass's transform from adding to the second's.
    p.save();
    p.translate(41, 32);
    p.rotate(12);
    paintCocktailGlass(p, QColor(255, 150, 190), QColor(220, 30, 90), true);
    p.restore();
    p.save();
    p.translate(85, 32);
    p.rotate(-12);
    paintCocktailGlass(p, QColor(130, 230, 255), QColor(20, 110, 210), false);
    p.restore();
    sparkle(p, QPointF(63, 25), 8, QColor(255, 240, 160));
}

// ---------------------------------------------------------------- beer taps

void beerTaps(QPainter& p)
{
    // Drip tray.
    QRectF tray(14, 101, 97, 13);
    QPainterPath trayPath;
    trayPath.addRoundedRect(tray, 3, 3);
    dropShadow(p, trayPath, {2, 3}, 3, QColor(0, 0, 0, 130));
    p.setPen(QPen(QColor(50, 52, 58), 1));
    p.setBrush(chromeGradient(tray.topLeft(), tray.bottomLeft()));
    p.drawPath(trayPath);
    p.setPen(QPen(QColor(60, 62, 70), 1.3));
    // Slats every 6 from x = 20 while x is below 108, fifteen in all, inside the tray from 14 to
    // 111.
    for (double x = 20; x < 108; x += 6)
        p.drawLine(QPointF(x, 104), QPointF(x, 111));
    // Legs.
    for (double x : {16.0, 101.0}) {
        // The legs are drawn before the bar so the bar covers their tops.
        QRectF leg(x, 70, 8, 32);
        p.setPen(QPen(QColor(80, 50, 10), 0.9));
        p.setBrush(brassGradient(leg.topLeft(), leg.topRight()));
        p.drawRect(leg);
    }
    // The brass bar.
    QRectF bar(10, 56, 105, 15);
    QPainterPath barPath;
    barPath.addRoundedRect(bar, 7, 7);
    dropShadow(p, barPath, {2, 3}, 3, QColor(0, 0, 0, 140));
    p.setPen(QPen(QColor(90, 55, 10), 1));
    p.setBrush(brassGradient(bar.topLeft(), bar.bottomLeft()));
    p.drawPath(barPath);
    // A light and a dark colour for each tap's badge, in the same order as xs: 31, 62.5 and 94.
    // The middle tap sits on the cell's centre line.
    const QColor clips[3][2] = {{QColor(230, 40, 40), QColor(120, 0, 10)},
                                {QColor(40, 180, 80), QColor(0, 80, 30)},
                                {QColor(50, 120, 235), QColor(10, 40, 130)}};
    const double xs[3] = {31, 62.5, 94};
    for (int i = 0; i < 3; ++i) {
        const double x = xs[i];
        // Spout under the bar.
        QPainterPath spout;
        // For each tap: the spout, the collar, the handle, then the clip, so each badge overlaps
        // the top of its handle.
        spout.moveTo(x - 3.5, 70);
        spout.lineTo(x + 3.5, 70);
        spout.lineTo(x + 2.8, 84);
        spout.quadTo(x + 4.2, 87, x + 3.2, 88);
        spout.lineTo(x - 3.2, 88);
        spout.quadTo(x - 4.2, 87, x - 2.8, 84);
        spout.closeSubpath();
        p.setPen(QPen(QColor(50, 52, 58), 0.9));
        p.setBrush(chromeGradient(QPointF(x - 4, 0), QPointF(x + 4, 0)));
        p.drawPath(spout);
        // Collar and handle.
        p.setBrush(chromeGradient(QPointF(x - 6, 0), QPointF(x + 6, 0)));
        p.drawRoundedRect(QRectF(x - 6, 50, 12, 7), 2, 2);
        QPainterPath handle;
        handle.moveTo(x - 3.2, 50);
        handle.lineTo(x - 5, 14);
        handle.quadTo(x, 9, x + 5, 14);
        handle.lineTo(x + 3.2, 50);
        handle.closeSubpath();
        QLinearGradient hg(x - 5, 0, x + 5, 0);
        hg.setColorAt(0, QColor(20, 12, 6));
        hg.setColorAt(0.4, QColor(110, 60, 25));
        hg.setColorAt(1, QColor(15, 8, 4));
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(hg);
        p.drawPath(handle);
        // Pump clip.
        QRectF clip(x - 11, 17, 22, 22);
        QPainterPath clipPath;
        clipPath.addRoundedRect(clip, 4, 4);
        dropShadow(p, clipPath, {1.5, 2}, 2, QColor(0, 0, 0, 120));
        p.setPen(QPen(QColor(90, 55, 10), 0.8));
        p.setBrush(brassGradient(clip.topLeft(), clip.bottomRight()));
        p.drawPath(clipPath);
        QRadialGradient cg(clip.center() - QPointF(3, 3), 12);
        cg.setColorAt(0, clips[i][0]);
        cg.setColorAt(1, clips[i][1]);
        p.setBrush(cg);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(clip.adjusted(2, 2, -2, -2), 3, 3);
        p.setBrush(QColor(255, 235, 160));
        // Badge marks: a star on the first tap and three stacked ellipses, each narrower by 1, on
        // the second. The third gets a cream disc partly covered by a disc in the badge's own
        // gradient, leaving a crescent.
        if (i == 0)
            p.drawPath(starPath(clip.center(), 6.5, 2.8, 5));
        else if (i == 1) {
            // A hop cone.
            for (int k = 0; k < 3; ++k)
                p.drawEllipse(QPointF(clip.center().x(), clip.center().y() - 4 + k * 3.5), 4.2 - k, 2.4);
        } else {
            p.drawEllipse(clip.center(), 5.5, 5.5);
            p.setBrush(cg);
            p.drawEllipse(clip.center() + QPointF(1.8, -1.2), 4.2, 4.2);
        }
    }
    // Bar highlight.
    p.setPen(QPen(QColor(255, 250, 220, 180), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 59), QPointF(109, 59));
    // A drop of beer from the middle tap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 165, 40));
    QPainterPath drop;
    // The drop starts at y 90, just below the middle spout's end at 88.
    drop.moveTo(62.5, 90);
    drop.quadTo(65.5, 95.5, 62.5, 97);
    drop.quadTo(59.5, 95.5, 62.5, 90);
    p.drawPath(drop);
}

// ---------------------------------------------------------------- elephant and castle

void elephantSign(QPainter& p)
{
    const QPointF c(62.5, 62.5);
    // roundSign with radius 56 leaves a field of radius 47.5, which sizes the figure below and the
    // gloss.
    const double fr = roundSign(p, c, 56, QColor(235, 60, 50), QColor(120, 8, 10));

    // One silhouette facing left: rump, back, head, trunk, then the four legs.
    QPainterPath elephant;
    // The silhouette, castle and blanket are built in their own coordinates and placed on the sign
    // only by the transform below.
    elephant.moveTo(96, 72);
    elephant.cubicTo(98, 63, 92, 58, 84, 58);
    elephant.lineTo(56, 58);
    elephant.cubicTo(50, 57, 47, 51, 40, 51);
    elephant.cubicTo(30, 51, 25, 59, 25, 67);
    elephant.cubicTo(25, 74, 27, 78, 26, 84);
    elephant.cubicTo(24, 92, 21, 99, 25, 104);
    elephant.cubicTo(27, 108, 32, 108, 33, 104);
    elephant.cubicTo(30, 100, 31, 92, 33, 87);
    elephant.cubicTo(35, 83, 38, 83, 41, 85);
    elephant.lineTo(42, 104);
    elephant.quadTo(47, 106, 52, 104);
    elephant.lineTo(52.5, 93);
    elephant.lineTo(56, 93);
    elephant.lineTo(56.5, 104);
    elephant.quadTo(61, 106, 65.5, 104);
    elephant.lineTo(66, 94);
    elephant.cubicTo(72, 96.5, 77, 96.5, 80, 94);
    elephant.lineTo(80.5, 104);
    elephant.quadTo(85, 106, 89.5, 104);
    elephant.lineTo(90, 93);
    elephant.lineTo(91, 104);
    elephant.quadTo(95.5, 106, 100, 104);
    elephant.lineTo(99.5, 80);
    elephant.cubicTo(99.5, 76, 98, 74, 96, 72);
    elephant.closeSubpath();
    QPainterPath tail;
    tail.moveTo(98, 74);
    tail.quadTo(104, 80, 103, 90);

    QPainterPath castle;
    // The merlons (y 26–33) overlap the wall, which starts at 32. They are placed 7.33 apart so
    // the last ends at x 85, level with the wall. Winding fill and simplified() merge them into
    // one outline, stroked once.
    castle.setFillRule(Qt::WindingFill);
    castle.addRect(QRectF(57, 32, 28, 26));
    for (int i = 0; i < 4; ++i)
        castle.addRect(QRectF(57 + i * 7.33, 26, 6, 7));
    castle = castle.simplified();
    QPainterPath blanket;
    blanket.addRoundedRect(QRectF(52, 55, 38, 9), 3, 3);

    // The bounds are stretched 12 upward because the pennant, which reaches up to y = 14, is in
    // neither path. The target box is 1.56 fr square, centred across and 0.04 fr below the sign's
    // centre.
    QRectF all = elephant.boundingRect().united(castle.boundingRect()).adjusted(0, -12, 0, 0);
    const QTransform t = fitInto(all, QRectF(c.x() - fr * 0.78, c.y() - fr * 0.74, fr * 1.56, fr * 1.56));
    p.save();
    // The true argument multiplies the fit onto the painter's current transform, keeping
    // renderAt's scaling. restore undoes it before the gloss, which is drawn in sign coordinates.
    p.setTransform(t, true);
    dropShadow(p, elephant.united(castle), {1.5, 2}, 2, QColor(40, 0, 0, 150));
    // Tail and tuft.
    p.setPen(QPen(QColor(70, 70, 78), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 46));
    p.drawEllipse(QPointF(103, 91), 1.8, 2.8);
    QLinearGradient eg(40, 50, 70, 108);
    eg.setColorAt(0, QColor(215, 215, 225));
    eg.setColorAt(0.5, QColor(150, 150, 165));
    eg.setColorAt(1, QColor(85, 85, 100));
    p.setBrush(eg);
    p.setPen(QPen(QColor(35, 30, 40), 1.3));
    p.drawPath(elephant);
    // Ear, eye, tusk, toenails.
    QPainterPath ear;
    ear.moveTo(44, 58);
    ear.cubicTo(55, 56, 59, 70, 55, 80);
    ear.cubicTo(51, 87, 44, 85, 42, 79);
    ear.cubicTo(40, 72, 40, 63, 44, 58);
    ear.closeSubpath();
    QLinearGradient earg(42, 58, 58, 86);
    earg.setColorAt(0, QColor(185, 180, 195));
    earg.setColorAt(1, QColor(110, 105, 125));
    p.setBrush(earg);
    p.drawPath(ear);
    p.setPen(QPen(QColor(60, 55, 70, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    // Four trunk creases, each rising by 1 across the trunk.
    for (double y : {88.0, 91.0, 94.0, 97.0})
        p.drawLine(QPointF(26.5, y), QPointF(31.5, y - 1));
    p.setBrush(QColor(20, 15, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(34, 64), 1.9, 1.9);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(33.4, 63.4), 0.6, 0.6);
    // The tusk is drawn twice on the same line, first wide and dark, then narrower and cream,
    // which leaves a dark outline.
    p.setPen(QPen(QColor(120, 110, 90), 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(35, 84), QPointF(28.5, 88.5));
    p.setPen(QPen(QColor(255, 250, 235), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(35, 84), QPointF(28.5, 88.5));
    p.setPen(QPen(QColor(235, 230, 225), 1));
    // Three toenail dots on each foot, centred at x 47, 61, 85 and 95.5, the middles of the four
    // feet's bottom edges.
    for (double x : {47.0, 61.0, 85.0, 95.5})
        for (double d : {-2.0, 0.0, 2.0})
            p.drawPoint(QPointF(x + d, 103.5));
    // Saddle cloth with a gold fringe.
    QLinearGradient bg(0, 58, 0, 68);
    bg.setColorAt(0, QColor(70, 110, 230));
    bg.setColorAt(1, QColor(20, 40, 140));
    p.setBrush(bg);
    p.setPen(QPen(QColor(255, 210, 80), 1.3));
    p.drawPath(blanket);
    // The castle.
    QLinearGradient cg(57, 0, 85, 0);
    cg.setColorAt(0, QColor(250, 235, 200));
    cg.setColorAt(0.6, QColor(215, 190, 145));
    cg.setColorAt(1, QColor(150, 120, 80));
    p.setBrush(cg);
    p.setPen(QPen(QColor(60, 40, 20), 1.2));
    p.drawPath(castle);
    p.setPen(QPen(QColor(120, 95, 60, 160), 0.7));
    for (double y : {39.0, 46.0, 52.0})
        p.drawLine(QPointF(57.5, y), QPointF(84.5, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 25, 15));
    // The door and both windows use the dark brush set just above.
    QPainterPath door;
    door.moveTo(67.5, 56);
    door.lineTo(67.5, 49);
    door.quadTo(71, 43, 74.5, 49);
    door.lineTo(74.5, 56);
    door.closeSubpath();
    p.drawPath(door);
    p.drawRect(QRectF(60.5, 37, 2.5, 6));
    p.drawRect(QRectF(79, 37, 2.5, 6));
    // Pennant.
    p.setPen(QPen(QColor(60, 40, 20), 1));
    p.drawLine(QPointF(71, 26), QPointF(71, 14));
    QPainterPath flag;
    flag.moveTo(71, 14);
    flag.lineTo(82, 17.5);
    flag.lineTo(71, 21);
    flag.closeSubpath();
    p.setBrush(QColor(255, 210, 60));
    p.setPen(QPen(QColor(120, 80, 10), 0.7));
    p.drawPath(flag);
    p.restore();
    // The gloss comes after restore, so it covers the field in sign coordinates, over the figure.
    glossOver(p, c, fr);
}

// ---------------------------------------------------------------- stag

void stagSign(QPainter& p)
{
    const QPointF c(62.5, 62.5);
    const double fr = roundSign(p, c, 56, QColor(70, 140, 240), QColor(8, 30, 110));

    // Built in a 100-wide frame with the head's axis at x = 50.
    QPainterPath antlers;
    // beam(s) builds one antler as separate lines, each tine begun with its own moveTo. X mirrors
    // about x = 50, so s = 1 gives the left antler and s = −1 the right.
    auto beam = [&](double s) {
        QPainterPath a;
        auto X = [s](double x) { return 50 + s * (x - 50); };
        a.moveTo(X(42), 38);
        a.cubicTo(X(36), 28, X(26), 24, X(24), 6);
        a.moveTo(X(33), 26);
        a.quadTo(X(22), 26, X(14), 18);
        a.moveTo(X(27), 16);
        a.quadTo(X(18), 12, X(12), 4);
        a.moveTo(X(31), 23);
        a.quadTo(X(36), 14, X(35), 6);
        a.moveTo(X(40), 34);
        a.quadTo(X(32), 36, X(24), 34);
        return a;
    };
    antlers.addPath(beam(1));
    antlers.addPath(beam(-1));
    // The stroker turns the antler lines into a 5-wide filled outline with round ends.
    // simplified() merges the overlapping tines so the outline is stroked once.
    QPainterPathStroker st;
    st.setWidth(5);
    st.setCapStyle(Qt::RoundCap);
    st.setJoinStyle(Qt::RoundJoin);
    QPainterPath antlerShape = st.createStroke(antlers).simplified();

    QPainterPath head;
    head.moveTo(38, 42);
    head.cubicTo(40, 34, 60, 34, 62, 42);
    head.cubicTo(64, 52, 60, 62, 57, 76);
    head.cubicTo(56, 84, 44, 84, 43, 76);
    head.cubicTo(40, 62, 36, 52, 38, 42);
    head.closeSubpath();
    QPainterPath neck;
    neck.moveTo(40, 62);
    neck.lineTo(60, 62);
    neck.cubicTo(64, 78, 70, 90, 76, 98);
    neck.lineTo(24, 98);
    neck.cubicTo(30, 90, 36, 78, 40, 62);
    neck.closeSubpath();
    // The ears are mirrored the same way. Head, neck and both ears are merged so the body outline
    // is a single stroke.
    auto ear = [](double s) {
        QPainterPath e;
        auto X = [s](double x) { return 50 + s * (x - 50); };
        e.moveTo(X(39), 44);
        e.cubicTo(X(30), 38, X(22), 40, X(17), 45);
        e.cubicTo(X(24), 50, X(32), 52, X(39), 50);
        e.closeSubpath();
        return e;
    };
    QPainterPath body = head.united(neck).united(ear(1)).united(ear(-1));
    QPainterPath whole = body.united(antlerShape);
    // whole covers both antlers and body, and its bounds are fitted into a box 1.6 fr wide and
    // 1.62 fr high.
    const QTransform t = fitInto(whole.boundingRect(), QRectF(c.x() - fr * 0.8, c.y() - fr * 0.82, fr * 1.6, fr * 1.62));
    p.save();
    // The field clip is set before the fit transform, so it is a circle of radius fr in sign
    // coordinates. It cuts off whatever the fitted figure puts past the field.
    p.setClipPath([&] { QPainterPath cp; cp.addEllipse(c, fr, fr); return cp; }());
    p.setTransform(t, true);
    dropShadow(p, whole, {1.5, 2}, 2, QColor(0, 0, 30, 160));
    QLinearGradient ag(0, 0, 0, 40);
    ag.setColorAt(0, QColor(255, 248, 225));
    ag.setColorAt(1, QColor(200, 170, 120));
    p.setBrush(ag);
    p.setPen(QPen(QColor(70, 45, 20), 1.1));
    p.drawPath(antlerShape);
    QLinearGradient hg(30, 36, 70, 98);
    hg.setColorAt(0, QColor(236, 178, 98));
    hg.setColorAt(0.5, QColor(185, 112, 48));
    hg.setColorAt(1, QColor(110, 58, 22));
    p.setBrush(hg);
    p.setPen(QPen(QColor(55, 28, 10), 1.2));
    p.drawPath(body);
    // Inner ears, chest blaze, face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 200, 170));
    // The inner ears repeat the ear shape slightly inset, mirrored by the same X.
    for (double s : {1.0, -1.0}) {
        QPainterPath ie;
        auto X = [s](double x) { return 50 + s * (x - 50); };
        ie.moveTo(X(37), 45.5);
        ie.cubicTo(X(31), 42, X(25), 43, X(21), 45.5);
        ie.cubicTo(X(26), 48.5, X(32), 49, X(37), 48.5);
        ie.closeSubpath();
        p.drawPath(ie);
    }
    QPainterPath blaze;
    blaze.moveTo(44, 86);
    blaze.quadTo(50, 84, 56, 86);
    blaze.quadTo(58, 93, 50, 98);
    blaze.quadTo(42, 93, 44, 86);
    p.setBrush(QColor(250, 235, 205));
    p.drawPath(blaze);
    p.setBrush(QColor(250, 225, 190, 200));
    p.drawEllipse(QRectF(44.5, 70, 11, 10));
    // The eyes at 43.2 and 56.8 are symmetric about the axis at 50. The nostrils' ellipse sits on
    // the muzzle patch drawn just before.
    p.setBrush(QColor(25, 15, 10));
    p.drawEllipse(QPointF(43.2, 53), 2.3, 2.6);
    p.drawEllipse(QPointF(56.8, 53), 2.3, 2.6);
    p.drawEllipse(QRectF(46, 76.5, 8, 5));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(42.5, 52.2), 0.7, 0.7);
    p.drawEllipse(QPointF(56.1, 52.2), 0.7, 0.7);
    p.restore();
    glossOver(p, c, fr);
}

// ---------------------------------------------------------------- portrait

void portraitSign(QPainter& p)
{
    const QPointF c(62.5, 63);
    // The vertices at 90° + 60i start straight down, since y grows downwards, giving points at top
    // and bottom. x is squeezed to 0.92 of the radius. Layers at 59, 56.5 and 51 make the dark
    // edge, the brass band and the yellow field.
    auto hexagon = [&](double r) {
        QPainterPath h;
        for (int i = 0; i < 6; ++i) {
            const double a = (90 + i * 60) * M_PI / 180;
            QPointF pt(c.x() + r * 0.92 * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                h.moveTo(pt);
            else
                h.lineTo(pt);
        }
        h.closeSubpath();
        return h;
    };
    QPainterPath outer = hexagon(59);
    dropShadow(p, outer, {2.5, 3.5}, 3.5, QColor(0, 0, 0, 150));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(95, 55, 15));
    p.drawPath(outer);
    p.setPen(Qt::NoPen);
    p.setBrush(brassGradient(c - QPointF(50, 55), c + QPointF(50, 55)));
    p.drawPath(hexagon(56.5));
    QRadialGradient field(c - QPointF(15, 18), 70);
    field.setColorAt(0, QColor(255, 238, 120));
    field.setColorAt(0.6, QColor(250, 200, 40));
    field.setColorAt(1, QColor(200, 140, 10));
    p.setBrush(field);
    p.setPen(QPen(QColor(130, 80, 5), 1));
    p.drawPath(hexagon(51));
    // Oval portrait in a carved frame.
    const QRectF oval(c.x() - 29, c.y() - 38, 58, 76);
    // The portrait oval is 58 wide and 76 high, centred on c. Its brass frame is the same ellipse
    // grown by 3 and drawn first.
    QPainterPath ovalPath;
    ovalPath.addEllipse(oval);
    p.setPen(QPen(QColor(90, 50, 10), 1.4));
    p.setBrush(brassGradient(oval.topLeft(), oval.bottomRight()));
    p.drawEllipse(oval.adjusted(-3, -3, 3, 3));
    QRadialGradient bg(oval.center() - QPointF(6, 10), 45);
    bg.setColorAt(0, QColor(70, 120, 80));
    bg.setColorAt(1, QColor(12, 40, 22));
    p.setBrush(bg);
    p.setPen(QPen(QColor(60, 35, 5), 1));
    p.drawEllipse(oval);
    p.save();
    // Everything of the sitter is clipped to the oval. The coat reaches 40 either side of centre
    // and 2 past the bottom, and the clip trims it.
    p.setClipPath(ovalPath);
    const double cx = oval.center().x();
    // Coat and shoulders.
    QPainterPath coat;
    coat.moveTo(cx - 40, oval.bottom() + 2);
    coat.cubicTo(cx - 36, c.y() + 14, cx - 18, c.y() + 10, cx - 8, c.y() + 8);
    coat.lineTo(cx + 8, c.y() + 8);
    coat.cubicTo(cx + 18, c.y() + 10, cx + 36, c.y() + 14, cx + 40, oval.bottom() + 2);
    coat.closeSubpath();
    QLinearGradient cg(cx - 30, 0, cx + 30, 0);
    cg.setColorAt(0, QColor(110, 10, 15));
    cg.setColorAt(0.5, QColor(200, 30, 35));
    cg.setColorAt(1, QColor(100, 8, 12));
    p.setBrush(cg);
    p.setPen(QPen(QColor(50, 5, 5), 1));
    p.drawPath(coat);
    // Lapels, cravat and buttons.
    p.setBrush(QColor(250, 248, 240));
    p.setPen(QPen(QColor(150, 140, 130), 0.7));
    QPainterPath cravat;
    cravat.moveTo(cx - 8, c.y() + 8);
    cravat.quadTo(cx, c.y() + 14, cx + 8, c.y() + 8);
    cravat.lineTo(cx + 5, c.y() + 26);
    cravat.quadTo(cx, c.y() + 30, cx - 5, c.y() + 26);
    cravat.closeSubpath();
    p.drawPath(cravat);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 90));
    // Two gold buttons to the right of the cravat, 6 apart.
    for (double y : {c.y() + 28.0, c.y() + 34.0})
        p.drawEllipse(QPointF(cx + 10, y), 1.5, 1.5);
    // Gold epaulette tips.
    p.setBrush(QColor(240, 190, 60));
    p.drawEllipse(QRectF(cx - 32, c.y() + 13, 14, 6));
    p.drawEllipse(QRectF(cx + 18, c.y() + 13, 14, 6));
    // Neck and face.
    QLinearGradient skin(cx - 12, 0, cx + 12, 0);
    skin.setColorAt(0, QColor(225, 170, 130));
    skin.setColorAt(0.45, QColor(250, 214, 180));
    skin.setColorAt(1, QColor(210, 150, 110));
    p.setBrush(skin);
    p.setPen(QPen(QColor(120, 70, 40), 0.9));
    p.drawRect(QRectF(cx - 5.5, c.y() - 2, 11, 11));
    p.drawEllipse(QRectF(cx - 12.5, c.y() - 27, 25, 30));
    // Powdered wig with side curls.
    QLinearGradient wig(0, c.y() - 32, 0, c.y() + 8);
    wig.setColorAt(0, QColor(252, 252, 255));
    wig.setColorAt(1, QColor(185, 185, 200));
    p.setBrush(wig);
    p.setPen(QPen(QColor(120, 120, 140), 0.8));
    // The wig top is a crescent: an upper curve over the head and a lower one back along the brow,
    // closed.
    QPainterPath top;
    top.moveTo(cx - 14, c.y() - 12);
    top.cubicTo(cx - 16, c.y() - 34, cx + 16, c.y() - 34, cx + 14, c.y() - 12);
    top.cubicTo(cx + 8, c.y() - 22, cx - 8, c.y() - 22, cx - 14, c.y() - 12);
    top.closeSubpath();
    p.drawPath(top);
    // Two curls on each side, 15.5 from the centre and 6.5 apart.
    for (double s : {-1.0, 1.0})
        for (int k = 0; k < 2; ++k)
            p.drawEllipse(QPointF(cx + s * 15.5, c.y() - 10 + k * 6.5), 4.2, 3.4);
    // Features.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 25, 20));
    p.drawEllipse(QPointF(cx - 4.8, c.y() - 13.5), 1.4, 1.2);
    p.drawEllipse(QPointF(cx + 4.8, c.y() - 13.5), 1.4, 1.2);
    p.setBrush(QColor(240, 140, 130, 120));
    p.drawEllipse(QPointF(cx - 7, c.y() - 7), 2.6, 1.8);
    p.drawEllipse(QPointF(cx + 7, c.y() - 7), 2.6, 1.8);
    p.setPen(QPen(QColor(110, 60, 35), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx - 7, c.y() - 16.5), QPointF(cx - 2.5, c.y() - 17));
    p.drawLine(QPointF(cx + 2.5, c.y() - 17), QPointF(cx + 7, c.y() - 16.5));
    QPainterPath nose;
    nose.moveTo(cx, c.y() - 13);
    nose.quadTo(cx + 2, c.y() - 8, cx - 0.5, c.y() - 7);
    p.drawPath(nose);
    QPainterPath mouth;
    mouth.moveTo(cx - 3.5, c.y() - 3.5);
    mouth.quadTo(cx, c.y() - 1.5, cx + 3.5, c.y() - 3.5);
    p.setPen(QPen(QColor(160, 50, 50), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);
    p.restore();
    // Glass sheen over the portrait.
    p.save();
    // The sheen uses its own clip after the portrait's restore. Its ellipse is pushed up and left,
    // so only part of it shows, over the oval's upper left.
    p.setClipPath(ovalPath);
    QLinearGradient sh(oval.topLeft(), oval.center());
    sh.setColorAt(0, QColor(255, 255, 255, 80));
    sh.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sh);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(oval.left() - 20, oval.top() - 30, oval.width() * 0.9, oval.height() * 0.8));
    p.restore();
    // Bolts in the corners of the hexagon.
    for (int i = 0; i < 6; ++i) {
        const double a = (90 + i * 60) * M_PI / 180;
        // The bolts use the corner angles and the 0.92 squeeze at radius 53.5, the middle of the
        // brass band between 51 and 56.5, so each sits on a corner.
        QPointF b(c.x() + 53.5 * 0.92 * std::cos(a), c.y() + 53.5 * std::sin(a));
        QRadialGradient g(b - QPointF(0.5, 0.5), 2);
        g.setColorAt(0, QColor(255, 250, 210));
        g.setColorAt(1, QColor(110, 70, 10));
        p.setBrush(g);
        p.drawEllipse(b, 1.7, 1.7);
    }
}

// ---------------------------------------------------------------- wild beer can

// The upright can, drawn in 125-unit space.
void beerCan(QPainter& p)
{
    // The can spans x 37 to 88 and y 16 to 109, centred on 62.5; ry is the depth of its curved
    // bottom.
    const double l = 37, r = 88, t = 16, b = 109, ry = 6;
    const double cx = (l + r) / 2;
    QPainterPath body;
    body.moveTo(l + 3, t + 4);
    body.lineTo(r - 3, t + 4);
    body.quadTo(r, t + 8, r, t + 14);
    body.lineTo(r, b - 8);
    body.quadTo(r, b - 3, r - 4, b);
    // The bottom arc's box runs from l + 4 to r − 4, so its 0° point is (r − 4, b), exactly where
    // the curve before it ends. The −180° sweep goes round the bottom to (l + 4, b).
    body.arcTo(QRectF(l + 4, b - ry, r - l - 8, 2 * ry), 0, -180);
    body.quadTo(l, b - 3, l, b - 8);
    body.lineTo(l, t + 14);
    body.quadTo(l, t + 8, l + 3, t + 4);
    body.closeSubpath();
    dropShadow(p, body, {3, 4}, 4, QColor(0, 0, 0, 150));
    QLinearGradient red(l, 0, r, 0);
    red.setColorAt(0, QColor(90, 0, 8));
    red.setColorAt(0.22, QColor(230, 40, 40));
    red.setColorAt(0.34, QColor(255, 140, 130));
    red.setColorAt(0.5, QColor(210, 20, 30));
    red.setColorAt(1, QColor(70, 0, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(body);
    p.save();
    // The band, rules and stars are clipped to the body so nothing spills past its sides. The
    // word, drawn after restore, is not clipped.
    p.setClipPath(body);
    // Gold band with the word.
    QLinearGradient gold(l, 0, r, 0);
    gold.setColorAt(0, QColor(120, 70, 0));
    gold.setColorAt(0.25, QColor(250, 210, 90));
    gold.setColorAt(0.36, QColor(255, 245, 190));
    gold.setColorAt(0.55, QColor(220, 160, 30));
    gold.setColorAt(1, QColor(100, 55, 0));
    p.setBrush(gold);
    // The gold band covers y 47–80, with 1.4-high dark rules at 46 and 80. The word is fitted into
    // y 51–75, inside the band.
    p.drawRect(QRectF(l, 47, r - l, 33));
    p.setBrush(QColor(40, 10, 5));
    p.drawRect(QRectF(l, 46, r - l, 1.4));
    p.drawRect(QRectF(l, 80, r - l, 1.4));
    // Hop leaves above the band, a small star below.
    p.setBrush(QColor(255, 220, 120));
    p.drawPath(starPath(QPointF(cx, 32), 7, 3, 5));
    p.setBrush(QColor(255, 225, 140, 220));
    p.drawPath(starPath(QPointF(cx, 94), 4, 1.8, 5));
    p.drawPath(starPath(QPointF(cx - 12, 93), 2.5, 1.1, 5));
    p.drawPath(starPath(QPointF(cx + 12, 93), 2.5, 1.1, 5));
    p.restore();
    QPainterPath word = fittedTextPath(QStringLiteral("WILD"), comic(26), QRectF(l + 3, 51, r - l - 6, 24));
    Lettering s;
    s.top = QColor(255, 90, 80);
    s.middle = QColor(200, 10, 20);
    s.bottom = QColor(110, 0, 5);
    s.edge = QColor(30, 0, 0);
    s.edgeWidth = 3.4;
    s.rimWidth = 1.6;
    s.shadowOffset = {1, 1.4};
    s.shadowBlur = 1.2;
    s.gloss = 0.3;
    paintLettering(p, word, s);
    // Lid, rim and pull tab.
    QRectF lid(l + 3, t, r - l - 6, 2 * ry + 2);
    // The lid is 14 high. Two chrome ellipses with opposite gradients form its rim, and the tab
    // sits 3.2 below its top.
    p.setPen(QPen(QColor(60, 62, 70), 1));
    p.setBrush(chromeGradient(lid.topLeft(), lid.bottomRight()));
    p.drawEllipse(lid);
    p.setBrush(chromeGradient(lid.bottomRight(), lid.topLeft()));
    p.drawEllipse(lid.adjusted(3, 1.5, -3, -1.5));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(cx - 6, t + 3.2, 12, 5), 2.5, 2.5);
    p.setBrush(QColor(60, 62, 70));
    p.drawEllipse(QRectF(cx - 2.6, t + 4.5, 5.2, 2.4));
    p.setBrush(chromeGradient(QPointF(l, 0), QPointF(r, 0)));
    p.setPen(QPen(QColor(60, 62, 70), 0.8));
    // A chrome ring runs across the can 10 above the bottom.
    p.drawRect(QRectF(l + 1, b - 10, r - l - 2, 3));
    // Shine.
    p.setPen(QPen(QColor(255, 255, 255, 150), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(l + 10, t + 16), QPointF(l + 10, b - 14));
    p.setPen(QPen(QColor(255, 255, 255, 80), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r - 9, t + 18), QPointF(r - 9, b - 16));
}

// ---------------------------------------------------------------- scatter crown sign

QPainterPath scatterFrameShape(double inset)
{
    QPainterPath path;
    // A rounded square from 6 to 119, shrunk by inset on every side. The corner radius shrinks by
    // 0.6 per unit of inset, so inset 10 gives a 93-wide square with radius 12.
    path.addRoundedRect(QRectF(6 + inset, 6 + inset, 113 - 2 * inset, 113 - 2 * inset), 18 - inset * 0.6, 18 - inset * 0.6);
    return path;
}

void crown(QPainter& p, double glowAmount)
{
    // Velvet cap behind the points.
    QPainterPath cap;
    // The velvet cap is drawn first, so the gold points cover it and it shows only between them.
    cap.addEllipse(QRectF(40, 40, 45, 34));
    QRadialGradient vg(QPointF(55, 48), 28);
    vg.setColorAt(0, QColor(240, 50, 70));
    vg.setColorAt(1, QColor(110, 0, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(vg);
    p.drawPath(cap);
    QPainterPath c;
    c.moveTo(35, 71);
    c.lineTo(29, 37);
    c.lineTo(46, 55);
    c.lineTo(62.5, 28);
    c.lineTo(79, 55);
    c.lineTo(96, 37);
    c.lineTo(90, 71);
    c.closeSubpath();
    QPainterPath band;
    band.addRoundedRect(QRectF(33, 68, 59, 14), 3, 3);
    QPainterPath whole = c.united(band);
    // A zero-offset shadow in warm light serves as the glow, with blur and alpha growing with
    // glowAmount. At 0.3 the blur is 5.8 and the alpha 174. At 1 the blur is 10 and the alpha
    // reaches 255, the cap for anything larger. At 0 the glow is skipped.
    if (glowAmount > 0)
        dropShadow(p, whole, {0, 0}, 4 + 6 * glowAmount, QColor(255, 225, 130, int(std::min(255.0, 140 + 115 * glowAmount))));
    dropShadow(p, whole, {1.5, 2.5}, 2, QColor(0, 0, 0, 160));
    QLinearGradient g(0, 28, 0, 82);
    g.setColorAt(0, QColor(255, 248, 190));
    g.setColorAt(0.35, QColor(250, 200, 50));
    g.setColorAt(0.7, QColor(200, 130, 10));
    g.setColorAt(1, QColor(130, 75, 0));
    p.setBrush(g);
    p.setPen(QPen(QColor(70, 35, 0), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(c);
    p.setBrush(brassGradient(QPointF(33, 68), QPointF(33, 82)));
    p.drawPath(band);
    // Pearls on the points, jewels on the band.
    for (QPointF tip : {QPointF(29, 36), QPointF(62.5, 27), QPointF(96, 36)}) {
        // The pearls sit 1 above the three point tips of the crown path.
        QRadialGradient pg(tip - QPointF(1.2, 1.2), 4.5);
        pg.setColorAt(0, QColor(255, 255, 255));
        pg.setColorAt(1, QColor(190, 180, 200));
        p.setBrush(pg);
        p.setPen(QPen(QColor(90, 80, 90), 0.7));
        p.drawEllipse(tip, 3.8, 3.8);
    }
    const QColor jewels[3][2] = {{QColor(120, 190, 255), QColor(10, 40, 160)},
                                 {QColor(255, 120, 130), QColor(160, 0, 20)},
                                 {QColor(140, 255, 160), QColor(0, 110, 40)}};
    const double jx[3] = {44, 62.5, 81};
    for (int i = 0; i < 3; ++i) {
        QRadialGradient jg(QPointF(jx[i] - 1.2, 73.5), 5);
        jg.setColorAt(0, jewels[i][0]);
        jg.setColorAt(1, jewels[i][1]);
        p.setBrush(jg);
        p.setPen(QPen(QColor(60, 30, 0), 0.7));
        // The middle jewel is an oval; the outer two use starPath.
        if (i == 1)
            p.drawEllipse(QPointF(jx[i], 75), 5, 4.2);
        else
            p.drawPath(starPath(QPointF(jx[i], 75), 4.2, 4.2 * 0.7, 4, -90));
    }
}

// The scatter sign; glowAmount 0 for the plain symbol, larger for the animation.
void scatterSign(QPainter& p, double glowAmount, bool withWord = true)
{
    QPainterPath outer = scatterFrameShape(0);
    dropShadow(p, outer, {2.5, 3.5}, 3.5, QColor(0, 0, 0, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(outer);
    // Layers from the outside: ink at inset 0, a conical rainbow at 1.5, a bevel overlay on the
    // same shape, brass at 10 and the field at 12.5. The eight stops start and end on the same
    // red, so the gradient's seam at its start angle does not show.
    QConicalGradient rainbow(QPointF(62.5, 62.5), 90);
    const QColor bands[] = {QColor(255, 40, 40), QColor(255, 150, 0), QColor(255, 235, 0), QColor(40, 200, 60),
                            QColor(30, 160, 255), QColor(110, 60, 230), QColor(230, 60, 200), QColor(255, 40, 40)};
    for (int i = 0; i < 8; ++i)
        rainbow.setColorAt(i / 7.0, bands[i]);
    p.setBrush(rainbow);
    p.drawPath(scatterFrameShape(1.5));
    // Soft bevel on the frame.
    QLinearGradient bevel(0, 6, 0, 119);
    bevel.setColorAt(0, QColor(255, 255, 255, 110));
    bevel.setColorAt(0.5, QColor(255, 255, 255, 0));
    bevel.setColorAt(1, QColor(0, 0, 0, 90));
    p.setBrush(bevel);
    p.drawPath(scatterFrameShape(1.5));
    p.setBrush(brassGradient(QPointF(0, 14), QPointF(0, 111)));
    p.drawPath(scatterFrameShape(10));
    QRadialGradient field(QPointF(62.5, 55), 60);
    // The field's centre blends toward cream by 0.6 × glowAmount, capped at 1. A glow of 0.15
    // gives 0.09, and anything from about 1.67 up gives full cream.
    field.setColorAt(0, mix(QColor(150, 60, 190), QColor(255, 240, 180), std::min(1.0, glowAmount * 0.6)));
    field.setColorAt(0.55, QColor(70, 15, 110));
    field.setColorAt(1, QColor(25, 5, 45));
    p.setBrush(field);
    p.setPen(QPen(QColor(40, 10, 50), 1));
    p.drawPath(scatterFrameShape(12.5));
    // Rays behind the crown.
    p.save();
    p.setClipPath(scatterFrameShape(12.5));
    // Sixteen wedges, each π/16 wide at π/8 steps, light half the field in alternating rays. At
    // length 80 they reach past the clipped field. Their alpha is 26, plus up to 40 more with
    // glow.
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        QPainterPath ray;
        ray.moveTo(62.5, 55);
        ray.lineTo(62.5 + 80 * std::cos(a0), 55 + 80 * std::sin(a0));
        ray.lineTo(62.5 + 80 * std::cos(a1), 55 + 80 * std::sin(a1));
        ray.closeSubpath();
        p.setBrush(QColor(255, 220, 150, 26 + int(40 * std::min(1.0, glowAmount))));
        p.setPen(Qt::NoPen);
        p.drawPath(ray);
    }
    p.restore();
    if (!withWord) {
        // The program icon: a bigger crown, no word.
        p.save();
        // For the icon the crown is scaled by 1.22 about its own centre (62.5, 55), and moved so
        // that point lands on the square's centre (62.5, 62.5).
        p.translate(62.5, 62.5);
        p.scale(1.22, 1.22);
        p.translate(-62.5, -55);
        crown(p, glowAmount);
        p.restore();
        return;
    }
    // Symbols and animation frames keep the crown at its drawn size, with the word below.
    crown(p, glowAmount);
    QPainterPath word = fittedTextPath(QStringLiteral("SCATTER"), serif(13), QRectF(24, 88, 77, 12));
    Lettering s;
    s.top = QColor(255, 250, 200);
    s.middle = QColor(250, 200, 60);
    s.bottom = QColor(190, 120, 10);
    s.edge = QColor(40, 10, 30);
    s.edgeWidth = 2.4;
    s.rimWidth = 0;
    s.shadowOffset = {0.8, 1};
    s.shadowBlur = 1;
    s.gloss = 0.2;
    paintLettering(p, word, s);
}

void paintSymbol(QPainter& p, Symbol s)
{
    // Each case calls the painter for one symbol; the scatter is painted with no glow.
    switch (s) {
    case Symbol::J: letter(p, QStringLiteral("J"), QColor(140, 205, 255), QColor(30, 100, 230), QColor(8, 35, 130)); break;
    case Symbol::K: letter(p, QStringLiteral("K"), QColor(255, 140, 120), QColor(220, 25, 25), QColor(110, 0, 0)); break;
    case Symbol::Q: letter(p, QStringLiteral("Q"), QColor(255, 245, 160), QColor(240, 180, 30), QColor(150, 90, 0)); break;
    case Symbol::Dartboard: dartboard(p); break;
    case Symbol::Barrel: barrel(p); break;
    case Symbol::Cocktails: cocktails(p); break;
    case Symbol::BeerTaps: beerTaps(p); break;
    case Symbol::ElephantSign: elephantSign(p); break;
    case Symbol::StagSign: stagSign(p); break;
    case Symbol::PortraitSign: portraitSign(p); break;
    case Symbol::Wild: beerCan(p); break;
    case Symbol::Scatter: scatterSign(p, 0); break;
    }
}

QImage renderAt(int px, const std::function<void(QPainter&)>& paint)
{
    // The scale makes anything drawn in kCell units fill px pixels. Every caller passes twice the
    // target size and shrinks the result with downscale. end() finishes painting before the image
    // is returned.
    QImage img = newImage(px, px);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(px / double(kCell), px / double(kCell));
    paint(p);
    p.end();
    return img;
}

// Pictures are painted at twice their size and scaled down: cleaner edges on fine detail.
QImage downscale(const QImage& img, int px)
{
    // Both sides are px, so ignoring the aspect ratio only matters for a non-square source.
    return img.scaled(px, px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage symbolArt(Symbol s, int px)
{
    // The cache lives for the whole run, keyed by symbol and pixel size, so each pair is painted
    // once. symbolCell asks for every symbol at kCell, and the pay table asks for sizes 44, 50 and
    // 64. QImage is implicitly shared, so returning a cached entry does not copy its pixels.
    static std::map<std::pair<int, int>, QImage> cache;
    const auto key = std::make_pair(int(s), px);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    QImage img = downscale(renderAt(px * 2, [s](QPainter& p) { paintSymbol(p, s); }), px);
    cache[key] = img;
    return img;
}

QImage iconArt(int px)
{
    // The icon is the scatter sign with a little glow and no word, painted afresh for each size.
    return downscale(renderAt(px * 2, [](QPainter& p) { scatterSign(p, 0.3, false); }), px);
}

QImage symbolCell(Symbol s)
{
    // The parchment background goes first, then the symbol art at the cell's own size, drawn
    // unscaled over it.
    QImage img = newImage(kCell, kCell);
    QPainter p(&img);
    paintCellBackground(p, QRectF(0, 0, kCell, kCell));
    p.drawImage(0, 0, symbolArt(s, kCell));
    return img;
}

QImage scatterFrame(int frame)
{
    QImage img = newImage(kCell, kCell);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintCellBackground(p, QRectF(0, 0, kCell, kCell));
    const QPointF centre(62.5, 55);
    // Frames below 17 grow and glow; later frames show the swirl. t = (frame − 1) / 15 runs from 0
    // at frame 1 to 1 at frame 16. At frame 6, t = 1/3: the zoom is 1.1, the sign is painted with
    // glow 0.68, and the light's radius is 24 + 56/3 ≈ 42.7.
    if (frame < 17) {
        const double t = (frame - 1) / 15.0;  // 0..1
        const double zoom = 1.0 + 0.9 * t * t;
        QImage art = downscale(renderAt(kCell * 2, [t](QPainter& q) { scatterSign(q, 0.15 + 1.6 * t); }), kCell);
        // The zoom is about the crown's centre (62.5, 55), so the crown stays in place while the
        // sign grows. Whatever grows past the cell is cut off at the image's edge.
        p.save();
        p.translate(centre);
        p.scale(zoom, zoom);
        p.translate(-centre);
        p.drawImage(0, 0, art);
        p.restore();
        // Warm glow swelling out of the crown.
        const double radius = 24 + 56 * t;
        QRadialGradient g(centre, radius);
        g.setColorAt(0, QColor(255, 252, 230, int(90 + 165 * t)));
        g.setColorAt(0.35, QColor(255, 225, 140, int(50 + 140 * t)));
        g.setColorAt(1, QColor(255, 200, 80, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
        // Sparkles that drift outwards and twinkle.
        Rng rng(1234);
        // Each sparkle's angle, base distance, speed and phase come from an Rng made with the same
        // constant on every frame. t pushes each sparkle outward, and frame × 1.3 moves its size
        // along a sine so it twinkles.
        for (int i = 0; i < 14; ++i) {
            const double angle = rng.range(0, 2 * M_PI);
            const double base = rng.range(8, 40);
            const double speed = rng.range(10, 30);
            const double phase = rng.range(0, 2 * M_PI);
            const double dist = base + speed * t * 1.4;
            const QPointF pos = centre + QPointF(dist * std::cos(angle), dist * std::sin(angle));
            const double size = 2.5 + 4.5 * (0.5 + 0.5 * std::sin(phase + frame * 1.3));
            const QColor col = (i % 3 == 0) ? QColor(255, 255, 220) : (i % 3 == 1 ? QColor(255, 220, 90) : QColor(190, 230, 255));
            sparkle(p, pos, size * (0.6 + 0.6 * t), col);
        }
    } else {
        // The swirl: rainbow arms turning out of a golden heart.
        QRadialGradient bg(centre, 80);
        // Nothing in this branch reads frame, so every frame from 17 on is the same picture.
        bg.setColorAt(0, QColor(255, 245, 200));
        bg.setColorAt(0.5, QColor(140, 60, 170));
        bg.setColorAt(1, QColor(40, 10, 60));
        p.fillRect(QRectF(0, 0, kCell, kCell), bg);
        const QColor arms[] = {QColor(255, 60, 60), QColor(255, 170, 0), QColor(255, 240, 40),
                               QColor(60, 210, 90), QColor(40, 160, 255), QColor(170, 80, 240)};
        for (int a = 0; a < 6; ++a) {
            QPainterPath arm;
            const double start = a * M_PI / 3;
            // Each arm is a spiral whose angle grows 0.055 radians per unit of radius, about 5
            // radians from r = 2 to 93.5. The arms start 60° apart and are stroked 9 wide.
            for (double r = 2; r < 95; r += 1.5) {
                const double ang = start + r * 0.055;
                QPointF pt = centre + QPointF(r * std::cos(ang), r * std::sin(ang));
                if (r == 2)
                    arm.moveTo(pt);
                else
                    arm.lineTo(pt);
            }
            QPainterPathStroker st;
            st.setWidth(9);
            st.setCapStyle(Qt::RoundCap);
            p.setBrush(withAlpha(arms[a], 210));
            p.setPen(Qt::NoPen);
            p.drawPath(st.createStroke(arm));
        }
        // A warm heart covers the arms' starting points at the centre.
        QRadialGradient heart(centre, 22);
        heart.setColorAt(0, QColor(255, 255, 240));
        heart.setColorAt(0.6, QColor(255, 220, 110, 220));
        heart.setColorAt(1, QColor(255, 200, 80, 0));
        p.setBrush(heart);
        p.drawEllipse(centre, 22, 22);
        Rng rng(99);
        for (int i = 0; i < 10; ++i)
            sparkle(p, QPointF(rng.range(12, 113), rng.range(12, 113)), rng.range(3, 6), QColor(255, 250, 220));
    }
    return img;
}

QImage wildFrame(int frame)
{
    // Frame 1 is the can as it stands on the reels; each later frame squashes it further.
    static const QImage can = renderAt(kCell * 2, [](QPainter& p) { beerCan(p); });
    // The can is rendered once, at twice cell size, and reused by every frame. crush = (frame − 1)
    // / 11 runs from 0 at frame 1 to 1 at frame 12.
    const double crush = (frame - 1) / 11.0;  // 0..1
    const int S = kCell * 2;
    QImage big = newImage(S, S);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double bottom = 113 * 2.0;  // the can stands on this line
        const double top = 10 * 2.0;
        // In the doubled picture the can stands on y = 226 (113 in cell units), and its top is
        // taken as 20, so 206 rows are used. The squashed height is 206 × (1 − 0.8·crush): all 206
        // rows at crush 0 and 41.2 at crush 1, always resting on the same line.
        const double srcHeight = bottom - top;
        const double dstHeight = srcHeight * (1.0 - 0.8 * crush);
        const double widen = 1.0 + 0.32 * crush;
        const int folds = 5;
        // The can is rebuilt one row at a time. Row y samples the source row at the same fraction
        // v of the height. It is stretched by widen (1 to 1.32) times a fold wave of ±7%·crush,
        // and shifted sideways by up to 7·crush. At crush 0 every factor is 1 and the shift is 0,
        // so frame 1 is the can unchanged.
        for (int y = 0; y < int(dstHeight); ++y) {
            const double v = (y + 0.5) / dstHeight;  // 0 at top, 1 at bottom
            const double srcY = top + v * srcHeight;
            // Accordion folds: alternate bulges and pinches, with shading in the creases.
            const double wave = std::sin(v * folds * 2 * M_PI);
            const double scaleX = widen * (1.0 + 0.07 * crush * wave);
            const double shift = 7.0 * crush * std::sin(v * folds * M_PI + 0.7);
            const double w = S * scaleX;
            const QRectF dst(S / 2.0 - w / 2 + shift, bottom - dstHeight + y, w, 1.0);
            p.drawImage(dst, can, QRectF(0, srcY, S, 1.0));
            const double shade = 0.45 * crush * (0.5 + 0.5 * std::cos(v * folds * 2 * M_PI));
            // SourceAtop darkens only pixels the row already covers, so the crease shading never
            // spills onto the clear ground. The shading peaks at 0.45·crush where the cosine is 1:
            // at v = 0, 0.2, 0.4 and so on, where the wave's bulge is zero.
            p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            p.fillRect(dst, QColor(0, 0, 0, int(255 * shade)));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        // Beer spraying out of the popped lid.
        if (frame >= 4) {
            QPainter& q = p;
            q.setRenderHint(QPainter::Antialiasing);
            Rng rng(77);
            const double lidY = bottom - dstHeight;
            // From frame 4 on, sixteen drops fly from the lid, starting 10 below its top line.
            // Angles between −0.95π and −0.05π point upward, since y grows down. Distance grows
            // with crush while radius shrinks with it, and every fourth drop is foam-coloured.
            for (int i = 0; i < 16; ++i) {
                const double a = rng.range(-M_PI * 0.95, -M_PI * 0.05);
                const double speed = rng.range(20, 70);
                const double d = speed * (0.4 + crush);
                const QPointF pos(S / 2.0 + d * std::cos(a), lidY + d * std::sin(a) + 10);
                const double r = rng.range(2.5, 6) * (1.2 - 0.4 * crush);
                q.setPen(Qt::NoPen);
                q.setBrush(i % 4 == 0 ? QColor(255, 250, 235, 230) : QColor(245, 175, 45, 220));
                q.drawEllipse(pos, r, r);
            }
        }
    }
    // The final cell stacks the background, a shadow of the squashed can offset by (2.5, 3.5),
    // then the can, each shrunk from double size.
    QImage img = newImage(kCell, kCell);
    QPainter p(&img);
    paintCellBackground(p, QRectF(0, 0, kCell, kCell));
    // The soft shadow under the squashed can.
    QImage shadow = blurred(big, 6);
    {
        QPainter sp(&shadow);
        // SourceIn keeps the blurred alpha as a mask and replaces the colour with black at 120.
        // The shadow is therefore as soft as the blur and at most 120/255 opaque.
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(shadow.rect(), QColor(0, 0, 0, 120));
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(2.5, 3.5, kCell, kCell), downscale(shadow, kCell));
    p.drawImage(0, 0, downscale(big, kCell));
    return img;
}

QImage multiplierFrame(int multiplier, int phase)
{
    // Drawn on pure white, which the game treats as see-through; nothing else may be pure white.
    QImage big = newImage(kCell * 2, kCell * 2, Qt::white);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing is doubled to match the 2× canvas, then the result is shrunk by downscale after
    // painting.
    p.scale(2, 2);
    QColor top, mid, bottom;
    // Colour sets for ×2, ×3 and ×5; any other multiplier value gets the pink set.
    switch (multiplier) {
    case 2: top = QColor(170, 255, 150); mid = QColor(30, 190, 50); bottom = QColor(0, 90, 20); break;
    case 3: top = QColor(160, 220, 255); mid = QColor(30, 120, 240); bottom = QColor(10, 40, 140); break;
    case 5: top = QColor(255, 230, 140); mid = QColor(255, 140, 0); bottom = QColor(170, 60, 0); break;
    default: top = QColor(255, 160, 230); mid = QColor(220, 30, 160); bottom = QColor(110, 0, 80); break;
    }
    // Each phase shifts the colours a little and moves the twinkles: the label shimmers.
    const double shimmer = 0.18 * std::sin(phase * M_PI / 2);
    const QString text = QStringLiteral("x%1").arg(multiplier);
    QPainterPath path = fittedTextPath(text, comic(70), QRectF(12, 30, 101, 62));
    Lettering s;
    // shimmer = 0.18·sin(phase·π/2) is 0, 0.18, about 0 and −0.18 for phases 0 to 3. The top and
    // middle colours lighten, return, then darken. Gloss rises from 0.3 at phase 0 to 0.45 at
    // phase 3.
    s.top = shimmer > 0 ? lighter(top, shimmer) : darker(top, -shimmer);
    s.middle = shimmer > 0 ? lighter(mid, shimmer) : darker(mid, -shimmer);
    s.bottom = bottom;
    s.edge = QColor(25, 10, 10);
    s.edgeWidth = 6;
    s.rim = QColor(255, 245, 170);
    s.rimWidth = 3;
    // A fully transparent shadow colour means the label casts no visible shadow.
    s.shadow = QColor(0, 0, 0, 0);
    s.gloss = 0.3 + 0.15 * phase / 3.0;
    paintLettering(p, path, s);
    // The seed depends on the multiplier alone, not the phase; the phase only moves each sparkle's
    // size along its sine.
    Rng rng(500 + multiplier);
    for (int i = 0; i < 7; ++i) {
        const QPointF pos(rng.range(18, 107), rng.range(30, 92));
        const double ph = rng.range(0, 2 * M_PI);
        const double size = 3 + 5 * (0.5 + 0.5 * std::sin(ph + phase * M_PI / 2));
        sparkle(p, pos, size, QColor(255, 240, 120));
    }
    p.end();
    QImage img = downscale(big, kCell);
    // Keep the see-through ground exactly white and everything else off-white.
    for (int y = 0; y < img.height(); ++y) {
        // Downscaling blends the white ground into the label's edges. Pixels within 5 of white in
        // every channel become pure white and join the ground. Every other pixel keeps its colour
        // with full alpha, and since it has at least one channel below 250, it can never be pure
        // white.
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = row[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (r >= 250 && g >= 250 && b >= 250)
                row[x] = qRgba(255, 255, 255, 255);
            else
                row[x] = qRgba(r, g, b, 255);
        }
    }
    return img;
}

QImage highlightCell()
{
    // The plain pale cell a winning cell blinks to: warm light in a lit brass frame.
    QImage img = newImage(kCell, kCell);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The wash radius of 88 is about the half-diagonal of the 125 square (88.4), so the corners
    // reach the last, darkest stop.
    QRadialGradient wash(QPointF(62.5, 62.5), 88);
    wash.setColorAt(0, QColor(255, 253, 240));
    wash.setColorAt(0.6, QColor(255, 244, 212));
    wash.setColorAt(1, QColor(246, 222, 160));
    p.fillRect(img.rect(), wash);
    QPainterPath frame;
    // The frame is 3 in from each edge with a glow behind it and a 4-wide brass stroke. A pale
    // line sits 2.5 further in, and a sparkle sits near each corner.
    frame.addRoundedRect(QRectF(3, 3, 119, 119), 10, 10);
    glow(p, frame, 6, QColor(255, 190, 50, 220));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(brassGradient(QPointF(0, 0), QPointF(125, 125)), 4));
    p.drawPath(frame);
    p.setPen(QPen(QColor(255, 255, 230, 230), 1.2));
    p.drawRoundedRect(QRectF(5.5, 5.5, 114, 114), 8, 8);
    for (QPointF c : {QPointF(14, 14), QPointF(111, 14), QPointF(14, 111), QPointF(111, 111)})
        sparkle(p, c, 5, QColor(255, 225, 120));
    return img;
}

}  // namespace art
