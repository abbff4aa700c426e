#pragma once
// Pictures of the model, loaded once by name and kept for the program's life.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <unordered_map>
#include <vector>

#include "toolkit/picture.h"

namespace tk::qt {

// A tall picture that is a column of equal cells, each another picture (the
// reel strips are columns of symbol cells). It is painted cell by cell, so
// the whole column is neither decoded nor held.
struct CellColumn {
  QSize size;                   // of the whole column
  std::vector<QPixmap> cells;   // top to bottom, all of one size
  bool opaque = true;           // no cell has see-through pixels
};

class Pixmaps {
 public:
  // Where names are looked up: ":/" (the embedded resources) unless a test or
  // a tool points it at a folder.
  void setRoot(const QString& root);
  const QString& root() const { return root_; }

  // The picture named `name` ("images/reel1"); a null pixmap when missing.
  const QPixmap& get(const QString& name);
  // A picture with its overlay composed on top (white in the overlay left
  // out); just the base picture when there is no overlay.
  const QPixmap& get(const Picture& picture);
  bool exists(const QString& name);
  // The picture as a column of cells, when it is stored as one; nothing
  // otherwise.
  const CellColumn* column(const Picture& picture);
  // Decodes every named picture not yet held, several at once, so that the
  // first paint finds them ready.
  void preload(const std::vector<Picture>& pictures);

  // White pixels of `image` made fully transparent.
  static QImage maskedWhite(const QImage& image);

 private:
  QString fileFor(const QString& name) const;
  const CellColumn* loadColumn(const QString& name);
  QString root_ = QStringLiteral(":/");
  QHash<QString, QPixmap> cache_;
  std::unordered_map<QString, CellColumn> columns_;  // kept in place: painting holds pointers
  QHash<QString, bool> isColumn_;                    // asked once per name
};

}  // namespace tk::qt
