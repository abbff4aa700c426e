#include "art.h"
#include "symbols.h"

#include <array>

namespace art {

namespace {

// Strip cells 0..23 of each reel, and the extra picture cells 0 and 25..28 that show only
// while a reel scrolls or before the first spin.
struct ReelLayout {
    const char* strip;   // 24 letters
    char cellZero;
    const char* tail;    // picture cells 25..28
};

constexpr std::array<ReelLayout, 5> kReels = {{
    {"BJKDCJTDQGDSJGQPJBPCKEDC", 'D', "TQKC"},
    {"DWKQDJQGSTBQJPKDCPQJEGDT", 'K', "WKQJ"},
    {"EDQCBSTCGBWDCJQTEPDTJKBD", 'C', "TQCK"},
    {"TBGKDGSTBQWJDKCDJEPDTQCE", 'S', "WKTJ"},
    {"DCKQBTJESTDGQBJCTPEGKJDC", 'K', "QEGQ"},
}};

}  // namespace

void makeSymbols(Output& out)
{
    for (Symbol s : kAllSymbols)
        out.save(symbolCell(s), QStringLiteral("images/symbol_%1.png").arg(symbolFileName(s)));

    for (int r = 0; r < 5; ++r) {
        const ReelLayout& reel = kReels[r];
        QString cells;
        cells += QLatin1Char(reel.cellZero);
        cells += QLatin1String(reel.strip);   // picture cell k + 1 shows strip cell k
        cells += QLatin1String(reel.tail);
        QImage strip = newImage(kCell, kCell * 29);
        QPainter p(&strip);
        QString cellList;
        for (int i = 0; i < cells.size(); ++i) {
            const Symbol s = symbolFromLetter(cells[i].toLatin1());
            p.drawImage(0, i * kCell, symbolCell(s));
            cellList += QStringLiteral("images/symbol_%1\n").arg(symbolFileName(s));
        }
        p.end();
        out.save(strip, QStringLiteral("images/reel%1.png").arg(r + 1));
        // The game paints a reel from its symbol cells: decoding the whole strip costs
        // time at start and holds 1.8 MB per reel.
        out.saveText(cellList, QStringLiteral("images/reel%1.cells").arg(r + 1));
    }
}

}  // namespace art
