/*
 * Loads deferred blob values one at a time by the row's key, behind a small cache. setup records
 * which fields are deferred and the table column of each. read then builds and keeps one SELECT
 * per field, runs it in the stored transaction, and remembers the value under "field/key". The
 * cache is dropped as a whole, not entry by entry, once it reaches its entry or byte limit.
 */
#include "platform/db/DeferredBlobs.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace {

const QString keyParam = QStringLiteral("DS__KEY");
constexpr qsizetype recentLimit = 512;
constexpr qint64 recentBytesLimit = 32 << 20;

QString quoted(const QString &name)
{
    // Embedded double quotes are doubled. Quoted identifiers match case exactly, which is why
    // setup upper-cases the table and key names.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

qint64 sizeOf(const QVariant &value)
{
    // This is an estimate: the length of a byte array, otherwise two bytes per UTF-16 unit of the
    // text form.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray().size() : value.toString().size() * 2;
}

}  // namespace

void DeferredBlobs::setup(Transaction *tr, const QString &table, const QString &keyColumn,
                          const std::vector<FieldInfo> &fields, int keyField,
                          const std::function<bool(int field)> &isTableColumn)
{
    m_tr = tr;
    m_table = table.toUpper();
    m_keyColumn = keyColumn.toUpper();
    m_fields.clear();
    m_columns.clear();
    m_reads.clear();
    clear();
    // Without a key field no blob can be read back by key, so none is deferred.
    if (keyField < 0)
        return;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].type != SQL_BLOB || !isTableColumn(int(i)))
            continue;
        m_fields.push_back(int(i));
        m_columns[int(i)] = fields[i].field;
    }
}

QVariant DeferredBlobs::read(int field, const QVariant &key) const
{
    const QString cacheKey = QString::number(field) + QLatin1Char('/') + key.toString();
    const auto cached = m_recent.constFind(cacheKey);
    if (cached != m_recent.constEnd())
        return *cached;
    NamedStatement &stmt = m_reads[field];
    if (stmt.sql().isEmpty())
        stmt.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%4")
                        .arg(quoted(m_columns.at(field)), quoted(m_table), quoted(m_keyColumn), keyParam));
    stmt.exec(m_tr, {{keyParam, key}});
    Statement &s = stmt.statement();
    QVariant value;
    if (s.fetch())
        value = readField(s.outputs().front(), s.row(), m_tr->database()->attachment(), m_tr->handle());
    s.closeCursor();
    // A missing row caches its null value as well, so it is not queried again until the cache is
    // cleared.
    if (m_recent.size() >= recentLimit || m_recentBytes + sizeOf(value) > recentBytesLimit)
        clear();
    m_recent.insert(cacheKey, value);
    m_recentBytes += sizeOf(value);
    return value;
}

void DeferredBlobs::clear() const
{
    m_recent.clear();
    m_recentBytes = 0;
}
