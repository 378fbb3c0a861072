#pragma once

#include "TestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QString>
#include <memory>

// One cash-book row as the grid tests write it.
struct CashRow {
    int kind = 1;                 // ISLEMTURU: 1 income, 2 expense
    QString method;               // ISLEMSEKLI
    QDate date;                   // ISLEMTARIHI
    qint64 cents = 0;             // ISLEMTUTARI
    QString student;              // OGRENCIADI
    QString document;             // BELGENO
    QVariant studentId;           // OGRENCIID
};

// A private database copy with a connection, its transaction and the cash book
// (KASA) open in a dataset, as a cash screen has it.
struct GridFixture {
    TestDatabase file;
    Database db;
    Transaction tr{&db};
    Dataset cash{&tr};
    DatasetModel cashModel{&cash};

    GridFixture()
    {
        registerDecimalType();
        db.connect(file.path(), TestDatabase::user(), TestDatabase::password());
        cash.setSelectSql(QStringLiteral("select * from KASA order by ID"));
        cash.setUpdateTable(QStringLiteral("KASA"));
    }

    // One prepared insert repeated for every row, then a commit; the dataset reopens.
    void addCash(const QList<CashRow> &rows)
    {
        Query insert(&tr);
        insert.setSql(QStringLiteral(
            "insert into KASA (ISLEMTURU, ISLEMSEKLI, ISLEMTARIHI, ISLEMTUTARI, OGRENCIADI, BELGENO, OGRENCIID, SUBENO) "
            "values (:tur, :sekil, :tarih, :tutar, :ad, :belge, :ogrenci, '1')"));
        for (const CashRow &row : rows) {
            insert.param(QStringLiteral("tur")) = row.kind;
            insert.param(QStringLiteral("sekil")) = row.method;
            insert.param(QStringLiteral("tarih")) = row.date;
            insert.param(QStringLiteral("tutar")) = QVariant::fromValue(Decimal::fromCents(row.cents));
            insert.param(QStringLiteral("ad")) = row.student;
            insert.param(QStringLiteral("belge")) = row.document;
            insert.param(QStringLiteral("ogrenci")) = row.studentId;
            insert.exec();
        }
        tr.commitRetaining();
        if (cash.isOpen())
            cash.reopen();
        else
            cash.open();
    }

    void exec(const QString &sql)
    {
        Query query(&tr);
        query.setSql(sql);
        query.exec();
        tr.commitRetaining();
    }
};
