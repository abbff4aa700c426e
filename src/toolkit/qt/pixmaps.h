#pragma once
// Pictures of the model, loaded once by name and kept for the program's life.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "toolkit/picture.h"

namespace tk::qt {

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

  // White pixels of `image` made fully transparent.
  static QImage maskedWhite(const QImage& image);

 private:
  QString fileFor(const QString& name) const;
  QString root_ = QStringLiteral(":/");
  QHash<QString, QPixmap> cache_;
};

}  // namespace tk::qt
