// The daily cash report over a cash book of 200,000 rows: the whole report (its
// figures, its lists and the laid-out pages, up to the preview) against its SQL
// run alone (the grouped balance query and the lists' statements fetched, nothing
// decoded), for a day and a month, with the full list and the summary.
//   bench_reports [ROWS]   200000 by default
#include "BenchDatabase.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "financial_reports/CashReport.h"
#include "financial_reports/uRaporGunlukKasa.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int rounds = 5;

struct Run {
    const char *name;
    QDate from;
    QDate to;
    bool summary;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    registerDecimalType();
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reports.fdb"));
    makeBenchDatabase(path);
    createDataModules();
    dModulKres->db.connect(path, QStringLiteral("SYSDBA"), QString());
    fillCashBook(dModulKres->tr, rows);
    Oturum.userName = QStringLiteral("admin");
    Oturum.branchNo = QStringLiteral("1");
    Oturum.termId = 1;
    Oturum.designFolder = qEnvironmentVariable("KURS_SOURCE_DIR") + QStringLiteral("/templates");
    std::printf("cash rows: %d\n", rows);

    // The cash book runs from 1 September 2023 over a year.
    const Run runs[] = {
        {"one day, full list", QDate(2024, 3, 15), QDate(2024, 3, 15), false},
        {"one month, full list", QDate(2024, 3, 1), QDate(2024, 3, 31), false},
        {"one month, summary", QDate(2024, 3, 1), QDate(2024, 3, 31), true},
    };
    TfrmRaporGunlukKasa screen;
    screen.show();
    QApplication::processEvents();
    double worst = 0;
    for (const Run &run : runs) {
        const CashReportFilter filter{Oturum.branchNo, run.from, run.to, 0};
        const auto lists = [&](int kind) {
            return run.summary ? CashReport::typeSummary(filter, kind) : CashReport::movements(filter, kind);
        };
        const double sql = bestOf(rounds, [&] {
            Transaction tr(&dModulKres->db, Transaction::Access::ReadOnlySnapshot);
            CashReport::figures(tr, filter);
            bareFetch(tr, lists(1).sql, lists(1).params);
            bareFetch(tr, lists(2).sql, lists(2).params);
            tr.commit();
        });
        screen.edtTarih1->setDate(run.from);
        screen.edtTarih2->setDate(run.to);
        screen.chkAyrintiGizle->setChecked(run.summary);
        int pages = 0;
        ModalHookScope hook([&pages](Form *form) {
            if (auto *preview = qobject_cast<ReportPreview *>(form))
                pages = preview->report().pageCount();
        });
        const double whole = bestOf(rounds, [&] { screen.btnListele->click(); });
        const double ratio = whole / sql;
        worst = qMax(worst, ratio);
        std::printf("%-22s: SQL alone %7.1f ms, whole report %7.1f ms (%d pages), ratio %.2fx\n", run.name, sql,
                    whole, pages, ratio);
    }
    std::printf("daily cash report over %d rows: worst ratio of the whole report to its SQL %.2fx (target 1.5x)\n",
                rows, worst);
    return 0;
}
