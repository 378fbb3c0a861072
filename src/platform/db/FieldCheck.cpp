/*
 * Checks values before they reach the engine and throws DbError with a caption-named message when
 * it refuses one. readable turns text a user typed into the field's date, time or double, and
 * passes other values through as normalized. requireStorable then checks text against the column
 * length and code page. readTemporal does the parsing and returns a null QVariant when nothing
 * fits, which readable turns into a bad-date error.
 */
#include "platform/db/FieldCheck.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/Decimal.h"
#include "platform/db/Statement.h"
#include "platform/db/Win1254.h"

#include <QDateTime>
#include <QLocale>

namespace {

bool isTemporal(QMetaType::Type type)
{
    return type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
}

// Day.month.year as users type it (dots, slashes or dashes), or the ISO form.
QVariant readTemporal(QMetaType::Type type, const QString &text)
{
    const QString t = text.trimmed();
    if (type == QMetaType::QTime) {
        // The formats are tried in order; "H.mm" accepts a dot between hours and minutes.
        for (const char *format : {"H:mm", "H:mm:ss", "H.mm"}) {
            const QTime time = QTime::fromString(t, QLatin1String(format));
            if (time.isValid())
                return time;
        }
        return QVariant();
    }
    const QString datePart = t.section(QLatin1Char(' '), 0, 0);
    const QString timePart = t.section(QLatin1Char(' '), 1);
    QDate date = QDate::fromString(datePart, Qt::ISODate);
    // The ISO form is tried first, and each day-first format is tried only while the date is still
    // invalid.
    for (const char *format : {"d.M.yyyy", "d/M/yyyy", "d-M-yyyy"}) {
        if (!date.isValid())
            date = QDate::fromString(datePart, QLatin1String(format));
    }
    if (!date.isValid())
        return QVariant();
    if (type == QMetaType::QDate)
        return timePart.isEmpty() ? QVariant(date) : QVariant();
    // A date-time typed without a time part is taken at midnight.
    const QVariant time = timePart.isEmpty() ? QVariant(QTime(0, 0)) : readTemporal(QMetaType::QTime, timePart);
    return time.isNull() ? QVariant() : QVariant(QDateTime(date, time.toTime()));
}

QString shown(const QVariant &value)
{
    // Only a value the user gave as text is quoted back in the message; other values show as
    // empty.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

}  // namespace

QVariant FieldCheck::readable(const DatasetField &field, const QString &caption, const QVariant &given,
                              const QVariant &normalized)
{
    if (normalized.isNull())
        return normalized;
    if (isTemporal(field.type)) {
        if (isInvalidDateTime(normalized))
            throw DbError(DbError::Kind::BadValue, DbErrorText::badDate(caption, shown(given)));
        if (normalized.typeId() == int(field.type))
            return normalized;
        const QVariant read = readTemporal(field.type, normalized.toString());
        if (read.isNull())
            throw DbError(DbError::Kind::BadValue, DbErrorText::badDate(caption, shown(given)));
        return read;
    }
    const bool number = field.type == QMetaType::Int || field.type == QMetaType::LongLong
                        || field.type == QMetaType::Double || field.type == QMetaType::Type(qMetaTypeId<Decimal>());
    if (number && normalized.typeId() == QMetaType::QString) {
        if (field.type == QMetaType::Double) {
            bool ok = false;
            // The Turkish locale reads ',' as the decimal separator and '.' as grouping, so
            // "1.234,5" gives 1234.5. Integer and Decimal fields get no such second try.
            const double value = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(normalized.toString(), &ok);
            if (ok)
                return value;
        }
        throw DbError(DbError::Kind::BadValue, DbErrorText::notANumber(caption, normalized.toString()));
    }
    return normalized;
}

void FieldCheck::requireStorable(const DatasetField &field, const QString &caption, const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return;
    const QString text = value.toString();
    // A length of 0 means no limit. size() counts UTF-16 units, and code points are counted only
    // when that is too long, so a character outside the BMP counts once.
    if (field.length > 0 && text.size() > field.length && text.toUcs4().size() > field.length)
        throw DbError(DbError::Kind::TooLong, DbErrorText::tooLong(caption, field.length));
    if (field.turkishCodePage) {
        const QString missing = Win1254::firstMissing(text);
        if (!missing.isEmpty())
            throw DbError(DbError::Kind::CodePage, DbErrorText::codePage(caption, missing));
    }
}
