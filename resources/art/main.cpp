// Paints every picture of the game into <output dir>/images and lists them in images.qrc.
#include "art.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // Runs at build time, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    art::Output out(QString::fromLocal8Bit(argv[1]));
    art::makeSymbols(out);
    art::makeMachine(out);
    art::makeAnimations(out);
    art::makeFeature(out);
    art::makeGamble(out);
    art::makePaytable(out);
    out.writeQrc(QStringLiteral("images.qrc"));
    return 0;
}
