/*
 * Benchmark helpers for building a demo school database, timing work, filling the cash book and
 * fetching rows without decoding them. demoSchool builds a database with makeBenchDatabase,
 * switches it to asynchronous writes with gfix, connects, and runs the demo generator; a path in
 * KURS_BENCH_DB skips all of that. fillCashBook and bareFetch work inside a caller's Transaction,
 * and only fillCashBook commits it.
 */
#include "BenchDatabase.h"

#include "DemoGenerator.h"
#include "NewDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/NamedStatement.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <exception>

void makeBenchDatabase(const QString &path)
{
    try {
        // Any std::exception from the script ends the process through qFatal, so no caller goes on
        // with a half-made database.
        runNewdb(path);
    } catch (const std::exception &e) {
        qFatal("%s", e.what());
    }
}

QString demoSchool(const QString &folder, int students)
{
    // A named database is returned as it is: nothing is created, generated or switched to
    // asynchronous writes, and folder and students go unused.
    if (qEnvironmentVariableIsSet("KURS_BENCH_DB"))
        return qEnvironmentVariable("KURS_BENCH_DB");
    const QString path = folder + QStringLiteral("/demo.fdb");
    makeBenchDatabase(path);
    QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), path});
    Database db;
    db.connect(path, QStringLiteral("SYSDBA"), QString());
    DemoOptions options;
    options.students = students;
    DemoGenerator(db, options).run();
    return path;
}

double bestOf(int rounds, const std::function<void()> &work)
{
    // Each round keeps the smaller of the best so far and its own time, converting nanoseconds to
    // milliseconds by dividing by 1e6; with zero or fewer rounds, the 1e18 start value is
    // returned.
    double best = 1e18;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void fillCashBook(Transaction &tr, int rows)
{
    static const char *const students[] = {"Ayşe Yılmaz", "Mehmet Öztürk", "Zeynep Çelik", "İbrahim Şahin",
                                           "Elif Doğan", "Ömer Kılıç", "Gülşen Arslan", "Çağrı Aydın"};
    static const char *const kinds[] = {"Nakit", "Kredi Kartı", "Havale", "Senet"};
    Query ins(&tr);
    ins.setSql(QStringLiteral(
        "INSERT INTO KASA (ACIKLAMA, BELGENO, DONEMID, ISLEM, ISLEMSEKLI, ISLEMTARIHI, ISLEMTURU, ISLEMTUTARI,"
        " KAYDIALAN, OGRENCIADI, OGRENCIID, REFERANSID, REFERANSTURU, SUBENO)"
        " VALUES (:aciklama, :belgeno, 1, :islem, :sekli, :tarih, :turu, :tutar, 'admin', :ogrenci, :ogrid,"
        " :ref, 'SENET', '1')"));
    const QDate start(2023, 9, 1);
    // Every value cycles with i. Row 7 takes the eighth name, instalment 8, document M-100007,
    // ISLEM 2, the fourth kind, ISLEMTURU 2, 50259 cents and student id 8. Amounts stay between
    // 50000 and 299999 cents, and dates repeat every 365 days from the fixed start.
    for (int i = 0; i < rows; ++i) {
        const QString student = QString::fromUtf8(students[i % 8]);
        ins.param(QStringLiteral("aciklama")) = QStringLiteral("%1 %2. taksit ödemesi").arg(student).arg(i % 10 + 1);
        ins.param(QStringLiteral("belgeno")) = QStringLiteral("M-%1").arg(100000 + i);
        ins.param(QStringLiteral("islem")) = i % 5;
        ins.param(QStringLiteral("sekli")) = QString::fromUtf8(kinds[i % 4]);
        ins.param(QStringLiteral("tarih")) = start.addDays(i % 365);
        ins.param(QStringLiteral("turu")) = 1 + i % 2;
        ins.param(QStringLiteral("tutar")) = QVariant::fromValue(Decimal::fromCents(50000 + (i * 37) % 250000));
        ins.param(QStringLiteral("ogrenci")) = student;
        ins.param(QStringLiteral("ogrid")) = 1 + i % 2000;
        ins.param(QStringLiteral("ref")) = i;
        ins.exec();
    }
    tr.commit();
}

int bareFetch(Transaction &tr, const QString &sql, const QVariantMap &params)
{
    NamedStatement stmt;
    stmt.setSql(sql);
    ParamMap values;
    // Keys are upper-cased on the way in, so a caller's "id" is passed on as "ID".
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        values[it.key().toUpper()] = it.value();
    stmt.exec(&tr, values);
    int rows = 0;
    while (stmt.statement().fetch())
        ++rows;
    stmt.statement().closeCursor();
    return rows;
}
