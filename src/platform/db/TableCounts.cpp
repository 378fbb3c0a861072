/*
 * Lists every user table that is not a view, then counts each table's rows with SELECT COUNT(*) in
 * one transaction, returning the counts by name.
 */
#include "platform/db/TableCounts.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QStringList>

QMap<QString, qint64> tableRowCounts(Database &db)
{
    Transaction tr(&db);
    Query sql(&tr);
    sql.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                              "ORDER BY RDB$RELATION_NAME"));
    sql.exec();
    QStringList tables;
    // The whole list is read before the same query is reused for the counts.
    for (; !sql.isEof(); sql.next())
        tables << sql.value(0).toString();
    QMap<QString, qint64> counts;
    for (const QString &table : tables) {
        // A name from the catalog, quoted as an identifier.
        QString quoted = table;
        // Doubled quotes keep a name such as A"B a single identifier: "A""B".
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        sql.setSql(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted));
        sql.exec();
        counts.insert(table, sql.value(0).toLongLong());
    }
    tr.commit();
    return counts;
}
