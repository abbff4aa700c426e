#include "toolkit/qt/pixmaps.h"

#include <QFile>
#include <QPainter>

namespace tk::qt {

void Pixmaps::setRoot(const QString& root) {
  root_ = root;
  if (!root_.isEmpty() && !root_.endsWith(QLatin1Char('/'))) root_ += QLatin1Char('/');
  cache_.clear();
}

QString Pixmaps::fileFor(const QString& name) const {
  // The game names pictures without a suffix; the generators write PNG.
  static const char* const kSuffixes[] = {".png", "", ".bmp", ".jpg", ".gif"};
  for (const char* suffix : kSuffixes) {
    const QString path = root_ + name + QLatin1String(suffix);
    if (QFile::exists(path)) return path;
  }
  return {};
}

bool Pixmaps::exists(const QString& name) { return !get(name).isNull(); }

const QPixmap& Pixmaps::get(const QString& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return *it;
  QPixmap pixmap;
  const QString path = name.isEmpty() ? QString() : fileFor(name);
  if (!path.isEmpty()) pixmap.load(path);
  // A missing picture is remembered too, so painting does not probe the
  // resources on every frame.
  return *cache_.insert(name, pixmap);
}

QImage Pixmaps::maskedWhite(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu) line[x] = 0;
  }
  return out;
}

const QPixmap& Pixmaps::get(const Picture& picture) {
  const QString base = QString::fromStdString(picture.name);
  if (picture.overlay.empty()) return get(base);
  const QString key = base + QLatin1Char('|') + QString::fromStdString(picture.overlay);
  auto it = cache_.find(key);
  if (it != cache_.end()) return *it;
  QPixmap composed = get(base);
  const QPixmap& top = get(QString::fromStdString(picture.overlay));
  if (!composed.isNull() && !top.isNull()) {
    QImage canvas = composed.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, maskedWhite(top.toImage()));
    painter.end();
    composed = QPixmap::fromImage(canvas);
  }
  return *cache_.insert(key, composed);
}

}  // namespace tk::qt
