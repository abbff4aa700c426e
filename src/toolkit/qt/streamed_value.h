#pragma once
// A value QSettings keeps as a QDataStream of a QVariant ("@Variant(...)",
// "@DateTime(...)"), read as QSettings reads it, but only when that is safe.
// QDataStream makes room for a list by the count the stream claims before it
// reads an entry, so a hand-edited count asks for tens of GB at once; and it
// reads a list in a list by recursion, as deep as the stream nests them.
//
// So the stream is walked first, over the types whose layout is known here:
// numbers, text, bytes, dates and times, points, sizes, rectangles, lines,
// and the lists and maps of these. The stream is decoded when every count in
// it could be met by the bytes left after it; a stream cut short or corrupt
// is decoded too, as QDataStream stops there and every count before was met.
//
// A stream that is refused reads as the empty value of the type it names
// (no value when that is not one walked here). For a count the bytes cannot
// meet, that is what QSettings reads given the memory: the list runs out of
// bytes, reads empty, and so does each list or map around it. A list nested
// too deep, or a gui or user type inside a list, reads the same way; such a
// type at the top reads as no value.

#include <QByteArrayView>
#include <QDataStream>
#include <QVariant>

namespace tk::qt::ini {

QVariant streamedValue(QByteArrayView bytes, QDataStream::Version version);
// Whether the stream is decoded, not refused.
bool isDecoded(QByteArrayView bytes, QDataStream::Version version);

}  // namespace tk::qt::ini
