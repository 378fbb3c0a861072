#pragma once

#include "platform/db/SqlParams.h"
#include "platform/db/Statement.h"

#include <QString>
#include <QVariant>
#include <map>

class Transaction;

// Parameter values by upper-case name; references stay valid while the map lives.
using ParamMap = std::map<QString, QVariant>;

// SQL text with ":name" parameters, prepared on first use and again after a reconnect.
class NamedStatement {
public:
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    const QStringList &names() const { return m_parsed.names; }
    bool uses(const QString &upperName) const { return m_parsed.names.contains(upperName); }

    // Binds every marker from params (missing names bind NULL) and runs the statement.
    void exec(Transaction *tr, const ParamMap &params);
    Statement &statement() { return m_stmt; }
    void reset() { m_stmt.reset(); }

private:
    QString m_sql;
    ParsedSql m_parsed;
    Statement m_stmt;
    quint64 m_serial = 0;
};
