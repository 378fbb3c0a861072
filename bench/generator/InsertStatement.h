#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class Transaction;

// One prepared insert into a table, executed once per row; the database gives
// the id (its trigger fills ID from the table's generator) and returns it.
class InsertStatement {
public:
    InsertStatement(Transaction *tr, const QString &table, const QStringList &columns);

    // Values in the order of the columns; a null QVariant writes NULL.
    int insert(const QVariantList &values);

private:
    Query m_query;
    QStringList m_columns;
};
