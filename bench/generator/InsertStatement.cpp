/*
 * Builds one parameterised INSERT … RETURNING ID in the constructor and reuses it for every row.
 * Each insert call binds values to the named parameters by position, executes the statement and
 * reads back the id the database assigned.
 */
#include "InsertStatement.h"

#include "platform/db/DbError.h"

InsertStatement::InsertStatement(Transaction *tr, const QString &table, const QStringList &columns)
    : m_query(tr), m_columns(columns)
{
    QStringList params;
    for (const QString &column : columns)
        params << QLatin1Char(':') + column;
    // For example, table STUDENT with columns {NAME, BRANCH_ID} gives "INSERT INTO STUDENT (NAME,
    // BRANCH_ID) VALUES (:NAME, :BRANCH_ID) RETURNING ID", so each parameter name equals its
    // column name.
    m_query.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING ID")
                       .arg(table, columns.join(QLatin1String(", ")), params.join(QLatin1String(", "))));
}

int InsertStatement::insert(const QVariantList &values)
{
    // A count mismatch throws before anything is bound, so a short list never leaves parameters
    // from the previous row in place.
    if (values.size() != m_columns.size())
        throw DbError(QStringLiteral("%1 values for %2 columns").arg(values.size()).arg(m_columns.size()));
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.param(m_columns.at(i)) = values.at(i);
    m_query.exec();
    // Column 0 of the result is the single RETURNING ID value.
    return m_query.value(0).toInt();
}
