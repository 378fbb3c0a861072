/*
 * Keeps a statement with named parameters prepared across calls. setSql reparses only when the
 * text changes. exec prepares when needed, then binds values in the order of the parsed names, so
 * one map can feed any statement.
 */
#include "platform/db/NamedStatement.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

void NamedStatement::setSql(const QString &sql)
{
    if (sql == m_sql)
        return;
    m_stmt.reset();
    m_sql = sql;
    m_parsed = parseNamedParams(sql);
}

void NamedStatement::exec(Transaction *tr, const ParamMap &params)
{
    Database *db = tr->database();
    if (!db->isConnected())
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok."));
    // A changed connection serial means the prepared handle belongs to an earlier connection.
    if (!m_stmt.isPrepared() || m_serial != db->connectionSerial()) {
        m_stmt.reset();
        try {
            m_stmt.prepare(db->attachment(), tr->handle(), m_parsed.text);
        } catch (...) {
            tr->endIfIdle();
            throw;
        }
        m_serial = db->connectionSerial();
        // A count mismatch between engine inputs and parsed names is taken as '?' markers, which
        // cannot be bound by name.
        if (m_stmt.inputs().size() != size_t(m_parsed.names.size())) {
            m_stmt.reset();
            throw DbError(QStringLiteral("Parametreler adla verilmeli (:ad); '?' kullanılamaz."));
        }
    }
    std::vector<QVariant> values;
    values.reserve(size_t(m_parsed.names.size()));
    for (const QString &name : m_parsed.names) {
        const auto it = params.find(name);
        values.push_back(it == params.end() ? QVariant() : it->second);
    }
    m_stmt.execute(tr, values);
    // A column added or dropped must be written (or no longer) by datasets opened later.
    if (m_stmt.isDdl())
        db->forgetTableColumns();
}
