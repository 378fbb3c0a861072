// cash_money_worker DATABASE SEED: runs random money operations on the notes of
// the database until it is killed; prints "hazır" once connected. The kill test
// ends it at a random moment.
#include "MoneyWorkload.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    registerDecimalType();
    if (argc != 3)
        return 2;
    Database db;
    db.connect(QString::fromLocal8Bit(argv[1]), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Transaction tr(&db);
    Query q(&tr);
    q.setSql(QStringLiteral("select id from senetler"));
    q.exec();
    QList<int> notes;
    for (; !q.isEof(); q.next())
        notes << q.value(0).toInt();
    q.close();
    tr.commit();
    MoneyWorkload work(tr, notes, unsigned(QByteArray(argv[2]).toUInt()));
    std::printf("hazır\n");
    std::fflush(stdout);
    for (;;)
        work.step();
}
