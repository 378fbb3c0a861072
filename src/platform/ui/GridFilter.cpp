/*
 * Turns the filter row's typed conditions into a list of prepared tests once, then checks each
 * source row against all of them. prepare() reads each condition with its column's kind and keeps
 * only the active ones, so isEmpty() means no filtering. For numbers the typed text is parsed
 * once; for dates it is read once as a d.M.yyyy date. accepts() then reads the row's raw values
 * from the model and applies the tests in order, rejecting the row at the first one that fails.
 */
#include "GridFilter.h"

#include "GridModel.h"
#include "NumberFormat.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// "1.234,56", "12,5" and "12.5" as typed by a user.
bool parseTypedNumber(QString text, qint64 *units, int *scale)
{
    // Grouped input has its dots dropped and its comma made a point: "1.234,56" becomes "1234.56",
    // "12,5" becomes "12.5" and "1.234" becomes "1234". "12.5" has no comma and does not match the
    // grouping pattern, so it keeps its point.
    text = text.trimmed();
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (text.contains(QLatin1Char(',')) || grouped.match(text).hasMatch())
        text = text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(text).hasMatch() && toScaledNumber(text, units, scale);
}

// Brings both values to the larger scale by multiplying the other by ten per step before
// comparing: 125 at scale 1 against 1250 at scale 2 becomes 1250 against 1250, so they are equal.
bool sameNumber(qint64 a, int scaleA, qint64 b, int scaleB)
{
    while (scaleA < scaleB) {
        a *= 10;
        ++scaleA;
    }
    while (scaleB < scaleA) {
        b *= 10;
        ++scaleB;
    }
    return a == b;
}

QDate dateOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

} // namespace

QString foldTurkish(const QString &text)
{
    QString folded = text;
    // The capitals are replaced before toLower, because toLower alone would turn 'I' into a plain
    // 'i' instead of the dotless letter the Turkish rules call for.
    folded.replace(QChar(0x0130), QLatin1Char('i')).replace(QLatin1Char('I'), QChar(0x0131));
    return folded.toLower();
}

void GridFilter::prepare(const GridModel &model, const std::vector<Condition> &conditions, FilterMatch match)
{
    m_match = match;
    m_prepared.clear();
    // Condition c belongs to model column c, so the conditions are expected to line up with the
    // declared columns.
    for (size_t c = 0; c < conditions.size(); ++c) {
        const Condition &condition = conditions[c];
        const GridColumn &column = model.column(int(c));
        Prepared prepared;
        prepared.column = int(c);
        // A partially checked box means no condition; only an explicit tick or clear is stored as
        // a test.
        if (column.kind() == ColumnKind::Check) {
            if (condition.check == Qt::PartiallyChecked)
                continue;
            prepared.check = condition.check;
        } else {
            if (condition.text.isEmpty())
                continue;
            prepared.folded = foldTurkish(condition.text);
            // When the typed text does not parse as a number, or is not a full date, isNumber
            // stays false and the date stays invalid, so accepts() falls back to matching the
            // folded text.
            if (column.isNumeric())
                prepared.isNumber = parseTypedNumber(condition.text, &prepared.units, &prepared.scale);
            else if (column.kind() == ColumnKind::Date || column.kind() == ColumnKind::DateTime)
                prepared.date = QDate::fromString(condition.text.trimmed(), QStringLiteral("d.M.yyyy"));
        }
        m_prepared.push_back(prepared);
    }
}

bool GridFilter::accepts(const GridModel &model, int sourceRow) const
{
    // The conditions are joined by AND: one failing test rejects the row.
    for (const Prepared &filter : m_prepared) {
        const QVariant raw = model.rawValue(sourceRow, filter.column);
        if (filter.check != Qt::PartiallyChecked) {
            if (GridColumn::isChecked(raw) != (filter.check == Qt::Checked))
                return false;
            continue;
        }
        if (filter.isNumber) {
            qint64 units = 0;
            int scale = 0;
            if (!toScaledNumber(raw, &units, &scale) || !sameNumber(units, scale, filter.units, filter.scale))
                return false;
            continue;
        }
        if (filter.date.isValid()) {
            if (dateOf(raw) != filter.date)
                return false;
            continue;
        }
        // The shown text of the column is folded the same way as the condition, so the comparison
        // ignores case under the Turkish rules.
        const QString text = foldTurkish(model.column(filter.column).plainText(raw));
        const bool match = m_match == FilterMatch::StartsWith ? text.startsWith(filter.folded)
                                                               : text.contains(filter.folded);
        if (!match)
            return false;
    }
    return true;
}
