/*
 * Caches a mapping from key to shown text taken from another model. Any change signal from that
 * model only marks the cache dirty, and text() rebuilds it on the next lookup. Columns are found
 * with fieldColumn() and keys normalised with valueKey().
 */
#include "LookupMap.h"

#include "GridColumn.h"

#include <QAbstractItemModel>

LookupMap::LookupMap(QAbstractItemModel *model, const QString &keyField, const QString &shownField)
    : m_model(model), m_keyField(keyField), m_shownField(shownField)
{
    if (!model)
        return;
    // Several change signals in a row cost a single rebuild.
    const auto invalidate = [this] { m_dirty = true; };
    connect(model, &QAbstractItemModel::modelReset, this, invalidate);
    connect(model, &QAbstractItemModel::rowsInserted, this, invalidate);
    connect(model, &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(model, &QAbstractItemModel::dataChanged, this, invalidate);
    connect(model, &QAbstractItemModel::layoutChanged, this, invalidate);
}

void LookupMap::rebuild() const
{
    m_texts.clear();
    // The flag is cleared before the early returns, so a missing model or column leaves an empty
    // map until the next change instead of retrying on every lookup.
    m_dirty = false;
    if (!m_model)
        return;
    const int key = fieldColumn(m_model, m_keyField);
    const int shown = fieldColumn(m_model, m_shownField);
    if (key < 0 || shown < 0)
        return;
    const int rows = m_model->rowCount();
    m_texts.reserve(rows);
    // QHash::insert replaces, so with duplicate keys the last row's text wins.
    for (int row = 0; row < rows; ++row)
        m_texts.insert(valueKey(m_model->index(row, key).data()), m_model->index(row, shown).data().toString());
}

QString LookupMap::text(const QString &key) const
{
    if (m_dirty)
        rebuild();
    return m_texts.value(key);
}
