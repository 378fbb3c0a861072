#pragma once

#include "ReportPrimitive.h"

#include <QDataStream>
#include <functional>
#include <optional>

// The binary form of prepared pages and text styles, one for every place that
// keeps them: the spool of long reports and the saved-report file. Pictures are
// written as the number the caller keeps them under (an offset, an index).
// Saved reports depend on this form: a change here raises ReportPreviewFile::kVersion.
namespace ReportPageCodec {

using PictureNumber = std::function<std::optional<qint64>(const QImage &picture)>;  // nothing: cannot keep it
using PictureOf = std::function<std::optional<QImage>(qint64 number)>;             // nothing: no such picture

// False when a picture could not be numbered.
bool writePage(QDataStream &out, const PreparedPage &page, const PictureNumber &number);
// False when the bytes are no page: a stream error, a count beyond the bytes left,
// an unknown kind, a picture not known, a text span outside its text, or a style
// index at or beyond `styleCount` (when it is not negative).
bool readPage(QDataStream &in, PreparedPage &page, const PictureOf &picture, int styleCount = -1);

void writeStyle(QDataStream &out, const ReportTextStyle &style);
bool readStyle(QDataStream &in, ReportTextStyle &style);

} // namespace ReportPageCodec
