// The main window: its background with the number board, the machine's button faces,
// the Last Bet / This Win captions and the pay-line tabs.
#include "art.h"
#include "faces.h"

#include <QPainter>

#include <array>
#include <cmath>

namespace art {

namespace {

// Reel windows, in pixels (the layout is given in twips: 15 to a pixel).
constexpr std::array<double, 5> kReelLeft = {970 / 15.0, 3020 / 15.0, 5050 / 15.0, 7100 / 15.0, 9140 / 15.0};
// 1025 twips is about 68.3 pixels. Rows follow every kCellPx, so the three tile rows span 68.3 to
// 443.3, inside the board drawn from 64 to 450.
constexpr double kReelTop = 1025 / 15.0;
constexpr double kCellPx = 125;

// The number printed on each tile, by row and then by column. Each of 1 to 15 appears once.
constexpr int kBoard[3][5] = {{1, 5, 11, 13, 3}, {14, 9, 2, 8, 10}, {6, 15, 4, 12, 7}};

void stripes(QPainter& p, const QRectF& r)
{
    // Regency stripes in two blues.
    p.fillRect(r, QColor(20, 46, 118));
    // Each 16-pixel step holds an 8-pixel shaded band 4 pixels in, plus a faint 1-pixel highlight
    // near the step's start.
    for (double x = r.left(); x < r.right(); x += 16) {
        QRectF band(x + 4, r.top(), 8, r.height());
        QLinearGradient g(band.topLeft(), band.topRight());
        g.setColorAt(0, QColor(38, 82, 170));
        g.setColorAt(0.5, QColor(52, 104, 196));
        g.setColorAt(1, QColor(38, 82, 170));
        p.fillRect(band, g);
        p.fillRect(QRectF(x + 1.5, r.top(), 1, r.height()), QColor(120, 160, 230, 70));
    }
    // Shade the edges so the frame reads as lit from the middle.
    QRadialGradient v(r.center(), std::max(r.width(), r.height()) * 0.7);
    v.setColorAt(0, QColor(255, 240, 200, 25));
    // The vignette stays clear out to 0.7 of its radius, which is 560 pixels on the 800 by 594
    // background, so only the outer edges and corners darken.
    v.setColorAt(0.7, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0, 0, 20, 110));
    p.fillRect(r, v);
}

void brassEdge(QPainter& p, const QPainterPath& path, double width)
{
    const QRectF b = path.boundingRect();
    p.setBrush(Qt::NoBrush);
    // A dark stroke 2 pixels wider goes down first, so 1 pixel of it shows on each side of the
    // brass.
    p.setPen(QPen(QColor(40, 22, 5), width + 2));
    p.drawPath(path);
    p.setPen(QPen(brassGradient(b.topLeft(), b.bottomLeft()), width));
    p.drawPath(path);
}

void rivet(QPainter& p, QPointF c, double r)
{
    // The highlight centre sits up and to the left of the rivet, so every rivet reads as lit from
    // the top left.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.2);
    g.setColorAt(0, QColor(255, 248, 200));
    g.setColorAt(0.5, QColor(205, 150, 50));
    g.setColorAt(1, QColor(90, 55, 10));
    p.setPen(QPen(QColor(40, 22, 5), 0.6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void meterInset(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.addRoundedRect(r, 5, 5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(4, 4, 6));
    g.setColorAt(1, QColor(26, 22, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 105, 35), 1));
    p.drawPath(path);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1));
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

void barWord(QPainter& p, const QString& text, const QRectF& r)
{
    // The shadow is transparent and rimWidth is 0, so paintLettering draws only the edge, the fill
    // and the gloss.
    QPainterPath path = fittedTextPath(text, comic(17), r);
    Lettering s;
    s.top = QColor(255, 250, 215);
    s.middle = QColor(250, 205, 90);
    s.bottom = QColor(200, 135, 30);
    s.edge = QColor(0, 0, 0);
    s.edgeWidth = 2;
    s.rimWidth = 0;
    s.gloss = 0.2;
    s.shadow = QColor(0, 0, 0, 0);
    paintLettering(p, path, s);
}

void agePlaque(QPainter& p, const QRectF& r)
{
    QPainterPath plate;
    plate.addRoundedRect(r, 7, 7);
    // The shadow is drawn before the plate, so the plate hides all of it except the offset fringe.
    dropShadow(p, plate, {1.5, 2}, 2, QColor(0, 0, 0, 200));
    p.setPen(QPen(QColor(50, 28, 5), 1.2));
    p.setBrush(brassGradient(r.topLeft(), r.bottomRight()));
    p.drawPath(plate);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 55, 10, 200), 1));
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 5, 5);
    // Red roundel reading 18.
    const QPointF c(r.left() + 25, r.center().y());
    QRadialGradient rg(c - QPointF(4, 5), 22);
    rg.setColorAt(0, QColor(255, 90, 80));
    rg.setColorAt(1, QColor(150, 0, 10));
    p.setPen(QPen(QColor(255, 255, 240), 2.2));
    p.setBrush(rg);
    p.drawEllipse(c, 17, 17);
    p.setPen(QPen(QColor(60, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 18.5, 18.5);
    QPainterPath num = fittedTextPath(QStringLiteral("18"), sans(19), QRectF(c.x() - 11, c.y() - 9, 22, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 245));
    p.drawPath(num);
    // Engraved words.
    auto engrave = [&](const QString& t, const QRectF& box) {
        // A light copy offset down and to the right, under the dark text, makes the words read as
        // cut into the brass.
        QPainterPath tp = fittedTextPath(t, serif(13), box);
        p.setBrush(QColor(255, 245, 200, 150));
        p.drawPath(tp.translated(0.6, 0.8));
        p.setBrush(QColor(60, 30, 5));
        p.drawPath(tp);
    };
    const double tx = r.left() + 47, tw = r.right() - 6 - tx;
    engrave(QStringLiteral("OVER 18s"), QRectF(tx, r.top() + 8, tw, 15));
    engrave(QStringLiteral("ONLY"), QRectF(tx, r.top() + 27, tw, 14));
}

void numberTile(QPainter& p, const QRectF& cell, int number)
{
    // Each tile is inset 4 pixels, so neighbouring tiles show 8 pixels of board between them.
    const QRectF t = cell.adjusted(4, 4, -4, -4);
    QPainterPath tile;
    tile.addRoundedRect(t, 12, 12);
    dropShadow(p, tile, {2, 3}, 3, QColor(0, 0, 0, 170));
    QRadialGradient g(t.center() - QPointF(18, 22), 95);
    g.setColorAt(0, QColor(240, 70, 55));
    g.setColorAt(0.55, QColor(180, 20, 20));
    g.setColorAt(1, QColor(100, 5, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(tile);
    brassEdge(p, tile, 3);
    p.setPen(QPen(QColor(255, 220, 150, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(t.adjusted(6, 6, -6, -6), 8, 8);
    // Corner studs.
    for (QPointF c : {t.topLeft() + QPointF(11, 11), t.topRight() + QPointF(-11, 11), t.bottomLeft() + QPointF(11, -11),
                      t.bottomRight() + QPointF(-11, -11)})
        rivet(p, c, 3);
    // A 125-pixel cell leaves a 117-pixel tile and an 89 by 85 box for the digits. The 70-pixel
    // serif shrinks when a two-digit number would not fit.
    QPainterPath digits = fittedTextPath(QString::number(number), serif(70), t.adjusted(14, 16, -14, -16));
    Lettering s;
    s.top = QColor(255, 252, 225);
    s.middle = QColor(255, 215, 100);
    s.bottom = QColor(215, 140, 30);
    s.edge = QColor(45, 5, 0);
    s.edgeWidth = 6;
    s.rimWidth = 2.5;
    s.gloss = 0.3;
    // The digits are painted after the studs so they sit on top.
    paintLettering(p, digits, s);
    // Gloss across the top of the tile.
    p.save();
    // The gloss ellipse runs from 70 pixels above the tile to 50 below its top. The clip trims it
    // to the tile's rounded shape, and restore lifts the clip.
    p.setClipPath(tile);
    QLinearGradient gl(t.topLeft(), QPointF(t.left(), t.center().y()));
    gl.setColorAt(0, QColor(255, 255, 255, 70));
    gl.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gl);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(t.left() - 30, t.top() - 70, t.width() + 60, 120));
    p.restore();
}

QImage background()
{
    // The parts are painted in order, each overlapping the earlier ones: stripes, top bar, meters,
    // bezel and board, tiles, console, rail.
    QImage img = newImage(800, 594, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    stripes(p, QRectF(0, 0, 800, 594));

    // The black top bar, deeper between the marker columns.
    QPainterPath bar;
    {
        // The bar spans the full width down to shoulder (45) and reaches down to b (62) only
        // between il and ir. rad rounds the outer corners and f the inner shoulder corners; the
        // outline is traced clockwise from the top left.
        const double l = 3, r = 797, t = 2, shoulder = 45, il = 63, ir = 737, b = 62, rad = 8, f = 6;
        bar.moveTo(l + rad, t);
        bar.lineTo(r - rad, t);
        bar.quadTo(r, t, r, t + rad);
        bar.lineTo(r, shoulder - rad);
        bar.quadTo(r, shoulder, r - rad, shoulder);
        bar.lineTo(ir + f, shoulder);
        bar.quadTo(ir, shoulder, ir, shoulder + f);
        bar.lineTo(ir, b - rad);
        bar.quadTo(ir, b, ir - rad, b);
        bar.lineTo(il + rad, b);
        bar.quadTo(il, b, il, b - rad);
        bar.lineTo(il, shoulder + f);
        bar.quadTo(il, shoulder, il - f, shoulder);
        bar.lineTo(l + rad, shoulder);
        bar.quadTo(l, shoulder, l, shoulder - rad);
        bar.lineTo(l, t + rad);
        bar.quadTo(l, t, l + rad, t);
        bar.closeSubpath();
    }
    // The shadow goes down before the fill, so the bar covers it except for the soft fringe below.
    dropShadow(p, bar, {0, 3}, 4, QColor(0, 0, 0, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 8, 10));
    p.drawPath(bar);
    brassEdge(p, bar, 2);
    for (QPointF c : {QPointF(22, 23), QPointF(44, 23), QPointF(756, 23), QPointF(778, 23)})
        rivet(p, c, 4);

    // Three recessed meter boxes inside the bar, with the two labels drawn above them next.
    meterInset(p, QRectF(86, 27, 222, 32));
    meterInset(p, QRectF(314, 27, 148, 32));
    meterInset(p, QRectF(470, 29, 138, 30));
    barWord(p, QStringLiteral("Credit"), QRectF(100, 6, 62, 20));
    barWord(p, QStringLiteral("Win"), QRectF(340, 6, 38, 20));
    agePlaque(p, QRectF(616, 6, 114, 50));

    // The reel bezel: mahogany with brass lining, the number board inside.
    const QRectF board(62, 64, 676, 386);
    QPainterPath bezel;
    bezel.addRoundedRect(board.adjusted(-4, -2, 4, 4), 6, 6);
    dropShadow(p, bezel, {0, 3}, 5, QColor(0, 0, 0, 200));
    paintWood(p, board.adjusted(-4, -2, 4, 4), QColor(92, 40, 18), 3);
    QRadialGradient baize(board.center(), 420);
    baize.setColorAt(0, QColor(24, 96, 52));
    baize.setColorAt(1, QColor(6, 42, 22));
    p.fillRect(board, baize);
    // A fixed seed keeps the 2500 felt specks identical between runs; each speck takes three
    // draws.
    Rng rng(21);
    for (int i = 0; i < 2500; ++i) {
        p.setPen(QPen(QColor(0, 0, 0, int(rng.range(10, 40))), 1));
        p.drawPoint(QPointF(rng.range(board.left(), board.right()), rng.range(board.top(), board.bottom())));
    }
    QPainterPath lining;
    lining.addRect(board);
    // The lining is drawn after the baize, so its brass sits over the board's edge.
    brassEdge(p, lining, 1.5);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            numberTile(p, QRectF(kReelLeft[col], kReelTop + row * kCellPx, kCellPx, kCellPx), kBoard[row][col]);

    // The button console.
    const QRectF console(30, 454, 740, 98);
    QPainterPath consolePath;
    consolePath.addRoundedRect(console, 8, 8);
    dropShadow(p, consolePath, {0, 4}, 5, QColor(0, 0, 0, 200));
    p.save();
    // paintWood clips only to the rectangle, so the rounded outline is applied here. It is lifted
    // again before the brass edge is drawn.
    p.setClipPath(consolePath);
    paintWood(p, console, QColor(88, 38, 18), 5);
    QLinearGradient lamp(console.topLeft(), console.bottomLeft());
    lamp.setColorAt(0, QColor(255, 200, 120, 60));
    lamp.setColorAt(0.4, QColor(255, 200, 120, 0));
    lamp.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(console, lamp);
    p.restore();
    brassEdge(p, consolePath, 2);
    for (QPointF c : {console.topLeft() + QPointF(8, 8), console.topRight() + QPointF(-8, 8),
                      console.bottomLeft() + QPointF(8, -8), console.bottomRight() + QPointF(-8, -8)})
        rivet(p, c, 3);
    // A brass foot rail along the bottom.
    const QRectF rail(20, 566, 760, 12);
    QPainterPath railPath;
    railPath.addRoundedRect(rail, 6, 6);
    dropShadow(p, railPath, {0, 3}, 3, QColor(0, 0, 0, 170));
    p.setPen(QPen(QColor(60, 35, 5), 1));
    p.setBrush(brassGradient(rail.topLeft(), rail.bottomLeft()));
    p.drawPath(railPath);
    // Three brackets 12 wide and 28 tall straddle the rail. They are drawn after it so they sit on
    // top.
    for (double x : {120.0, 400.0, 680.0}) {
        QRectF bracket(x - 6, 558, 12, 28);
        p.setBrush(brassGradient(bracket.topLeft(), bracket.topRight()));
        p.drawRoundedRect(bracket, 3, 3);
    }
    // Ends painting so the image is complete before it is returned.
    p.end();
    return img;
}

// One button: its resource id, the caption text handed to buttonFace, the face size in pixels and
// its style.
struct ButtonDef {
    const char* id;
    const char* text;
    int w, h;
    FaceStyle style;
};

// Sets only the base, the text colour and the font size. Every other FaceStyle field keeps its
// default.
FaceStyle style(QColor base, QColor text = QColor(255, 236, 150), double px = 19)
{
    FaceStyle s;
    s.base = base;
    s.text = text;
    s.fontPx = px;
    return s;
}

void coinEmblem(QPainter& p, const QRectF& face)
{
    // Faint stacked coins behind the word.
    for (int i = 0; i < 3; ++i) {
        // Three flat ellipses step 4 pixels left and 5 up from near the right edge, reading as a
        // small stack.
        const QPointF c(face.right() - 14 - i * 4, face.center().y() + 6 - i * 5);
        p.setPen(QPen(QColor(120, 70, 0, 120), 0.8));
        p.setBrush(QColor(255, 230, 120, 90));
        p.drawEllipse(c, 9, 4);
    }
}

void noteEmblem(QPainter& p, const QRectF& face)
{
    p.save();
    // Tilts the note by 12 degrees about a point near the face's left edge. restore undoes the
    // translate and the rotation.
    p.translate(face.left() + 14, face.center().y());
    p.rotate(-12);
    p.setPen(QPen(QColor(10, 60, 20, 130), 0.8));
    p.setBrush(QColor(150, 230, 150, 80));
    p.drawRoundedRect(QRectF(-10, -6, 20, 12), 2, 2);
    p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
    p.restore();
}

void cardsEmblem(QPainter& p, const QRectF& face)
{
    // Two fanned cards above the word on the gamble button.
    const QPointF base(face.center().x(), face.top() + 40);
    // Each card runs from 30 above base to 1 below it, so rotating about base swings it from its
    // bottom centre; -14 and 12 degrees fan the two apart.
    const struct { double angle; QColor ink; bool heart; } cards[2] = {{-14, QColor(20, 20, 20), false}, {12, QColor(200, 10, 20), true}};
    for (const auto& c : cards) {
        p.save();
        p.translate(base);
        p.rotate(c.angle);
        QRectF r(-11, -30, 22, 31);
        QPainterPath card;
        card.addRoundedRect(r, 3, 3);
        // The shadow goes through the rotated painter transform, so it turns with its card.
        dropShadow(p, card, {1, 1.5}, 1.5, QColor(0, 0, 0, 120));
        p.setPen(QPen(QColor(80, 80, 80), 0.8));
        p.setBrush(QColor(252, 250, 244));
        p.drawPath(card);
        p.setPen(Qt::NoPen);
        p.setBrush(c.ink);
        QPainterPath pip = fittedTextPath(c.heart ? QStringLiteral("\u2665") : QStringLiteral("\u2660"), sans(18),
                                          QRectF(-7, -22, 14, 14));
        p.drawPath(pip);
        QPainterPath a = fittedTextPath(QStringLiteral("A"), sans(8), QRectF(-9.5, -29, 5, 6));
        p.drawPath(a);
        p.restore();
    }
}

// Twenty definitions, each saved in three looks, give 60 button images.
void makeButtons(Output& out)
{
    const QColor gold(255, 226, 120);
    const QColor cream(255, 248, 225);
    const ButtonDef buttons[] = {
        {"bet1", "Bet 1", 91, 41, style(QColor(190, 28, 28), gold)},
        {"bet2", "Bet 2", 91, 41, style(QColor(190, 28, 28), gold)},
        {"bet3", "Bet 3", 91, 41, style(QColor(190, 28, 28), gold)},
        {"bet5", "Bet 5", 91, 41, style(QColor(190, 28, 28), gold)},
        {"bet10", "Bet 10", 91, 41, style(QColor(190, 28, 28), gold)},
        {"bet20", "Bet 20", 91, 41, style(QColor(190, 28, 28), gold)},
        {"play1", "Play 1", 91, 41, style(QColor(28, 130, 60), cream)},
        {"play5", "Play 5", 91, 41, style(QColor(28, 130, 60), cream)},
        {"play10", "Play 10", 91, 41, style(QColor(28, 130, 60), cream)},
        {"play15", "Play 15", 91, 41, style(QColor(28, 130, 60), cream)},
        {"play25", "Play 25", 91, 41, style(QColor(28, 130, 60), cream)},
        {"autoplay_on", "Autoplay\nOn", 91, 41, style(QColor(35, 85, 190), cream, 15)},
        {"autoplay_off", "Autoplay\nOff", 91, 41, style(QColor(215, 110, 15), cream, 15)},
        {"coins", "COINS", 91, 41, style(QColor(210, 150, 25), cream, 19)},
        {"fast_money", "Fast\nMoney", 91, 41, style(QColor(20, 120, 110), cream, 15)},
        {"gamble", "GAMBLE", 91, 92, [] { FaceStyle s = style(QColor(150, 152, 160), QColor(225, 20, 20), 19); s.textEdge = QColor(255, 225, 40); return s; }()},
        {"take_win", "Take Win", 180, 41, style(QColor(200, 140, 20), cream, 19)},
        // The gamble panel's three.
        {"red", "RED", 68, 30, [&] { FaceStyle s = style(QColor(200, 20, 25), cream, 15); s.radius = 6; return s; }()},
        {"black", "BLACK", 68, 30, [&] { FaceStyle s = style(QColor(40, 40, 46), cream, 15); s.radius = 6; return s; }()},
        {"gamble_take_win", "TAKE WIN", 104, 30, [&] { FaceStyle s = style(QColor(200, 140, 20), cream, 15); s.radius = 6; return s; }()},
    };
    for (const ButtonDef& b : buttons) {
        const QString id = QLatin1String(b.id);
        // Only coins and fast_money get an emblem callback; every other button passes an empty
        // one.
        std::function<void(QPainter&, const QRectF&)> extra;
        if (id == QLatin1String("coins"))
            extra = coinEmblem;
        else if (id == QLatin1String("fast_money"))
            extra = noteEmblem;
        for (Look look : {Look::Normal, Look::Pressed, Look::Disabled}) {
            QImage face;
            // gamble gets no caption text. Its callback draws the cards, then the word 50 pixels
            // below the face top in red lettering edged with the style's textEdge.
            if (id == QLatin1String("gamble")) {
                // Cards above, the word below.
                FaceStyle s = b.style;
                face = buttonFace(b.w, b.h, QString(), s, look, [&](QPainter& p, const QRectF& f) {
                    cardsEmblem(p, f);
                    QPainterPath word = fittedTextPath(QStringLiteral("GAMBLE"), comic(s.fontPx), QRectF(f.left() + 3, f.top() + 50, f.width() - 6, 28));
                    Lettering l;
                    l.top = QColor(255, 90, 80);
                    l.middle = s.text;
                    l.bottom = QColor(130, 0, 0);
                    l.edge = s.textEdge;
                    l.edgeWidth = 3.5;
                    l.rimWidth = 0;
                    l.gloss = 0.2;
                    l.shadowOffset = {1, 1.5};
                    l.shadowBlur = 1.5;
                    paintLettering(p, word, l);
                });
            } else {
                face = buttonFace(b.w, b.h, QString::fromUtf8(b.text), b.style, look, extra);
            }
            // Each file name joins the button id with the look's suffix.
            out.save(face, QStringLiteral("images/button_%1%2.png").arg(id, lookSuffix(look)));
        }
    }
}

QImage caption(const QImage& background, const QString& text, int w, int h)
{
    // Sits on the black top bar above its meter, at (474, 9): its ground is that piece of the
    // background, so it matches whether or not the box behind it is painted first.
    QImage img = background.copy(474, 9, w, h);
    // The copy is w by h from (474, 9). For Last Bet, 105 by 28, that covers x 474 to 579 and y 9
    // to 37.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    barWord(p, text, QRectF(2, 1, w - 4, 18));
    return img;
}

// The line colours, red, green, blue, of pay lines 1 to 25.
constexpr std::array<std::array<int, 3>, 25> kLineColours = {{
    {0, 255, 255}, {0, 255, 0}, {255, 192, 192}, {192, 0, 192}, {0, 0, 255},
    {192, 64, 0}, {255, 0, 0}, {192, 192, 255}, {0, 0, 192}, {255, 224, 192},
    {255, 0, 255}, {0, 128, 128}, {192, 192, 0}, {255, 192, 255}, {128, 64, 64},
    {128, 0, 0}, {0, 192, 192}, {255, 128, 0}, {255, 255, 0}, {192, 0, 192},
    {192, 0, 192}, {192, 0, 192}, {192, 0, 192}, {192, 0, 192}, {192, 0, 192},
}};

QImage lineTab(int line, bool lit)
{
    const auto& rgb = kLineColours[line - 1];
    // Unlit tabs use the same grey for every line.
    const QColor colour = lit ? QColor(rgb[0], rgb[1], rgb[2]) : QColor(128, 128, 132);
    QImage img = newImage(45, 25);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, 44, 24);
    QPainterPath tab;
    tab.addRoundedRect(r, 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? QColor(20, 12, 4) : QColor(45, 45, 50));
    p.drawPath(tab);
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 5.5, 5.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, lighter(colour, 0.45));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, darker(colour, 0.35));
    p.setBrush(g);
    p.drawPath(inner);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit ? QColor(255, 225, 130) : QColor(170, 170, 175), 1));
    p.drawPath(inner);
    // Numbers in dark ink on light colours and light ink on dark ones.
    const double lum = 0.3 * colour.red() + 0.59 * colour.green() + 0.11 * colour.blue();
    const bool darkInk = lit && lum > 140;
    QPainterPath num = fittedTextPath(QString::number(line), sans(16), r.adjusted(6, 4, -6, -4));
    if (lit) {
        p.setPen(QPen(darkInk ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 220), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(num);
        p.setPen(Qt::NoPen);
        p.setBrush(darkInk ? QColor(15, 10, 5) : QColor(255, 255, 250));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 200, 205, 160));
        // Unlit tabs get no halo: a light copy offset down and to the right sits under grey
        // numbers for an engraved look.
        p.drawPath(num.translated(0.7, 0.8));
        p.setBrush(QColor(70, 70, 76));
    }
    p.drawPath(num);
    if (lit) {
        p.save();
        // Only lit tabs get the gloss, clipped to the inner face.
        p.setClipPath(inner);
        QLinearGradient gl(r.topLeft(), QPointF(r.left(), r.center().y()));
        gl.setColorAt(0, QColor(255, 255, 255, 130));
        gl.setColorAt(1, QColor(255, 255, 255, 10));
        p.setBrush(gl);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, r.height() * 0.42), 4, 4);
        p.restore();
    }
    return img;
}

}  // namespace

void makeMachine(Output& out)
{
    // The background is built once. It is saved and also cut into the ground for both captions.
    const QImage bg = background();
    // Saves are listed in the resource file in this order.
    out.save(bg, QStringLiteral("images/background.png"));
    makeButtons(out);
    out.save(caption(bg, QStringLiteral("Last Bet"), 105, 28), QStringLiteral("images/caption_last_bet.png"));
    out.save(caption(bg, QStringLiteral("This Win"), 117, 27), QStringLiteral("images/caption_this_win.png"));
    for (int k = 1; k <= 50; ++k)
        out.save(lineTab(k <= 25 ? k : k - 25, k <= 25), QStringLiteral("images/linepics/%1.png").arg(k));
}

}  // namespace art
