// The twelve reel symbols and their animation frames.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <array>

namespace art {

enum class Symbol { J, K, Q, Dartboard, Barrel, Cocktails, BeerTaps, ElephantSign, StagSign, PortraitSign, Wild, Scatter };

constexpr std::array<Symbol, 12> kAllSymbols = {
    Symbol::J, Symbol::K, Symbol::Q, Symbol::Dartboard, Symbol::Barrel, Symbol::Cocktails,
    Symbol::BeerTaps, Symbol::ElephantSign, Symbol::StagSign, Symbol::PortraitSign, Symbol::Wild, Symbol::Scatter};

constexpr int kCell = 125;  // one reel cell, in pixels

QString symbolFileName(Symbol s);  // the part after "symbol_"
Symbol symbolFromLetter(char c);   // the one-letter codes of the reel strip tables

// The cell ground that every reel cell shares.
void paintCellBackground(QPainter& p, const QRectF& cell);
// The symbol alone, on a transparent ground, with its soft shadow, at px x px.
QImage symbolArt(Symbol s, int px);
// The program icon: the scatter's crown sign without its word, px x px.
QImage iconArt(int px);
// A whole reel cell: ground and symbol, 125 x 125.
QImage symbolCell(Symbol s);

// Scatter animation: frames 1..16 zoom into the glowing crown, 17 a swirl.
QImage scatterFrame(int frame);
// Wild animation: frame 1 the upright can, 12 crushed flat.
QImage wildFrame(int frame);
// Multiplier label (2, 3, 5 or 10), phase 0..3, on pure white.
QImage multiplierFrame(int multiplier, int phase);
// One cocktail glass with its rim centre at (0, 0) and its foot at y = 69.
void paintCocktailGlass(QPainter& p, QColor drinkLight, QColor drinkDark, bool cherry);
// The pale cell the highlight boxes show.
QImage highlightCell();

}  // namespace art
