/*
 * Turns a grid column's raw values into shown text, sort values, export text and icons, with free
 * helpers that compare values and find a field's column. The chained setters change m_kind and
 * rebuild the cached NumberFormat. Value maps and icons store their keys through valueKey, so
 * displayText and icon match a value however it is typed. sortValue feeds compareValues for
 * sorting and grouping.
 */
#include "GridColumn.h"

#include "LookupMap.h"
#include "NumberFormat.h"

#include <QAbstractItemModel>
#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdlib>

namespace {

const QString kDate = QStringLiteral("dd.MM.yyyy");
const QString kTime = QStringLiteral("hh:mm");
const QString kDateTime = QStringLiteral("dd.MM.yyyy hh:mm");
const QString kMoney = QStringLiteral(",0.00;-,0.00");

// Built once on first use and shared by every comparison; numeric mode orders "a9" before "a10".
QCollator &turkishCollator()
{
    static QCollator collator = [] {
        QCollator c{QLocale(QLocale::Turkish, QLocale::Turkey)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

} // namespace

QString valueKey(const QVariant &value)
{
    qint64 units = 0;
    int scale = 0;
    // Values that are not numbers fall back to their trimmed text.
    if (!toScaledNumber(value, &units, &scale))
        return value.toString().trimmed();
    // Trailing zero decimals are dropped so that equal amounts give one key: units 100 at scale 2
    // becomes 1 at scale 0, which is key "1".
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    // Pads to at least one digit before the point: units 5 at scale 2 gives "005", then "0.05";
    // units -15 at scale 1 gives "-1.5".
    QString digits = QString::number(std::llabs(units)).rightJustified(scale + 1, QLatin1Char('0'));
    if (scale > 0)
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    return units < 0 ? QLatin1Char('-') + digits : digits;
}

int compareValues(const QVariant &a, const QVariant &b)
{
    // Null or invalid values sort first and two of them are equal; a null a against 5 gives 0 - 1
    // = -1.
    const bool nullA = a.isNull() || !a.isValid();
    const bool nullB = b.isNull() || !b.isValid();
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    qint64 unitsA = 0, unitsB = 0;
    int scaleA = 0, scaleB = 0;
    // Numbers compare by value only when neither side is a string, so a text that reads as a
    // number still goes to the collator.
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString
        && toScaledNumber(a, &unitsA, &scaleA) && toScaledNumber(b, &unitsB, &scaleB)) {
        // Each side becomes units / 10^scale in long double, so 1.50 (150, 2) and 1.5 (15, 1)
        // compare equal.
        const long double x = static_cast<long double>(unitsA) / std::pow(10.0L, scaleA);
        const long double y = static_cast<long double>(unitsB) / std::pow(10.0L, scaleB);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return turkishCollator().compare(a.toString(), b.toString());
    // Other types, such as dates and times, use QVariant's own ordering; pairs it cannot order
    // count as equal.
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : (order == QPartialOrdering::Greater ? 1 : 0);
}

int fieldColumn(const QAbstractItemModel *model, const QString &field)
{
    if (!model || field.isEmpty())
        return -1;
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

// m_number is built from numberFormat(), which reads m_kind and m_format. Both are declared before
// m_number, so they are already set here, and the result is the kind's default format.
GridColumn::GridColumn(const QString &field, const QString &caption, int width, ColumnKind kind)
    : m_field(field), m_caption(caption), m_width(width), m_kind(kind), m_number(numberFormat())
{
}

GridColumn &GridColumn::format(const QString &numberFormat)
{
    m_format = numberFormat;
    if (m_kind == ColumnKind::Text)
        m_kind = ColumnKind::Number;
    m_number = NumberFormat(this->numberFormat());
    return *this;
}

GridColumn &GridColumn::money(const QString &suffix)
{
    m_kind = ColumnKind::Money;
    // The suffix follows both the positive and the negative pattern: money(" TL") gives ",0.00
    // TL;-,0.00 TL".
    m_format = suffix.isEmpty() ? kMoney : QStringLiteral(",0.00%1;-,0.00%1").arg(suffix);
    m_number = NumberFormat(m_format);
    return *this;
}

GridColumn &GridColumn::valueMap(const QList<QPair<QVariant, QString>> &values)
{
    m_kind = ColumnKind::ValueMap;
    m_values.clear();
    // Keys are stored normalised, so a data value of 1, 1.0 or "1" finds the pair; when keys
    // repeat, displayText uses the first pair.
    for (const auto &[key, text] : values)
        m_values.append({valueKey(key), text});
    return *this;
}

GridColumn &GridColumn::lookup(QAbstractItemModel *model, const QString &keyField, const QString &shownField)
{
    m_kind = ColumnKind::Lookup;
    // Copies of the column share one LookupMap; the model and field names are kept for the
    // delegate's drop-down editor.
    m_lookup = std::make_shared<LookupMap>(model, keyField, shownField);
    m_lookupModel = model;
    m_lookupKey = keyField;
    m_lookupShown = shownField;
    return *this;
}

GridColumn &GridColumn::readOnly()
{
    m_readOnly = true;
    return *this;
}

GridColumn &GridColumn::choices(const QStringList &texts)
{
    m_choices = texts;
    return *this;
}

GridColumn &GridColumn::dropDownRows(int rows)
{
    m_dropDownRows = rows;
    return *this;
}

GridColumn &GridColumn::listCaption(const QString &caption)
{
    m_listCaption = caption;
    return *this;
}

GridColumn &GridColumn::icons(const QList<QPair<QVariant, QIcon>> &icons)
{
    m_kind = ColumnKind::Icon;
    m_icons.clear();
    for (const auto &[key, picture] : icons)
        m_icons.append({valueKey(key), picture});
    return *this;
}

GridColumn &GridColumn::hidden()
{
    m_visible = false;
    return *this;
}

GridColumn &GridColumn::band(const QString &caption)
{
    m_band = caption;
    return *this;
}

QString GridColumn::numberFormat() const
{
    if (!m_format.isEmpty())
        return m_format;
    return m_kind == ColumnKind::Money ? kMoney : QStringLiteral("0.######");
}

bool GridColumn::isTemporal() const
{
    return m_kind == ColumnKind::Date || m_kind == ColumnKind::Time || m_kind == ColumnKind::DateTime;
}

bool GridColumn::isChecked(const QVariant &value)
{
    // 1, 1.00 and "1" tick through their key, and a bool ticks through its own value; null and
    // anything else stay unticked.
    return valueKey(value) == QLatin1String("1") || (value.typeId() == QMetaType::Bool && value.toBool());
}

QString GridColumn::displayText(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (m_kind) {
    case ColumnKind::Text:
        return value.toString();
    case ColumnKind::Number:
    case ColumnKind::Money:
        return m_number.format(value);
    case ColumnKind::Date:
        // A date column given a date-time shows only its date part; Time does the same with the
        // time part.
        return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date().toString(kDate)
                                                       : value.toDate().toString(kDate);
    case ColumnKind::Time:
        return value.typeId() == QMetaType::QDateTime ? value.toDateTime().time().toString(kTime)
                                                       : value.toTime().toString(kTime);
    case ColumnKind::DateTime:
        return value.toDateTime().toString(kDateTime);
    case ColumnKind::Check:
    case ColumnKind::Icon:
        return QString();
    case ColumnKind::ValueMap: {
        const QString key = valueKey(value);
        for (const auto &[mapped, text] : m_values)
            if (mapped == key)
                return text;
        // A value missing from the map shows as its own text.
        return value.toString();
    }
    case ColumnKind::Lookup:
        return m_lookup ? m_lookup->text(valueKey(value)) : QString();
    }
    return QString();
}

QString GridColumn::plainText(const QVariant &value) const
{
    if (m_kind == ColumnKind::Check)
        return isChecked(value) ? QStringLiteral("1") : QStringLiteral("0");
    if (m_kind == ColumnKind::Icon)
        return value.toString();
    return displayText(value);
}

QVariant GridColumn::sortValue(const QVariant &value) const
{
    // Nulls stay null so that compareValues still puts them first.
    if ((m_kind == ColumnKind::ValueMap || m_kind == ColumnKind::Lookup) && !value.isNull() && value.isValid())
        return displayText(value);
    return value;
}

QIcon GridColumn::icon(const QVariant &value) const
{
    const QString key = valueKey(value);
    for (const auto &[mapped, picture] : m_icons)
        if (mapped == key)
            return picture;
    return QIcon();
}
