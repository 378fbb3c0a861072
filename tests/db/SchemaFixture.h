#pragma once

#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QVariantMap>
#include <memory>

// A private database made from db/, attached, with one transaction and a way to
// run a statement and read its first row.
class SchemaFixture {
public:
    SchemaFixture();

    // Runs sql with the given parameters; the query stays open for reading.
    Query &run(const QString &sql, const QVariantMap &params = {});
    // First field of the first row (null when there is none).
    QVariant scalar(const QString &sql, const QVariantMap &params = {});
    // Every value of the first field, row by row.
    QVariantList column(const QString &sql, const QVariantMap &params = {});
    qint64 generatorValue(const QString &generator);
    // The next value, drawn the way a dataset draws a new row's id.
    qint64 nextId(const QString &generator) { return m_db.nextGeneratorValue(generator); }

    Transaction &transaction() { return *m_tr; }

private:
    TestDatabase m_file;
    Database m_db;
    std::unique_ptr<Transaction> m_tr;
    std::unique_ptr<Query> m_query;
};
