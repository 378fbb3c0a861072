#include "reports/DatasetCursor.h"

#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"

DatasetCursor::DatasetCursor(Dataset *dataset, Rows rows) : m_dataset(dataset), m_rows(rows) {}

bool DatasetCursor::hasRows() const
{
    return m_dataset && m_dataset->isOpen() && !m_dataset->isEmpty();
}

void DatasetCursor::first()
{
    m_pastCurrent = false;
    if (m_rows == Rows::All && hasRows())
        m_dataset->first();
}

void DatasetCursor::next()
{
    if (m_rows == Rows::CurrentRow)
        m_pastCurrent = true;
    else if (hasRows())
        m_dataset->next();
}

bool DatasetCursor::eof() const
{
    if (!hasRows())
        return true;
    return m_rows == Rows::CurrentRow ? m_pastCurrent : m_dataset->isEof();
}

QVariant DatasetCursor::value(const QString &field) const
{
    if (!hasRows() || m_dataset->fieldIndex(field) < 0)
        return {};
    const QVariant v = m_dataset->value(field);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDouble();
    return v;
}

QStringList DatasetCursor::fieldNames() const
{
    return m_dataset && m_dataset->isOpen() ? m_dataset->fieldNames() : QStringList();
}
