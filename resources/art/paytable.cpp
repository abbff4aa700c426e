// The pay-table window's picture and the program icon.
#include "art.h"
#include "symbols.h"

#include <QPainter>

namespace art {

namespace {

// One box of the pay table: a symbol and what three, four and five of it pay, which payBox prints
// after "3 =", "4 =" and "5 =".
struct PayBox {
    Symbol symbol;
    int three, four, five;
};

// Pays as multiples of the bet per line, in the order the table shows them.
constexpr PayBox kBoxes[10] = {
    {Symbol::ElephantSign, 300, 600, 1500}, {Symbol::BeerTaps, 20, 40, 125},  {Symbol::Cocktails, 50, 75, 150},
    {Symbol::Barrel, 100, 250, 800},        {Symbol::PortraitSign, 100, 250, 800}, {Symbol::StagSign, 20, 50, 150},
    {Symbol::Dartboard, 10, 20, 100},       {Symbol::K, 15, 50, 175},        {Symbol::Q, 10, 20, 100},
    {Symbol::J, 5, 20, 100},
};

// kGold colours the count-and-multiple part of each pay line; kPale colours the words after it and
// the free text.
const QColor kGold(255, 214, 70);
const QColor kPale(255, 248, 220);

// Every pay line and each tab label use this bold narrow face. payLine measures with the same call
// it draws with, so its shrinking matches what is painted.
QFont narrow(double px) { return font(QStringLiteral("Liberation Sans Narrow"), px, true); }

// Draws text in one fixed cream-to-amber lettering style, fitted into r from a serif of size px.
// It is used for the title and for the SCATTERS heading.
void goldHeading(QPainter& p, const QString& text, const QRectF& r, double px)
{
    Lettering l;
    l.top = QColor(255, 252, 215);
    l.middle = QColor(255, 210, 70);
    l.bottom = QColor(205, 130, 15);
    l.edge = QColor(20, 10, 40);
    l.edgeWidth = 3;
    l.rimWidth = 0;
    l.gloss = 0.25;
    l.shadowOffset = {1.2, 1.5};
    l.shadowBlur = 1.5;
    paintLettering(p, fittedTextPath(text, serif(px, true, true), r), l);
}

// A line of pay text: the count and multiple in gold, the words in cream; a
// line too long for its box is lettered smaller.
void payLine(QPainter& p, const QPointF& at, const QString& lead, const QString& rest, double px, double room)
{
    while (px > 7 && QFontMetricsF(narrow(px)).horizontalAdvance(lead + rest) > room) px -= 0.5;
    // The loop above steps the size down by 0.5 while the whole line is wider than room, and it
    // stops at 7 even if the line still does not fit: 10.5, 10, 9.5 and so on. The shadow is the
    // whole line offset by (0.8, 0.9) in translucent dark blue. It is drawn first so both colours
    // sit on it.
    p.setFont(narrow(px));
    p.setPen(QColor(0, 0, 30, 200));
    p.drawText(at + QPointF(0.8, 0.9), lead + rest);
    p.setPen(kGold);
    p.drawText(at, lead);
    // This measures the lead's width in the same shrunken font, so the cream words start exactly
    // where the gold part ends.
    const double w = QFontMetricsF(narrow(px)).horizontalAdvance(lead);
    p.setPen(kPale);
    p.drawText(at + QPointF(w, 0), rest);
}

void symbolTile(QPainter& p, Symbol s, const QRectF& r)
{
    // The background is clipped to the rounded tile, but the symbol image covers the whole square
    // r. The brown outline goes last so it lies over both. symbolArt is asked for int(r.width())
    // pixels, so a 50-wide tile gets art painted for that size.
    QPainterPath tile;
    tile.addRoundedRect(r, 5, 5);
    p.save();
    p.setClipPath(tile);
    paintCellBackground(p, r);
    p.restore();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, symbolArt(s, int(r.width())));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 80, 10), 1));
    p.drawPath(tile);
}

// Draws the panel shared by the pay boxes and the scatter panel: a shadow, then a top-to-bottom
// blue gradient with a thin gold outline, in one rounded rectangle of radius 7.
void panelBox(QPainter& p, const QRectF& r)
{
    QPainterPath box;
    box.addRoundedRect(r, 7, 7);
    dropShadow(p, box, {1.5, 2}, 2, QColor(0, 0, 20, 160));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(20, 50, 150));
    g.setColorAt(1, QColor(8, 22, 85));
    p.setBrush(g);
    p.setPen(QPen(QColor(230, 180, 60), 1.3));
    p.drawPath(box);
}

void payBox(QPainter& p, const PayBox& b, const QRectF& r)
{
    // The body starts 9 below r's top, and the 15-high tab starts at r's top. The tab therefore
    // overlaps the body's upper edge by 6.
    const QRectF body = r.adjusted(0, 9, 0, 0);
    panelBox(p, body);
    // The tab above each box.
    const QRectF tab(r.center().x() - 27, r.top(), 54, 15);
    QPainterPath tabPath;
    tabPath.addRoundedRect(tab, 5, 5);
    p.setBrush(brassGradient(tab.topLeft(), tab.bottomLeft()));
    p.setPen(QPen(QColor(90, 50, 5), 1));
    p.drawPath(tabPath);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 20, 0));
    p.drawPath(fittedTextPath(QStringLiteral("1 X Bet"), narrow(11), tab.adjusted(4, 2, -4, -2)));
    // The tile sits 5 in from the left, centred on the body and moved 3 down. In the table's
    // 120-wide boxes the text starts 59 in, so each line has room = 120 − 5 − 59 = 56 units.
    const double tileSize = 50;
    symbolTile(p, b.symbol, QRectF(body.left() + 5, body.center().y() - tileSize / 2 + 3, tileSize, tileSize));
    const double tx = body.left() + tileSize + 9;
    const double ty = body.top() + 31;
    const int pays[3] = {b.three, b.four, b.five};
    // Clear of the box's rounded edge.
    const double room = body.right() - 5 - tx;
    // The rows are 15.5 apart, starting 31 below the body top. Entry i prints count 3 + i with
    // pays[i]; for the first box the second row reads "4 = 600" then " X Bet".
    for (int i = 0; i < 3; ++i)
        payLine(p, QPointF(tx, ty + i * 15.5), QStringLiteral("%1 = %2").arg(3 + i).arg(pays[i]), QStringLiteral(" X Bet"),
                10.5, room);
}

// Paints the whole 520 × 398 table: a gold frame, a blue field, the wild note and heading at the
// top, ten pay boxes in a grid, and the scatter panel in the last row.
QImage paytable()
{
    QImage img = newImage(520, 398, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(0, 0, 520, 398);
    // Yellow frame round a blue field.
    QLinearGradient frame(all.topLeft(), all.bottomRight());
    frame.setColorAt(0, QColor(255, 240, 120));
    frame.setColorAt(0.5, QColor(240, 190, 30));
    frame.setColorAt(1, QColor(200, 140, 10));
    p.fillRect(all, frame);
    const QRectF field = all.adjusted(7, 7, -7, -7);
    QRadialGradient blue(field.center() - QPointF(60, 80), 420);
    blue.setColorAt(0, QColor(40, 80, 200));
    blue.setColorAt(1, QColor(8, 24, 100));
    p.fillRect(field, blue);
    p.setPen(QPen(QColor(120, 80, 0), 1.5));
    p.setBrush(Qt::NoBrush);
    // The dark line is drawn 0.75 outside the field's edge, so the 1.5-wide pen straddles it. A
    // faint pale line runs 1.5 inside the outer rim.
    p.drawRect(field.adjusted(-0.75, -0.75, 0.75, 0.75));
    p.setPen(QPen(QColor(255, 250, 200, 120), 1));
    p.drawRect(all.adjusted(1.5, 1.5, -1.5, -1.5));

    // Top left: the wild and what it does.
    symbolTile(p, Symbol::Wild, QRectF(14, 14, 64, 64));
    p.setFont(font(QStringLiteral("Liberation Sans"), 11.5, true, true));
    p.setPen(kPale);
    p.drawText(QRectF(86, 12, 214, 80), Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Wild card substitutes for all other symbols except scatters.A wild card drawn during a "
                              "freespin will randomly multiply the pay X 2,3,5 or 10."));
    // Top right: the heading.
    goldHeading(p, QStringLiteral("Zorrin Pay Schedule"), QRectF(306, 18, 200, 30), 26);
    p.setFont(font(QStringLiteral("Liberation Sans"), 12, true, true));
    p.setPen(kPale);
    p.drawText(QRectF(300, 54, 212, 20), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Pays left to right and right to left"));

    // Ten boxes: four, four, then two beside the scatters.
    const double x0 = 11, step = 126, w = 120, h = 92;
    const double rows[3] = {94, 190, 286};
    // Box i goes to row i / 4 and column i % 4. Boxes 8 and 9 therefore fill columns 0 and 1 of
    // the third row, at x = 11 and 137, which leaves columns 2 and 3 there for the scatter panel.
    for (int i = 0; i < 10; ++i) {
        const int row = i / 4, col = i % 4;
        payBox(p, kBoxes[i], QRectF(x0 + col * step, rows[row], w, h));
    }

    // Bottom right: the scatter pays (the window's OK button stands to their right).
    const QRectF scat(x0 + 2 * step, rows[2] + 9, 176, h - 9);
    // The scatter panel takes column 2 of row 2 and, like a box body, starts 9 below the row top.
    // At 176 wide it runs from x = 263 to 439.
    panelBox(p, scat);
    goldHeading(p, QStringLiteral("SCATTERS"), QRectF(scat.left() + 20, scat.top() + 3, scat.width() - 40, 16), 17);
    p.setFont(font(QStringLiteral("Liberation Sans"), 10, true, true));
    p.setPen(kPale);
    p.drawText(QRectF(scat.left() + 2, scat.top() + 20, scat.width() - 4, 12), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("(3 or more to trigger feature)"));
    symbolTile(p, Symbol::Scatter, QRectF(scat.left() + 7, scat.top() + 35, 44, 44));
    const int scatterPays[4][2] = {{2, 1}, {3, 5}, {4, 10}, {5, 20}};
    for (int i = 0; i < 4; ++i)
        payLine(p, QPointF(scat.left() + 62, scat.top() + 44 + i * 12),
                QStringLiteral("%1 = %2").arg(scatterPays[i][0]).arg(scatterPays[i][1]), QStringLiteral(" X coins bet"), 11,
                scat.width() - 67);
    return img;
}

}  // namespace

// Writes the table and the program icon at 256 and 32 pixels. iconArt paints each size separately.
void makePaytable(Output& out)
{
    out.save(paytable(), QStringLiteral("images/paytable.png"));
    out.save(iconArt(256), QStringLiteral("images/icon.png"));
    out.save(iconArt(32), QStringLiteral("images/icon_32.png"));
}

}  // namespace art
