/*
 * Loads pictures by name from a root folder or the embedded resources and caches each result,
 * including misses. get(Picture) lays an overlay on its base with the overlay's white knocked out,
 * and caches the result under "base|overlay". column() reads a "<name>.cells" list and, when every
 * listed cell loads at one size, serves the picture as a stack of those cells; isColumn_ remembers
 * the answer for each name. preload collects every uncached file the pictures need, decodes them
 * on up to four threads, then builds columns and overlays from the cache. setRoot empties all
 * three caches.
 */
#include "toolkit/qt/pixmaps.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace tk::qt {

namespace {

// A column's cells are listed beside its picture in "<name>.cells", one
// picture name a line.
const QLatin1String kColumnSuffix(".cells");

// Decodes `paths` into `images`, on a few threads at once.
void decodeAll(const QStringList& paths, std::vector<QImage>& images) {
  // The vector is sized before any thread starts, so each worker writes only its own slot; the
  // atomic counter hands out each index once.
  images.resize(static_cast<size_t>(paths.size()));
  std::atomic<qsizetype> next{0};
  auto work = [&] {
    for (qsizetype i = next++; i < paths.size(); i = next++) images[static_cast<size_t>(i)] = QImage(paths[i]);
  };
  // Helpers are the hardware threads capped at 4, minus this one: 8 cores give 3 helpers, and a
  // report of 0 counts as 1, giving none.
  const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 4u) - 1;
  std::vector<std::thread> threads;
  try {
    // No more helpers than there are paths beyond the first: 2 paths get one helper.
    for (unsigned i = 0; i < helpers && i + 1 < static_cast<unsigned>(paths.size()); ++i) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to be had: the ones there are, this one included, do it all.
  }
  // The calling thread works too, so every path is decoded even when no helper could be started.
  work();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

void Pixmaps::setRoot(const QString& root) {
  root_ = root;
  // The trailing '/' lets a name be appended directly: a root of "data" and the name "reel1" give
  // "data/reel1".
  if (!root_.isEmpty() && !root_.endsWith(QLatin1Char('/'))) root_ += QLatin1Char('/');
  cache_.clear();
  columns_.clear();
  isColumn_.clear();
}

QString Pixmaps::fileFor(const QString& name) const {
  // The game names pictures without a suffix; the generators write PNG.
  static const char* const kSuffixes[] = {".png", "", ".bmp", ".jpg", ".gif"};
  // The first file that exists wins, so a ".png" is preferred over a file with the bare name.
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
  // An empty name is cached as a null pixmap without probing any file.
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
    // Only the colour bits are compared, so any pure white pixel, whatever its alpha, becomes
    // fully transparent.
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu) line[x] = 0;
  }
  return out;
}

const QPixmap& Pixmaps::get(const Picture& picture) {
  const QString base = QString::fromStdString(picture.name);
  if (picture.overlay.empty()) return get(base);
  // The '|' keeps composed pictures apart from plain names in the shared cache.
  const QString key = base + QLatin1Char('|') + QString::fromStdString(picture.overlay);
  auto it = cache_.find(key);
  if (it != cache_.end()) return *it;
  QPixmap composed = get(base);
  const QPixmap& top = get(QString::fromStdString(picture.overlay));
  // When either picture is missing, the base, or a null pixmap, is cached as it is.
  if (!composed.isNull() && !top.isNull()) {
    QImage canvas = composed.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, maskedWhite(top.toImage()));
    painter.end();
    composed = QPixmap::fromImage(canvas);
  }
  return *cache_.insert(key, composed);
}

static QStringList cellNamesIn(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList names;
  // Blank lines and surrounding whitespace are skipped; a list that cannot be opened gives no
  // names.
  for (const QByteArray& line : file.readAll().split('\n'))
    if (!line.trimmed().isEmpty()) names << QString::fromUtf8(line.trimmed());
  return names;
}

const CellColumn* Pixmaps::column(const Picture& picture) {
  if (picture.empty() || !picture.overlay.empty()) return nullptr;
  const QString name = QString::fromStdString(picture.name);
  const auto known = isColumn_.constFind(name);
  // Every name marked true has an entry in columns_, so at() finds it.
  if (known != isColumn_.cend()) return *known ? &columns_.at(name) : nullptr;
  return loadColumn(name);
}

const CellColumn* Pixmaps::loadColumn(const QString& name) {
  CellColumn column;
  for (const QString& cellName : cellNamesIn(root_ + name + kColumnSuffix)) {
    const QPixmap& cell = get(cellName);
    // Cells of differing sizes would not line up: such a list is not used.
    if (cell.isNull() || (!column.cells.empty() && cell.size() != column.cells.front().size())) {
      // One missing or mis-sized cell voids the whole list, and the name is then remembered as no
      // column.
      column.cells.clear();
      break;
    }
    column.cells.push_back(cell);
    column.opaque = column.opaque && !cell.hasAlphaChannel();
  }
  if (column.cells.empty()) {
    isColumn_.insert(name, false);
    return nullptr;
  }
  const QSize cell = column.cells.front().size();
  // Five cells of 100×80 give a column of 100×400.
  column.size = QSize(cell.width(), cell.height() * static_cast<int>(column.cells.size()));
  isColumn_.insert(name, true);
  // The map's elements keep their addresses as it grows, so the returned pointer stays valid.
  return &(columns_[name] = std::move(column));
}

void Pixmaps::preload(const std::vector<Picture>& pictures) {
  QStringList names, paths;
  QSet<QString> seen;
  auto want = [&](const QString& name) {
    if (name.isEmpty() || cache_.contains(name) || seen.contains(name)) return;
    seen.insert(name);
    const QString path = fileFor(name);
    if (path.isEmpty()) return;
    names << name;
    paths << path;
  };
  for (const Picture& picture : pictures) {
    const QString base = QString::fromStdString(picture.name);
    // A picture already known to be a column needs no file decoded here.
    if (picture.overlay.empty() && isColumn_.value(base, false)) continue;
    const QStringList cells = picture.overlay.empty() && !isColumn_.contains(base)
                                  ? cellNamesIn(root_ + base + kColumnSuffix)
                                  : QStringList();
    for (const QString& cell : cells) want(cell);
    // A list of cells stands in for its picture, so the base file is wanted only when there is no
    // list.
    if (cells.isEmpty()) want(base);
    want(QString::fromStdString(picture.overlay));
  }
  std::vector<QImage> images;
  decodeAll(paths, images);
  // names and paths grow together, so images[i] belongs to names[i]; an image that failed to
  // decode is cached as a null pixmap.
  for (qsizetype i = 0; i < names.size(); ++i)
    cache_.insert(names[i], QPixmap::fromImage(std::move(images[static_cast<size_t>(i)])));
  // Columns and composed overlays are put together from what is now held.
  for (const Picture& picture : pictures)
    if (!column(picture)) get(picture);
}

}  // namespace tk::qt
