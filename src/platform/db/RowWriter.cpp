#include "platform/db/RowWriter.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace {

const QString keyParam = QStringLiteral("DS__KEY");

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString paramName(size_t i)
{
    return QStringLiteral("P%1").arg(i);
}

}  // namespace

void RowWriter::setup(Transaction *tr, const QString &table, const QString &keyColumn, const QString &selectSql,
                      const std::vector<FieldInfo> &fields)
{
    reset();
    m_tr = tr;
    m_table = table.toUpper();
    m_keyColumn = keyColumn.toUpper();
    m_selectSql = selectSql;
    m_fieldCount = fields.size();
    const QStringList columns = tr->database()->tableColumns(m_table);
    QStringList taken;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo &f = fields[i];
        if (f.relation != m_table || !columns.contains(f.field) || taken.contains(f.field))
            continue;
        taken.append(f.field);
        m_written.push_back({int(i), f.field});
        if (f.field == m_keyColumn) {
            m_keyField = int(i);
            m_keyAlias = f.name;
        }
    }
}

void RowWriter::reset()
{
    m_written.clear();
    m_keyField = -1;
    m_inserts.clear();
    for (NamedStatement *s : {&m_update, &m_delete, &m_selectRefresh, &m_tableRefresh})
        s->setSql(QString());
    m_selectRefreshWorks = true;
}

bool RowWriter::isWritable(int field) const
{
    return std::any_of(m_written.begin(), m_written.end(), [field](const Written &w) { return w.field == field; });
}

void RowWriter::requireKey() const
{
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("Bu veri kümesinin güncellenecek tablosu yok."));
    if (m_keyField < 0)
        throw DbError(QStringLiteral("'%1' tablosunun '%2' anahtar alanı sorguda yok; kayıt yazılamaz.")
                          .arg(m_table, m_keyColumn));
}

QVariant RowWriter::insert(const std::vector<QVariant> &row)
{
    requireKey();
    QByteArray mask(qsizetype(m_written.size()), '0');
    QStringList columns, values;
    ParamMap params;
    for (size_t i = 0; i < m_written.size(); ++i) {
        const QVariant &v = row[size_t(m_written[i].field)];
        if (v.isNull())
            continue;
        mask[qsizetype(i)] = '1';
        columns.append(quoted(m_written[i].column));
        values.append(QLatin1Char(':') + paramName(i));
        params[paramName(i)] = v;
    }
    auto &stmt = m_inserts[mask];
    if (!stmt) {
        stmt = std::make_unique<NamedStatement>();
        const QString target = columns.isEmpty()
            ? QStringLiteral("DEFAULT VALUES")
            : QStringLiteral("(%1) VALUES (%2)").arg(columns.join(QLatin1String(", ")), values.join(QLatin1String(", ")));
        stmt->setSql(QStringLiteral("INSERT INTO %1 %2 RETURNING %3").arg(quoted(m_table), target, quoted(m_keyColumn)));
    }
    stmt->exec(m_tr, params);
    Statement &s = stmt->statement();
    return readField(s.outputs().front(), s.row(), nullptr, nullptr);
}

void RowWriter::update(const std::vector<QVariant> &row, const QVariant &oldKey)
{
    requireKey();
    ParamMap params;
    if (m_update.sql().isEmpty()) {
        QStringList sets;
        for (size_t i = 0; i < m_written.size(); ++i)
            sets.append(quoted(m_written[i].column) + QLatin1String(" = :") + paramName(i));
        m_update.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%4")
                            .arg(quoted(m_table), sets.join(QLatin1String(", ")), quoted(m_keyColumn), keyParam));
    }
    for (size_t i = 0; i < m_written.size(); ++i)
        params[paramName(i)] = row[size_t(m_written[i].field)];
    params[keyParam] = oldKey;
    m_update.exec(m_tr, params);
    if (m_update.statement().affectedRows() == 0)
        throw DbError::recordNotFound();
}

void RowWriter::remove(const QVariant &oldKey)
{
    requireKey();
    if (m_delete.sql().isEmpty())
        m_delete.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :%3").arg(quoted(m_table), quoted(m_keyColumn), keyParam));
    m_delete.exec(m_tr, {{keyParam, oldKey}});
    if (m_delete.statement().affectedRows() == 0)
        throw DbError::recordNotFound();
}

void RowWriter::readRow(NamedStatement &stmt, const std::vector<int> &targets, std::vector<QVariant> &row)
{
    Statement &s = stmt.statement();
    Firebird::IAttachment *att = m_tr->database()->attachment();
    for (size_t i = 0; i < targets.size(); ++i)
        row[size_t(targets[i])] = readField(s.outputs()[i], s.row(), att, m_tr->handle());
    s.closeCursor();
}

bool RowWriter::refreshFromSelect(const QVariant &key, const ParamMap &selectParams, std::vector<QVariant> &row)
{
    if (!m_selectRefreshWorks)
        return false;
    if (m_selectRefresh.sql().isEmpty()) {
        // The dataset's own select narrowed to the row, so joined and computed
        // fields are current too.
        m_selectRefresh.setSql(QStringLiteral("SELECT * FROM (\n%1\n) DS__ WHERE DS__.%2 = :%3")
                                   .arg(m_selectSql, quoted(m_keyAlias), keyParam));
    }
    ParamMap params = selectParams;
    params[keyParam] = key;
    try {
        m_selectRefresh.exec(m_tr, params);
    } catch (const DbError &) {
        // A select that cannot be a derived table (duplicate names, ...).
        m_selectRefreshWorks = false;
        return false;
    }
    Statement &s = m_selectRefresh.statement();
    if (s.outputs().size() != m_fieldCount) {
        m_selectRefreshWorks = false;
        s.closeCursor();
        return false;
    }
    if (!s.fetch())
        return false;
    std::vector<int> all(m_fieldCount);
    for (size_t i = 0; i < m_fieldCount; ++i)
        all[i] = int(i);
    readRow(m_selectRefresh, all, row);
    return true;
}

bool RowWriter::refresh(const QVariant &key, const ParamMap &selectParams, std::vector<QVariant> &row)
{
    requireKey();
    if (refreshFromSelect(key, selectParams, row))
        return true;
    std::vector<int> targets;
    if (m_tableRefresh.sql().isEmpty()) {
        QStringList columns;
        for (const Written &w : m_written)
            columns.append(quoted(w.column));
        m_tableRefresh.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%4")
                                  .arg(columns.join(QLatin1String(", ")), quoted(m_table), quoted(m_keyColumn), keyParam));
    }
    for (const Written &w : m_written)
        targets.push_back(w.field);
    m_tableRefresh.exec(m_tr, {{keyParam, key}});
    if (!m_tableRefresh.statement().fetch())
        return false;
    readRow(m_tableRefresh, targets, row);
    return true;
}
