/*
 * A test fixture that opens a private database file through one connection. Datasets made by
 * dataset() all share the one transaction tr, as a program's screens do, while committed and
 * execCommitted each run in a transaction of their own and commit it, so what they read or write
 * is committed separately from tr. Members build in declaration order: the file before the
 * connection, tr after db because it takes db's address, and they are destroyed in the reverse
 * order.
 */
#pragma once

#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QVariantMap>
#include <memory>

// A private database copy, one connection and the screens' shared transaction.
struct UiTestDb {
    TestDatabase file;
    Database db;
    // Declared after db, so db exists when tr takes its address.
    Transaction tr{&db};

    // Connects at construction, so every member function can assume an open connection.
    UiTestDb() { db.connect(file.path(), TestDatabase::user(), TestDatabase::password()); }

    // What is committed, read in a transaction of its own.
    QVariant committed(const QString &sql, const QVariantMap &params = {})
    {
        Transaction own(&db);
        Query q(&own);
        q.setSql(sql);
        q.setParams(params);
        q.exec();
        // Takes the first column of the first result row.
        const QVariant value = q.value(0);
        q.close();
        own.commit();
        return value;
    }

    void execCommitted(const QString &sql, const QVariantMap &params = {})
    {
        Transaction own(&db);
        Query q(&own);
        q.setSql(sql);
        q.setParams(params);
        q.exec();
        own.commit();
    }

    // The caller owns the returned dataset; it is not opened here, and an empty generator name
    // leaves the generator unset.
    std::unique_ptr<Dataset> dataset(const QString &select, const QString &table, const QString &generator = {})
    {
        auto ds = std::make_unique<Dataset>(&tr);
        ds->setSelectSql(select);
        ds->setUpdateTable(table);
        if (!generator.isEmpty())
            ds->setGenerator(generator);
        return ds;
    }

    // Two cash rows: 10 (income, 1.234,50, dated 5 March 2026) and 11 (expense, no date).
    void addCashRows()
    {
        execCommitted(QStringLiteral(
            "insert into KASA (ID, ISLEMTURU, ISLEMSEKLI, ISLEM, ISLEMTARIHI, ISLEMTUTARI, BELGENO, SUBENO)"
            " values (10, 1, 'Nakit', 2, '2026-03-05', 1234.50, 'A-1', '1')"));
        execCommitted(QStringLiteral(
            "insert into KASA (ID, ISLEMTURU, ISLEMSEKLI, ISLEM, ISLEMTUTARI, BELGENO, SUBENO)"
            " values (11, 2, 'Banka', 1, 75, 'A-2', '1')"));
    }
};
