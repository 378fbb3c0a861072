/*
 * Gives each test a fresh test database with one connection, one open transaction and one reusable
 * query. run, scalar and column all reuse that query, so a Query& returned by run stays valid only
 * until the next call.
 */
#include "SchemaFixture.h"

SchemaFixture::SchemaFixture()
{
    m_db.connect(m_file.path(), TestDatabase::user(), TestDatabase::password());
    m_tr = std::make_unique<Transaction>(&m_db);
    m_query = std::make_unique<Query>(m_tr.get());
}

Query &SchemaFixture::run(const QString &sql, const QVariantMap &params)
{
    m_query->clear();
    m_query->setSql(sql);
    m_query->setParams(params);
    m_query->exec();
    return *m_query;
}

QVariant SchemaFixture::scalar(const QString &sql, const QVariantMap &params)
{
    return run(sql, params).value(0);
}

QVariantList SchemaFixture::column(const QString &sql, const QVariantMap &params)
{
    Query &q = run(sql, params);
    QVariantList values;
    // Walks the open result to its end. An empty result gives an empty list.
    for (; !q.isEof(); q.next())
        values << q.value(0);
    return values;
}

qint64 SchemaFixture::generatorValue(const QString &generator)
{
    // Generator names are the schema's own constants, never user input.
    return scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator)).toLongLong();
}
