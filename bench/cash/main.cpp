// The cash book on a demo school of 20,000 students (about 200,000 cash rows over
// three school years and three branches): the plan of its select; opening each
// period against a bare fetch of the same statement, for the dataset alone and
// for the screen with its grid; the grid's share of entering a row under the
// open list; the bank list with joins against the correlated sub-selects it had.
//   bench_cash [DATABASE]   an existing demo database skips making one
#include "BenchDatabase.h"
#include "DemoGenerator.h"
#include "cash/BankMovementQuery.h"
#include "cash/CashBookQuery.h"
#include "cash/CashPeriod.h"
#include "cash/uKresKasa.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "session/Oturum.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The number of timed runs kept for each median. The measurement loops run one extra round and
// drop the first.
constexpr int runs = 7;

// Sorts a copy and takes the middle element: for 7 values that is index 3, the fourth smallest. It
// needs at least one value, and with an even count it takes the upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall time of one call in milliseconds, taken from the nanosecond counter. For example,
// 12,345,678 ns gives 12.35 ms.
double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Creates the database and switches its writes to asynchronous with gfix, so the bulk generation
// does not wait on each disk write. It then fills the database with 20,000 students and prints how
// long that took in seconds.
void makeDemo(const QString &path)
{
    makeBenchDatabase(path);
    QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), path});
    Database db;
    db.connect(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    DemoOptions options;
    options.students = 20000;
    QElapsedTimer timer;
    timer.start();
    DemoGenerator(db, options).run();
    std::printf("demo school of %d students made in %.0f s\n", options.students, timer.elapsed() / 1000.0);
}

// One period button of the cash screen: its label, a pointer to the TfrmKasa member holding the
// button, and the dates CashPeriod gives for it. The member pointer lets one loop click each
// button on the same screen.
struct Period {
    const char *name;
    QPushButton *TfrmKasa::*button;
    CashPeriod dates;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    registerDecimalType();
    QTemporaryDir dir;
    // The argument is used as the database only when that file exists. Otherwise a fresh database
    // is made in the temporary directory.
    const bool reuse = argc > 1 && QFile::exists(QString::fromLocal8Bit(argv[1]));
    const QString path = reuse ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("demo.fdb"));
    try {
        if (!reuse)
            makeDemo(path);
        createDataModules();
        dModulKres->db.connect(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        // Logs in through the data modules. Without that account the benchmark stops.
        if (!dModulKres->openUser(QStringLiteral("admin"), QStringLiteral("1234")))
            qFatal("the demo database has no admin/1234 account");
        Oturum.userName = QStringLiteral("admin");
        Oturum.branchNo = QStringLiteral("1");
        // The statements below, from the count through the bank lists, run on the cash
        // transaction. It is the one rolled back after the row entries.
        Transaction &tr = dModulKres->tr_kasa;
        Query count(&tr);
        count.setSql(QStringLiteral("select count(*) from kasa"));
        count.exec();
        std::printf("cash rows: %lld\n", count.value(0).toLongLong());
        count.close();

        const QDate today = QDate::currentDate();
        // A filter for the current month in the session's branch, with the remaining fields zero
        // or empty. It is only used to show the plan of the select.
        const CashFilter month{Oturum.branchNo, CashPeriod::month(today).from, CashPeriod::month(today).to, 0, {}, {}, 0};
        Query plan(&tr);
        plan.setSql(CashBookQuery::select(month));
        plan.setParams(CashBookQuery::params(month));
        plan.exec();
        std::printf("plan of a period: %s\n", qPrintable(plan.plan()));
        plan.close();

        // Before: the shared dataset read every row of every branch and term.
        Dataset everything(&tr);
        everything.setSelectSql(QStringLiteral("SELECT * FROM KASA"));
        everything.setUpdateTable(QStringLiteral("KASA"));
        // One open and close before the timed open warms the cache, so the timed read is
        // comparable with the later measurements.
        everything.open();
        everything.close();
        const double allMs = timed([&] { everything.open(); });
        std::printf("before: every row (%d) in %.0f ms, %.1f MB\n", everything.rowCount(), allMs,
                    everything.storageBytes() / 1048576.0);
        everything.close();

        // Both dates are today. The screen is shown at a fixed size so its grid lays out the same
        // area on every run.
        TfrmKasa screen(today, today);
        screen.resize(1280, 720);
        screen.show();
        QApplication::processEvents();
        Dataset &list = dModulKres->tblKasa;
        Dataset alone(&tr);  // the same list without a grid
        alone.setUpdateTable(QStringLiteral("KASA"));
        const std::vector<Period> periods = {
            {"Haftalık", &TfrmKasa::btnHaftalik, CashPeriod::week(today)},
            {"Aylık", &TfrmKasa::btnAylik, CashPeriod::month(today)},
            {"Yıllık", &TfrmKasa::btnYillik, CashPeriod::yearToDate(today)},
            {"Tümü", &TfrmKasa::btnTumu, CashPeriod{}},
        };
        for (const Period &period : periods) {
            const CashFilter filter{Oturum.branchNo, period.dates.from, period.dates.to, 0, {}, {}, 0};
            const QString sql = CashBookQuery::select(filter);
            const QVariantMap params = CashBookQuery::params(filter);
            std::vector<double> bare, dataset, onScreen;
            // runs + 1 rounds. Round 0 is measured but dropped below.
            for (int i = 0; i < runs + 1; ++i) {
                int rows = 0;
                const double b = timed([&] { rows = bareFetch(tr, sql, params); });
                // Gives alone the statement and parameters for this period before each timed open.
                CashBookQuery::define(alone, filter);
                const double d = timed([&] { alone.open(); });
                // Clicking the period's button and letting events run covers the screen's reload
                // and the grid's update.
                const double s = timed([&] {
                    (screen.*period.button)->click();
                    QApplication::processEvents();
                });
                // The screen and the bare statement must list the same rows, or the two figures
                // would time different work. A mismatch ends the run.
                if (list.rowCount() != rows)
                    qFatal("%s: the screen listed %d rows, the statement %d", period.name, list.rowCount(), rows);
                if (i == 0)
                    continue;  // warms the page cache and prepares the statements
                bare.push_back(b);
                dataset.push_back(d);
                onScreen.push_back(s);
            }
            const double b = median(bare);
            // Each ratio divides by the bare fetch's median. For example, a bare fetch of 40 ms
            // and a dataset open of 60 ms print 1.50x.
            std::printf("%-9s %6d rows: bare fetch %6.1f ms, dataset %6.1f ms (%.2fx), screen with grid %6.1f ms (%.2fx),"
                        " %.1f MB\n",
                        period.name, list.rowCount(), b, median(dataset), median(dataset) / b, median(onScreen),
                        median(onScreen) / b, alone.storageBytes() / 1048576.0);
        }

        // Entering a row under the open list ("Tümü"): the same steps on the
        // screen's list and on a copy no grid shows; the difference is the grid's.
        Dataset detached(&tr);
        // Copies the screen list's select, generator and branch parameter, so the detached copy
        // receives the same rows without a grid.
        detached.setSelectSql(list.selectSql());
        detached.setUpdateTable(QStringLiteral("KASA"));
        detached.setGenerator(QStringLiteral("GEN_KASA_ID"));
        detached.setParam(QStringLiteral("sube"), Oturum.branchNo);
        detached.open();
        // Appends and posts one cash row with fixed values, including 125.50 given as 12550 cents.
        // It then lets events run so a grid showing the dataset can update.
        const auto enter = [&](Dataset &target) {
            return timed([&] {
                target.append();
                target.setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
                target.setValue(QStringLiteral("ISLEMTURU"), 1);
                target.setValue(QStringLiteral("ISLEMSEKLI"), QStringLiteral("Nakit"));
                target.setValue(QStringLiteral("ISLEM"), 2);
                target.setValue(QStringLiteral("ISLEMTARIHI"), today);
                target.setValue(QStringLiteral("ISLEMTUTARI"), QVariant::fromValue(Decimal::fromCents(12550)));
                target.setValue(QStringLiteral("REFERANSTURU"), QStringLiteral("Kasa Tahsilat"));
                target.post();
                QApplication::processEvents();
            });
        };
        std::vector<double> shown, unshown;
        // Alternating the two datasets in each run keeps them under the same conditions.
        for (int i = 0; i < runs; ++i) {
            shown.push_back(enter(list));
            unshown.push_back(enter(detached));
        }
        // After the 14 entries (7 runs on each dataset), the cash transaction ends in a rollback
        // rather than a commit.
        tr.rollback();
        std::printf("entering a row under %d listed rows: %.1f ms with the grid, %.1f ms without: grid work %.1f ms\n",
                    list.rowCount(), median(shown), median(unshown), median(shown) - median(unshown));

        // The bank list: joins against the sub-selects per row it had.
        const QString oldBank = QStringLiteral(
            "select bh.*, (select KARTNO from KREDIKARTI where id=bh.kkartid) as kartno , "
            "(select bankaadi from bankalar where id=bh.bankaid) as banka, "
            "(select belgeno from kasa where id=bh.kasaid) as kasa from bankahareket bh where bh.subeno = :sube"
            " order by bh.tarih, bh.id");  // in the list's order, as the joins are
        // The filter sets only the branch, and both bank statements bind only :sube.
        const BankFilter bank{Oturum.branchNo, {}, {}, {}};
        std::vector<double> before, after;
        int bankRows = 0;
        // Like the periods, one extra round is run and the first is dropped. The row count kept is
        // the join statement's.
        for (int i = 0; i < runs + 1; ++i) {
            const double o = timed([&] { bareFetch(tr, oldBank, {{QStringLiteral("sube"), Oturum.branchNo}}); });
            const double n = timed([&] { bankRows = bareFetch(tr, BankMovementQuery::select(bank), {{QStringLiteral("sube"), Oturum.branchNo}}); });
            if (i == 0)
                continue;
            before.push_back(o);
            after.push_back(n);
        }
        std::printf("bank list, %d movements: sub-selects %.1f ms, joins %.1f ms\n", bankRows, median(before),
                    median(after));
    } catch (const DbError &e) {
        // A database error from any step ends the benchmark with its message and exit status 1.
        std::printf("bench_cash: %s\n", qPrintable(e.message()));
        return 1;
    }
    destroyDataModules();
    return 0;
}
