#include "toolkit/qt/streamed_value.h"

#include <QIODevice>
#include <optional>

namespace tk::qt::ini {

namespace {

// Deeper than any value a program stores, far shallower than a stack holds.
constexpr int kDeepestList = 64;

// The fewest bytes an entry of a list takes: a length or a type's number,
// and for a map's entry its key's length too.
constexpr qsizetype kLeastEntry = 4, kLeastMapEntry = 8;

constexpr quint32 kNullLength = 0xFFFFFFFF;

// The stream walked as QDataStream reads it, without making anything.
class StreamWalk {
 public:
  StreamWalk(QByteArrayView bytes, QDataStream::Version version) : bytes_(bytes), version_(version) {}

  // Whether QDataStream may read the stream.
  bool safe() { return variant(0) != Step::Refused; }
  // The type the stream names, when it is one walked here.
  int typeId() const { return typeId_; }

 private:
  // On: read on. End: the stream ends, or is corrupt, where QDataStream
  // stops reading it. Refused: not to be read.
  enum class Step { On, End, Refused };

  bool take(qsizetype count) {
    if (count > left()) {
      at_ = bytes_.size();
      return false;
    }
    at_ += count;
    return true;
  }
  Step fixed(qsizetype count) { return take(count) ? Step::On : Step::End; }
  qsizetype left() const { return bytes_.size() - at_; }

  // A big-endian quint32, as QDataStream writes one.
  std::optional<quint32> number() {
    const auto* at = reinterpret_cast<const uchar*>(bytes_.data() + at_);
    if (!take(4)) return std::nullopt;
    return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | at[3];
  }

  // A QByteArray, or a QString (its length in bytes, which is even).
  Step bytes(bool text = false) {
    const std::optional<quint32> length = number();
    if (!length) return Step::End;
    if (*length == kNullLength) return Step::On;
    if (text && *length % 2 != 0) return Step::End;
    return fixed(*length);
  }
  Step text() { return bytes(true); }

  // A count and its entries. A count the bytes left cannot meet is refused:
  // QDataStream would make room for all of it before it found out.
  template <typename Entry>
  Step list(qsizetype leastEntry, const Entry& entry) {
    const std::optional<quint32> count = number();
    if (!count) return Step::End;
    if (*count > left() / leastEntry) return Step::Refused;
    for (quint32 i = 0; i < *count; ++i)
      if (const Step step = entry(); step != Step::On) return step;
    return Step::On;
  }

  Step variant(int depth) {
    if (depth > kDeepestList) return Step::Refused;
    std::optional<quint32> id = number();
    if (!id) return Step::End;
    if (version_ >= QDataStream::Qt_4_2 && !take(1)) return Step::End;  // whether it is null
    // Before Qt 5 the types from 31 on were numbered from 128.
    if (version_ < QDataStream::Qt_5_0 && *id >= 128) *id -= 97;
    if (depth == 0) typeId_ = static_cast<int>(*id);
    return payload(static_cast<int>(*id), depth);
  }

  Step payload(int id, int depth) {
    switch (id) {
      case QMetaType::UnknownType:  // an invalid value; before Qt 5 a null string followed
        return version_ < QDataStream::Qt_5_0 ? text() : Step::On;
      case QMetaType::Nullptr:
        return Step::On;
      case QMetaType::Bool:
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::UChar:
        return fixed(1);
      case QMetaType::QChar:
      case QMetaType::Short:
      case QMetaType::UShort:
        return fixed(2);
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::QTime:
        return fixed(4);
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Long:
      case QMetaType::ULong:
      case QMetaType::Double:
      case QMetaType::QPoint:
      case QMetaType::QSize:
        return fixed(8);
      case QMetaType::Float:  // as a double from Qt 4.6 on
        return fixed(version_ >= QDataStream::Qt_4_6 ? 8 : 4);
      case QMetaType::QDate:
        return fixed(version_ >= QDataStream::Qt_5_0 ? 8 : 4);
      case QMetaType::QRect:
      case QMetaType::QLine:
      case QMetaType::QPointF:
      case QMetaType::QSizeF:
      case QMetaType::QUuid:
        return fixed(16);
      case QMetaType::QRectF:
      case QMetaType::QLineF:
        return fixed(32);
      case QMetaType::QString:
      case QMetaType::QLocale:
        return text();
      case QMetaType::QByteArray:
      case QMetaType::QUrl:
        return bytes();
      case QMetaType::QBitArray:
        return bitArray();
      case QMetaType::QDateTime:
        return dateTime();
      case QMetaType::QStringList:
        return list(kLeastEntry, [this] { return text(); });
      case QMetaType::QByteArrayList:
        return list(kLeastEntry, [this] { return bytes(); });
      case QMetaType::QVariantList:
        return list(kLeastEntry, [this, depth] { return variant(depth + 1); });
      case QMetaType::QVariantMap:
      case QMetaType::QVariantHash:
        return list(kLeastMapEntry, [this, depth] {
          const Step key = text();
          return key == Step::On ? variant(depth + 1) : key;
        });
      default:
        if (depth == 0) typeId_ = QMetaType::UnknownType;
        return Step::Refused;
    }
  }

  Step bitArray() {
    const std::optional<quint32> bits = number();
    return bits ? fixed((qsizetype{*bits} + 7) / 8) : Step::End;
  }

  // A date, a time and how they are meant; from Qt 5.2 on, an offset or a
  // time zone may follow.
  Step dateTime() {
    if (const Step step = payload(QMetaType::QDate, 0); step != Step::On) return step;
    if (!take(4 + 1)) return Step::End;
    if (version_ < QDataStream::Qt_5_2) return Step::On;
    enum { OffsetFromUtc = 2, TimeZone = 3 };
    const char spec = bytes_[at_ - 1];
    if (spec == OffsetFromUtc) return fixed(4);
    return spec == TimeZone ? timeZone() : Step::On;
  }

  // Its name; a zone by its offset adds its name, offset, names and country.
  Step timeZone() {
    const qsizetype start = at_;
    if (const Step step = text(); step != Step::On) return step;
    if (QByteArrayView(bytes_).sliced(start, at_ - start) != kOffsetFromUtc) return Step::On;
    for (const bool isText : {true, false, true, true, false, true})
      if (const Step step = isText ? text() : fixed(4); step != Step::On) return step;
    return Step::On;
  }
  // "OffsetFromUtc" as a QString in the stream.
  static constexpr QByteArrayView kOffsetFromUtc{
      "\0\0\0\x1a\0O\0f\0f\0s\0e\0t\0F\0r\0o\0m\0U\0t\0c", 30};

  QByteArrayView bytes_;
  QDataStream::Version version_;
  qsizetype at_ = 0;
  int typeId_ = QMetaType::UnknownType;
};

}  // namespace

QVariant streamedValue(QByteArrayView bytes, QDataStream::Version version) {
  StreamWalk walk(bytes, version);
  if (!walk.safe()) return walk.typeId() == QMetaType::UnknownType ? QVariant() : QVariant(QMetaType(walk.typeId()));
  QByteArray copy = bytes.toByteArray();
  QDataStream stream(&copy, QIODevice::ReadOnly);
  stream.setVersion(version);
  QVariant value;
  stream >> value;
  return value;
}

bool isDecoded(QByteArrayView bytes, QDataStream::Version version) { return StreamWalk(bytes, version).safe(); }

}  // namespace tk::qt::ini
