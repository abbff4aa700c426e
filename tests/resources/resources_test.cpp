// The embedded pictures and sounds: every one the game loads is there, at its size and format.
#include <gtest/gtest.h>

#include "init_resources.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Every test runs zorrinInitResources() before it opens any ":/" path below.
class Resources : public ::testing::Test {
protected:
    void SetUp() override { zorrinInitResources(); }
};

// The expected pixel size of one embedded picture, with its path in Qt resource form.
struct Picture {
    QString path;
    int width;
    int height;
};

// Builds 193 entries: 11 fixed pictures, then the generated families of reels, symbols, buttons,
// line pictures, image lists and cards.
std::vector<Picture> allPictures()
{
    std::vector<Picture> list = {
        {":/images/background.png", 800, 594},
        {":/images/caption_last_bet.png", 105, 28},
        {":/images/caption_this_win.png", 117, 27},
        {":/images/freespins_banner.png", 400, 100},
        {":/images/glass.png", 100, 100},
        {":/images/gamble_panel.png", 254, 375},
        {":/images/gamble_win.png", 150, 30},
        {":/images/gamble_lose.png", 150, 30},
        {":/images/paytable.png", 520, 398},
        {":/images/icon.png", 256, 256},
        {":/images/icon_32.png", 32, 32},
    };
    // 3625 rows is 29 cells of 125, one for each letter of a reel in
    // ReelStripsShowTheirSymbolsCellByCell.
    for (int r = 1; r <= 5; ++r)
        list.push_back({QStringLiteral(":/images/reel%1.png").arg(r), 125, 3625});
    for (const char* s : {"J", "K", "Q", "dartboard", "barrel", "cocktails", "beertaps", "elephantsign", "stagsign",
                          "portraitsign", "wild", "scatter"})
        list.push_back({QStringLiteral(":/images/symbol_%1.png").arg(QLatin1String(s)), 125, 125});
    // Each id becomes three files. For example, "bet1" gives button_bet1.png,
    // button_bet1_pressed.png and button_bet1_disabled.png, all 91 by 41.
    const struct { const char* id; int w, h; } buttons[] = {
        {"bet1", 91, 41},   {"bet2", 91, 41},    {"bet3", 91, 41},         {"bet5", 91, 41},         {"bet10", 91, 41},
        {"bet20", 91, 41},  {"play1", 91, 41},   {"play5", 91, 41},        {"play10", 91, 41},       {"play15", 91, 41},
        {"play25", 91, 41}, {"autoplay_on", 91, 41}, {"autoplay_off", 91, 41}, {"coins", 91, 41}, {"fast_money", 91, 41},
        {"gamble", 91, 92}, {"take_win", 180, 41}, {"red", 68, 30},        {"black", 68, 30},        {"gamble_take_win", 104, 30},
    };
    // The empty look yields the plain name, so all 20 ids give 60 entries.
    for (const auto& b : buttons)
        for (const char* look : {"", "_pressed", "_disabled"})
            list.push_back({QStringLiteral(":/images/button_%1%2.png").arg(QLatin1String(b.id), QLatin1String(look)), b.w, b.h});
    for (int k = 1; k <= 50; ++k)
        list.push_back({QStringLiteral(":/images/linepics/%1.png").arg(k), 45, 25});
    for (int k = 1; k <= 18; ++k)
        list.push_back({QStringLiteral(":/images/imagelist1/%1.png").arg(k), 125, 125});
    for (int k = 1; k <= 28; ++k)
        list.push_back({QStringLiteral(":/images/imagelist2/%1.png").arg(k), 125, 125});
    for (int k = 1; k <= 5; ++k)
        list.push_back({QStringLiteral(":/images/cards/%1.png").arg(k), 100, 153});
    // Cards 6 to 9 share the folder with cards 1 to 5 but are 50 by 50, not 100 by 153.
    for (int k = 6; k <= 9; ++k)
        list.push_back({QStringLiteral(":/images/cards/%1.png").arg(k), 50, 50});
    return list;
}

// QImage equality also compares formats, so every image compared below is first brought to ARGB32
// and only its pixels count.
QImage load(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

TEST_F(Resources, EveryPictureIsThereAtItsSize)
{
    for (const Picture& p : allPictures()) {
        SCOPED_TRACE(p.path.toStdString());
        // Only size matters here, so there is no conversion. A null image is a missing or
        // undecodable path, and the ASSERT ends the test at the first one.
        const QImage img(p.path);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), p.width);
        EXPECT_EQ(img.height(), p.height);
    }
}

TEST_F(Resources, ButtonLooksDifferFromOneAnother)
{
    // A sample of ids is used. For each, all three looks must differ pair by pair, which catches
    // one look copied over another.
    for (const char* id : {"bet1", "play25", "autoplay_on", "coins", "gamble", "take_win", "red", "gamble_take_win"}) {
        SCOPED_TRACE(id);
        const QString base = QStringLiteral(":/images/button_%1").arg(QLatin1String(id));
        const QImage normal = load(base + ".png");
        const QImage pressed = load(base + "_pressed.png");
        const QImage disabled = load(base + "_disabled.png");
        EXPECT_NE(normal, pressed);
        EXPECT_NE(normal, disabled);
        EXPECT_NE(pressed, disabled);
    }
}

// Picture cell k + 1 of each reel shows strip cell k; cells 0 and 25..28 hold the extra symbols.
TEST_F(Resources, ReelStripsShowTheirSymbolsCellByCell)
{
    // One letter per picture cell, 29 per reel. The split into 1, 24 and 4 letters follows the
    // comment above: cell 0 and cells 25 to 28 are the extra symbols.
    const char* reels[5] = {
        "D" "BJKDCJTDQGDSJGQPJBPCKEDC" "TQKC",
        "K" "DWKQDJQGSTBQJPKDCPQJEGDT" "WKQJ",
        "C" "EDQCBSTCGBWDCJQTEPDTJKBD" "TQCK",
        "S" "TBGKDGSTBQWJDKCDJEPDTQCE" "WKTJ",
        "K" "DCKQBTJESTDGQBJCTPEGKJDC" "QEGQ",
    };
    // Any letter not listed, S among them, falls to "scatter".
    auto symbolFile = [](char c) -> QString {
        switch (c) {
        case 'J': return "J";
        case 'K': return "K";
        case 'Q': return "Q";
        case 'D': return "dartboard";
        case 'B': return "barrel";
        case 'C': return "cocktails";
        case 'T': return "beertaps";
        case 'E': return "elephantsign";
        case 'G': return "stagsign";
        case 'P': return "portraitsign";
        case 'W': return "wild";
        default: return "scatter";
        }
    };
    for (int r = 0; r < 5; ++r) {
        const QImage strip = load(QStringLiteral(":/images/reel%1.png").arg(r + 1));
        // Both checks guard the loop below: 29 letters times 125 rows must equal the strip's
        // height.
        ASSERT_EQ(strip.height(), 29 * 125);
        ASSERT_EQ(std::strlen(reels[r]), 29u);
        for (int cell = 0; cell < 29; ++cell) {
            SCOPED_TRACE(testing::Message() << "reel " << r + 1 << " picture cell " << cell);
            const QImage symbol = load(QStringLiteral(":/images/symbol_%1.png").arg(symbolFile(reels[r][cell])));
            // Cell k is the square at rows k × 125 onward; for example, cell 3 covers rows 375 to
            // 499.
            EXPECT_EQ(strip.copy(0, cell * 125, 125, 125), symbol);
        }
    }
}

// The game paints each reel from the list of cells beside its picture: the list must rebuild the
// picture exactly.
TEST_F(Resources, ReelCellListsRebuildTheirStrips)
{
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(testing::Message() << "reel " << r);
        QFile list(QStringLiteral(":/images/reel%1.cells").arg(r));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        // Each line names a resource without ":/" or ".png". trimmed() drops the final line break,
        // so split yields no empty last entry.
        const QList<QByteArray> cells = list.readAll().trimmed().split('\n');
        const QImage strip = load(QStringLiteral(":/images/reel%1.png").arg(r));
        // There must be one line for every 125 rows, so no part of the strip is left unchecked.
        ASSERT_EQ(cells.size() * 125, strip.height());
        for (qsizetype cell = 0; cell < cells.size(); ++cell)
            EXPECT_EQ(strip.copy(0, int(cell) * 125, 125, 125), load(QStringLiteral(":/") + QString::fromUtf8(cells[cell]) + QStringLiteral(".png")))
                << "picture cell " << cell;
    }
}

// Red must exceed 90 and be more than twice both green and blue. (200, 80, 60) passes, while (200,
// 120, 60) fails because 120 × 2 = 240.
bool reddish(QRgb c) { return qRed(c) > 90 && qRed(c) > 2 * qGreen(c) && qRed(c) > 2 * qBlue(c); }

// The number board lies exactly under the reel windows, so the glasses stop on its tiles.
TEST_F(Resources, BoardTilesLieUnderTheReelCells)
{
    const QImage bg = load(":/images/background.png");
    // Positions are divided by 15 to give pixels. For example, 970 / 15 ≈ 64.67 becomes column 64
    // after int().
    const double lefts[5] = {970 / 15.0, 3020 / 15.0, 5050 / 15.0, 7100 / 15.0, 9140 / 15.0};
    const double top = 1025 / 15.0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
            // This samples the middle of each row: for row 0, int(68.33 + 62) = 130.
            const int y = int(top + row * 125 + 62);
            // Offsets 12 and 112 fall near both sides of the 125-wide cell.
            for (int dx : {12, 112})
                EXPECT_TRUE(reddish(bg.pixel(int(lefts[col]) + dx, y)));
            if (col > 0) {
                // The gap left of the reel, where pay lines show, is not tile.
                EXPECT_FALSE(reddish(bg.pixel(int(lefts[col]) - 6, y)));
            }
        }
}

// The pays stay inside their boxes: on either side of a box's right edge
// only blue shows, never a letter of gold or cream.
TEST_F(Resources, PayTableTextsStayInsideTheirBoxes)
{
    const QImage table = load(":/images/paytable.png");
    // Red above 100 counts as letter, because blue field and box pixels stay below it.
    const auto lettered = [](QRgb c) { return qRed(c) > 100; };  // the field and boxes have hardly any red
    struct Box { int right, top; };
    // Right edges step by 126 (131, 257, 383, 509), and tops step by 96.
    const Box boxes[] = {{131, 103}, {257, 103}, {383, 103}, {509, 103}, {131, 199}, {257, 199},
                         {383, 199}, {509, 199}, {131, 295}, {257, 295}};
    // Scans two columns each side of the edge. For the first box, that is x = 128, 129, 133 and
    // 134, over y = 118 to 178.
    for (const Box& box : boxes)
        for (int x : {box.right - 3, box.right - 2, box.right + 2, box.right + 3})
            for (int y = box.top + 15; y <= box.top + 75; ++y)
                EXPECT_FALSE(lettered(table.pixel(x, y))) << "at " << x << ", " << y;
}

// The multiplier labels are laid over the wild with white as the see-through colour.
TEST_F(Resources, MultiplierLabelsStandOnPureWhite)
{
    for (int k = 13; k <= 28; ++k) {
        SCOPED_TRACE(k);
        const QImage img = load(QStringLiteral(":/images/imagelist2/%1.png").arg(k));
        int white = 0, ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                (img.pixel(x, y) == qRgb(255, 255, 255) ? white : ink)++;
        // (124, 124) is the bottom-right pixel of a 125 by 125 label.
        EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(img.pixel(124, 124), qRgb(255, 255, 255));
        // The label must be over a third white, more than 15625 / 3 = 5208 pixels, and carry more
        // than 1500 ink pixels.
        EXPECT_GT(white, img.width() * img.height() / 3);
        EXPECT_GT(ink, 1500);
    }
}

struct Wave {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // 8-bit and 16-bit samples are both scaled into the same range, so tests compare them alike.
    std::vector<double> samples;  // -1..1
};

// Reads four bytes little-endian, the byte order of RIFF.
std::uint32_t le32(const QByteArray& b, int at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t le16(const QByteArray& b, int at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// Walks the RIFF chunks and returns nothing for an unreadable file, a short header, wrong magic, a
// chunk running past the end, or no data chunk after a fmt chunk. A data chunk met before fmt is
// skipped like any other chunk.
std::optional<Wave> readWave(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave w;
    bool haveFmt = false;
    for (int at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const int size = int(le32(b, at + 4));
        const int body = at + 8;
        // A size claiming more bytes than remain ends the read, so no later index passes the end.
        if (body + size > b.size())
            return std::nullopt;
        if (id == "fmt ") {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = int(le32(b, body + 4));
            // Bits per sample sit at offset 14, after format (2), channels (2), rate (4), byte
            // rate (4) and block align (2).
            w.bits = le16(b, body + 14);
            haveFmt = true;
        } else if (id == "data" && haveFmt) {
            const int bytes = w.bits / 8;
            // Steps by whole samples, so a trailing partial sample is dropped.
            for (int i = 0; i + bytes <= size; i += bytes) {
                if (w.bits == 8)
                    w.samples.push_back((std::uint8_t(b[body + i]) - 128) / 128.0);
                else
                    w.samples.push_back(std::int16_t(le16(b, body + i)) / 32768.0);
            }
            return w;
        }
        // Odd sizes are padded to even. The 3-byte LIST chunk at 12 has its body at 20, so the
        // next chunk starts at 24.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

struct ExpectedSound {
    int number;
    int bits;
    int rate;
    double seconds;
};

// Each row holds the sound number, bits per sample, rate in Hz and length in seconds.
const ExpectedSound kSounds[] = {
    {101, 8, 11025, 0.24},  {102, 8, 11025, 0.55},  {103, 8, 11025, 0.71},  {104, 8, 11025, 0.71},
    {106, 8, 11025, 1.76},  {107, 8, 11025, 1.95},  {108, 8, 11025, 1.95},  {109, 8, 11025, 2.36},
    {110, 8, 11025, 2.41},  {111, 8, 11025, 2.93},  {112, 16, 11025, 1.62}, {113, 8, 11025, 4.92},
    {114, 8, 11025, 7.71},  {115, 8, 44100, 14.50}, {116, 8, 44100, 0.28},  {117, 8, 44100, 5.33},
    {119, 16, 44100, 0.5},  {120, 16, 44100, 0.5},  {121, 16, 44100, 0.5},  {122, 16, 44100, 0.5},
    {123, 16, 44100, 0.5},  {124, 16, 22050, 0.06}, {125, 8, 11025, 0.51},  {132, 8, 11025, 3.02},
};

QString soundPath(int number) { return QStringLiteral(":/sounds/%1.wav").arg(number); }

TEST_F(Resources, EverySoundHasItsFormatAndLength)
{
    for (const ExpectedSound& s : kSounds) {
        SCOPED_TRACE(s.number);
        const auto w = readWave(soundPath(s.number));
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->format, 1);  // PCM
        EXPECT_EQ(w->channels, 1);
        EXPECT_EQ(w->bits, s.bits);
        EXPECT_EQ(w->rate, s.rate);
        // Length is samples over rate. 0.24 s at 11025 Hz is about 2646 samples, and the tolerance
        // is 2% of the length.
        const double seconds = double(w->samples.size()) / s.rate;
        EXPECT_NEAR(seconds, s.seconds, s.seconds * 0.02);
    }
    // No sound between the numbers of the table.
    for (int gap : {105, 118, 126, 131})
        EXPECT_FALSE(QFile::exists(soundPath(gap))) << gap;
}

TEST_F(Resources, SoundsAreAudibleAndUnclipped)
{
    for (const ExpectedSound& s : kSounds) {
        SCOPED_TRACE(s.number);
        const auto w = readWave(soundPath(s.number));
        ASSERT_TRUE(w.has_value());
        double peak = 0;
        // Counts samples within 0.001 of full scale. Up to two are allowed, and more is taken as
        // clipping.
        int atFullScale = 0;
        for (double v : w->samples) {
            peak = std::max(peak, std::abs(v));
            atFullScale += std::abs(v) >= 0.999;
        }
        EXPECT_GT(peak, 0.5);
        EXPECT_LE(atFullScale, 2);
    }
}

// The free-spin tune loops: it runs on through its loop point, neither fading out nor cut off.
TEST_F(Resources, FreeSpinTuneLoopsSeamlessly)
{
    const auto w = readWave(soundPath(117));
    ASSERT_TRUE(w.has_value());
    const std::vector<double>& s = w->samples;
    ASSERT_GT(s.size(), 1000u);
    const std::size_t n = s.size();
    // Samples in one millisecond: for sound 117 at 44100 Hz, 44.
    const std::size_t ms = std::size_t(w->rate / 1000);
    double lastMs = 0;
    // The loudest sample in the last millisecond must pass 0.05, or the tune has faded out.
    for (std::size_t i = n - ms; i < n; ++i)
        lastMs = std::max(lastMs, std::abs(s[i]));
    EXPECT_GT(lastMs, 0.05) << "the tune dies away before its loop point";
    // Across the loop point the wave moves no more than it does just before and after it.
    double localStep = 0;
    // The largest step between neighbours within the first and the last millisecond is the
    // yardstick for the jump across the loop.
    for (std::size_t i = 1; i < ms; ++i)
        localStep = std::max({localStep, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
    EXPECT_LE(std::abs(s.front() - s.back()), 2 * localStep) << "a click where the tune starts again";
}

// The five scatter chimes, for reels 1 to 5, climb in pitch.
TEST_F(Resources, ScatterChimesRise)
{
    double previous = 0;
    // Sounds 119 to 123 are compared in turn. Each one's count must pass the previous one, which
    // starts at 0.
    for (int n = 119; n <= 123; ++n) {
        SCOPED_TRACE(n);
        const auto w = readWave(soundPath(n));
        ASSERT_TRUE(w.has_value());
        // Crossings of zero over the first tenth of a second follow the pitch.
        int crossings = 0;
        // Counts over a tenth of a second, 4410 samples at 44100 Hz, or over the whole sound if it
        // is shorter.
        const std::size_t end = std::min<std::size_t>(w->samples.size(), std::size_t(w->rate / 10));
        for (std::size_t i = 1; i < end; ++i)
            crossings += (w->samples[i - 1] < 0) != (w->samples[i] < 0);
        EXPECT_GT(crossings, previous);
        previous = crossings;
    }
}

}  // namespace
