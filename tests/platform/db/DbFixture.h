#pragma once

#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QVariant>
#include <memory>

// A private database copy with one connection and its main transaction.
struct DbFixture {
    TestDatabase file;
    Database db;
    Transaction tr{&db};

    DbFixture() { db.connect(file.path(), TestDatabase::user(), TestDatabase::password()); }

    // Runs a statement in its own transaction and commits it.
    void execCommitted(const QString &sql)
    {
        Transaction own(&db);
        Query q(&own);
        q.setSql(sql);
        q.exec();
        own.commit();
    }

    QVariant scalar(Transaction &t, const QString &sql, const QVariantMap &params = {})
    {
        Query q(&t);
        q.setSql(sql);
        q.setParams(params);
        q.exec();
        return q.value(0);
    }
    QVariant scalar(const QString &sql, const QVariantMap &params = {}) { return scalar(tr, sql, params); }
};
