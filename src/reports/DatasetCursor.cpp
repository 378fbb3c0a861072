/*
 * first() must come before next(), eof() and value(): in All mode it creates the DatasetWalk once,
 * syncs with the master and moves the current row to row 0, after which next() steps m_row until
 * eof(); finish() releases the walk. In CurrentRow mode no walk is made, and a single pass ends
 * when next() sets m_pastCurrent.
 */
#include "reports/DatasetCursor.h"

#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"

DatasetCursor::DatasetCursor(Dataset *dataset, Rows rows) : m_dataset(dataset), m_rows(rows) {}

DatasetCursor::~DatasetCursor() = default;

bool DatasetCursor::hasRows() const
{
    return m_dataset && m_dataset->isOpen() && !m_dataset->isEmpty();
}

int DatasetCursor::row() const
{
    return m_rows == Rows::All ? m_row : m_dataset->currentRow();
}

void DatasetCursor::follow()
{
    if (m_row < m_dataset->rowCount())
        m_dataset->setCurrentRow(m_row);  // refused while the screen edits a row: that row stays current
}

void DatasetCursor::first()
{
    m_pastCurrent = false;
    m_row = 0;
    if (m_rows != Rows::All || !m_dataset)
        return;
    if (!m_walk)
        m_walk = std::make_unique<DatasetWalk>(m_dataset);
    m_dataset->syncWithMaster();
    if (hasRows())
        follow();
}

void DatasetCursor::next()
{
    if (m_rows == Rows::CurrentRow) {
        m_pastCurrent = true;
    } else if (hasRows()) {
        ++m_row;
        follow();
    }
}

bool DatasetCursor::eof() const
{
    if (!hasRows())
        return true;
    // With three rows, m_row runs 0, 1, 2 and eof turns true at 3; an empty, closed or deleted
    // dataset is at its end at once.
    return m_rows == Rows::CurrentRow ? m_pastCurrent : m_row >= m_dataset->rowCount();
}

QVariant DatasetCursor::value(const QString &field) const
{
    const int column = m_dataset ? m_dataset->fieldIndex(field) : -1;
    if (!hasRows() || column < 0 || row() < 0)
        return {};
    const QVariant v = m_dataset->value(row(), column);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDouble();
    return v;
}

QStringList DatasetCursor::fieldNames() const
{
    return m_dataset && m_dataset->isOpen() ? m_dataset->fieldNames() : QStringList();
}

void DatasetCursor::finish()
{
    m_walk.reset();
}
