/*
 * Serves rows kept in memory through the cursor interface: setFields builds a case-insensitive
 * name index, addRow appends rows, and first, next and eof move one row position that value reads
 * from.
 */
#include "ReportListCursor.h"

ReportListCursor::ReportListCursor(const QStringList &fields) { setFields(fields); }

void ReportListCursor::setFields(const QStringList &fields)
{
    m_fields = fields;
    m_index.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields[i].toUpper(), i);
}

void ReportListCursor::addRow(const QVariantList &values) { m_rows.append(values); }

void ReportListCursor::clearRows()
{
    m_rows.clear();
    m_row = 0;
}

void ReportListCursor::first() { m_row = 0; }
void ReportListCursor::next() { ++m_row; }
bool ReportListCursor::eof() const { return m_row >= m_rows.size(); }

QVariant ReportListCursor::value(const QString &field) const
{
    if (eof())
        return {};
    // The name is tried as given, then upper-cased, so "amount" and "AMOUNT" both find the column
    // indexed as "AMOUNT"; an unknown name, or eof, gives an invalid QVariant.
    auto it = m_index.constFind(field);
    if (it == m_index.constEnd())
        it = m_index.constFind(field.toUpper());
    if (it == m_index.constEnd())
        return {};
    return m_rows[m_row].value(*it);
}

QStringList ReportListCursor::fieldNames() const { return m_fields; }
