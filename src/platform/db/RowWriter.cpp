/*
 * Generates and runs the INSERT, UPDATE, DELETE and re-read statements for the one table behind a
 * dataset. setup records which select fields map onto that table's columns (the Written entries)
 * and which field is the key; it must run first, and it calls reset, which drops every cached
 * statement. insert and update build their SQL from those entries and cache it under a mask of the
 * columns involved, so each column set is prepared once. update writes only changed columns,
 * guarded by their read values; when no row matches, refuseUpdate re-reads the row through
 * readTableRow and throws RowDeleted or RowChanged.
 */
#include "platform/db/RowWriter.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace {

// The key's parameter name in every generated WHERE clause; it differs from the Pn/On names and is
// added beside the dataset's own parameters in the refresh select.
const QString keyParam = QStringLiteral("DS__KEY");

// Double-quotes an identifier and doubles any inner quote, so a"b becomes "a""b". Quoted names are
// matched case-sensitively.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Pn carries the new value and On the read value of m_written[n]; n is the position in m_written,
// not the field index.
QString paramName(size_t i)
{
    return QStringLiteral("P%1").arg(i);
}

QString originalName(size_t i)
{
    return QStringLiteral("O%1").arg(i);
}

// Two nulls match, a null never matches a value, and anything else uses QVariant equality.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

// A field is written only when its relation is m_table, its column exists in the table, and no
// earlier select field took that column, so a column selected twice is written from its first
// occurrence. The key field is found among these, and m_keyAlias keeps its select name for the
// refresh select.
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
        m_written.push_back({int(i), f.field,
                             tr->database()->columnCharacterSet(m_table, f.field) == QLatin1String("WIN1254")});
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
    m_updates.clear();
    // An empty SQL text makes remove, refreshFromSelect and readTableRow rebuild their statements
    // for the new table.
    for (NamedStatement *s : {&m_delete, &m_selectRefresh, &m_tableRefresh})
        s->setSql(QString());
    // A new select gets a fresh try at being used as a derived table.
    m_selectRefreshWorks = true;
}

bool RowWriter::isWritable(int field) const
{
    return std::any_of(m_written.begin(), m_written.end(), [field](const Written &w) { return w.field == field; });
}

bool RowWriter::storesWin1254(int field) const
{
    return std::any_of(m_written.begin(), m_written.end(),
                       [field](const Written &w) { return w.field == field && w.win1254; });
}

int RowWriter::fieldOfColumn(const QString &column) const
{
    for (const Written &w : m_written) {
        if (w.column == column)
            return w.field;
    }
    return -1;
}

// Returns positions in m_written, not field indexes; changedFields maps them back to fields.
std::vector<size_t> RowWriter::changedWritten(const std::vector<QVariant> &row, const std::vector<QVariant> &original) const
{
    std::vector<size_t> changed;
    for (size_t i = 0; i < m_written.size(); ++i) {
        const size_t field = size_t(m_written[i].field);
        if (!sameValue(row[field], original[field]))
            changed.push_back(i);
    }
    return changed;
}

std::vector<int> RowWriter::changedFields(const std::vector<QVariant> &row, const std::vector<QVariant> &original) const
{
    std::vector<int> fields;
    for (size_t i : changedWritten(row, original))
        fields.push_back(m_written[i].field);
    return fields;
}

// Precondition of every write and refresh: setup found a table, and the key column is among the
// select's fields.
void RowWriter::requireKey() const
{
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("Bu veri kümesinin güncellenecek tablosu yok."));
    if (m_keyField < 0)
        throw DbError(QStringLiteral("'%1' tablosunun '%2' anahtar alanı sorguda yok; kayıt yazılamaz.")
                          .arg(m_table, m_keyColumn));
}

// Null fields are left out so the table's column defaults apply; with every field null, the insert
// uses DEFAULT VALUES. The mask holds one '0' or '1' per Written entry, e.g. "101" when the first
// and third are set, and picks the cached statement for that column set. RETURNING gives the key,
// read from the first output with no attachment or transaction.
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
    // operator[] inserts an empty pointer for a new mask, so the statement is built only on its
    // first use.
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

// The row is found by the key in original, so an edited key value is written while the row is
// matched by its old key. Each changed column must still equal its read value. For example, if
// PRICE is the third Written entry, the statement is UPDATE "T" SET "PRICE" = :P2 WHERE "ID" =
// :DS__KEY AND "PRICE" IS NOT DISTINCT FROM :O2. Zero affected rows goes to refuseUpdate.
void RowWriter::update(const std::vector<QVariant> &row, const std::vector<QVariant> &original, const Caption &caption)
{
    requireKey();
    const std::vector<size_t> changed = changedWritten(row, original);
    if (changed.empty()) {
        // Nothing to write, but a row that is gone must not look saved.
        std::vector<QVariant> current(m_fieldCount);
        if (!readTableRow(original[size_t(m_keyField)], current))
            throw DbError(DbError::Kind::RowDeleted, DbErrorText::rowDeleted());
        return;
    }
    QByteArray mask(qsizetype(m_written.size()), '0');
    for (size_t i : changed)
        mask[qsizetype(i)] = '1';
    auto &stmt = m_updates[mask];
    if (!stmt) {
        // IS NOT DISTINCT FROM compares NULLs as equal values.
        QStringList sets, unchanged;
        for (size_t i : changed) {
            const QString column = quoted(m_written[i].column);
            sets.append(column + QLatin1String(" = :") + paramName(i));
            unchanged.append(column + QLatin1String(" IS NOT DISTINCT FROM :") + originalName(i));
        }
        stmt = std::make_unique<NamedStatement>();
        stmt->setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%4 AND %5")
                         .arg(quoted(m_table), sets.join(QLatin1String(", ")), quoted(m_keyColumn), keyParam,
                              unchanged.join(QLatin1String(" AND "))));
    }
    ParamMap params;
    for (size_t i : changed) {
        const size_t field = size_t(m_written[i].field);
        params[paramName(i)] = row[field];
        params[originalName(i)] = original[field];
    }
    params[keyParam] = original[size_t(m_keyField)];
    stmt->exec(m_tr, params);
    if (stmt->statement().affectedRows() == 0)
        refuseUpdate(original, changed, caption);
}

// Re-reads the table's columns by the read key. With no row it throws RowDeleted; otherwise it
// names, through caption, each changed column whose current value differs from the read one, and
// throws RowChanged.
void RowWriter::refuseUpdate(const std::vector<QVariant> &original, const std::vector<size_t> &changed,
                             const Caption &caption)
{
    std::vector<QVariant> current(m_fieldCount);
    if (!readTableRow(original[size_t(m_keyField)], current))
        throw DbError(DbError::Kind::RowDeleted, DbErrorText::rowDeleted());
    QStringList changedByOthers;
    for (size_t i : changed) {
        const int field = m_written[i].field;
        if (!sameValue(current[size_t(field)], original[size_t(field)]))
            changedByOthers.append(caption(field));
    }
    throw DbError(DbError::Kind::RowChanged, DbErrorText::rowChanged(changedByOthers));
}

// Deletes by key; zero affected rows means no row has that key any more, and is reported as
// RowDeleted.
void RowWriter::remove(const QVariant &oldKey)
{
    requireKey();
    if (m_delete.sql().isEmpty())
        m_delete.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :%3").arg(quoted(m_table), quoted(m_keyColumn), keyParam));
    m_delete.exec(m_tr, {{keyParam, oldKey}});
    if (m_delete.statement().affectedRows() == 0)
        throw DbError(DbError::Kind::RowDeleted, DbErrorText::rowDeleted());
}

// Copies output i of the fetched row into row[targets[i]], reading blobs through the attachment
// and transaction, then closes the cursor.
void RowWriter::readRow(NamedStatement &stmt, const std::vector<int> &targets, std::vector<QVariant> &row)
{
    Statement &s = stmt.statement();
    Firebird::IAttachment *att = m_tr->database()->attachment();
    for (size_t i = 0; i < targets.size(); ++i)
        row[size_t(targets[i])] = readField(s.outputs()[i], s.row(), att, m_tr->handle());
    s.closeCursor();
}

// Wraps the dataset's select as a derived table filtered on the key's select name, and runs it
// with the dataset's parameters plus the key. If that fails to run or yields a different field
// count, m_selectRefreshWorks is cleared, so later refreshes go straight to readTableRow until
// reset. A missing row returns false without clearing the flag.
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
    // Here the outputs map one to one onto the dataset's fields.
    std::vector<int> all(m_fieldCount);
    for (size_t i = 0; i < m_fieldCount; ++i)
        all[i] = int(i);
    readRow(m_selectRefresh, all, row);
    return true;
}

// Selects only the Written columns, in m_written order, so output i lands in the field of
// m_written[i]; the other entries of row are left as they were.
bool RowWriter::readTableRow(const QVariant &key, std::vector<QVariant> &row)
{
    if (m_tableRefresh.sql().isEmpty()) {
        QStringList columns;
        for (const Written &w : m_written)
            columns.append(quoted(w.column));
        m_tableRefresh.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%4")
                                  .arg(columns.join(QLatin1String(", ")), quoted(m_table), quoted(m_keyColumn), keyParam));
    }
    std::vector<int> targets;
    for (const Written &w : m_written)
        targets.push_back(w.field);
    m_tableRefresh.exec(m_tr, {{keyParam, key}});
    if (!m_tableRefresh.statement().fetch())
        return false;
    readRow(m_tableRefresh, targets, row);
    return true;
}

// Tries refreshFromSelect first; readTableRow runs only when that returns false.
bool RowWriter::refresh(const QVariant &key, const ParamMap &selectParams, std::vector<QVariant> &row)
{
    requireKey();
    return refreshFromSelect(key, selectParams, row) || readTableRow(key, row);
}
