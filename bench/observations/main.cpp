// bench_observations [STUDENTS]: the three observation lists on a demo school
// (default 20,000 students): opening each list of the active branch and term
// (the screen shown and painted) against its SQL run alone, opening a form on
// its first row, and preparing that form's print up to the preview.
// KURS_BENCH_DB names an existing demo database to use instead of making one.
#include "BenchDatabase.h"
#include "DemoSession.h"

#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "observations/ObservationKind.h"
#include "observations/uGozlemFormuEkle.h"
#include "observations/uGozlemListesi.h"
#include "platform/db/Decimal.h"
#include "platform/ui/Application.h"
#include "session/Oturum.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int rounds = 5;

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    registerDecimalType();
    const int students = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    const QString path = demoSchool(dir.path(), students);

    openDemoSession(path);
    dModulKres->tblKurum.open();

    QStringList summary;
    for (const ObservationKind *kind : ObservationKind::all()) {
        Dataset definition(&dModulKres->tr);
        kind->defineList(definition, 0);
        int rows = 0;
        const double alone = bestOf(rounds, [&] {
            Transaction tr(&dModulKres->db, Transaction::Access::ReadOnlySnapshot);
            rows = bareFetch(tr, definition.selectSql(),
                             {{QStringLiteral("sube"), Oturum.branchNo}, {QStringLiteral("donem"), Oturum.termId}});
            tr.commit();
        });
        std::unique_ptr<TfrmGozlemListesi> list;
        const double open = bestOf(rounds, [&] {
            list = std::make_unique<TfrmGozlemListesi>(*kind);
            list->show();
            QApplication::processEvents();
        });
        // A form on the first row, and its print laid out up to the preview
        // (which the hook closes at once).
        double print = 0;
        Form::setModalHook([&](Form *shown) {
            if (auto *entry = qobject_cast<TfrmGozlemFormuEkle *>(shown))
                print = bestOf(rounds, [&] { entry->btnYazdir->click(); });
        });
        Form::openModal<TfrmGozlemFormuEkle>(*kind, list->tblGozlem(), list.get());
        Form::setModalHook([](Form *) { QApplication::processEvents(); });
        const double form = bestOf(rounds, [&] {
            Form::openModal<TfrmGozlemFormuEkle>(*kind, list->tblGozlem(), list.get());
        });
        Form::setModalHook({});
        std::printf("%s: %d forms; list %.1f ms, SQL alone %.1f ms; form %.1f ms; print %.1f ms\n",
                    qPrintable(kind->table), rows, open, alone, form, print);
        summary << QStringLiteral("%1 list %2 ms (SQL %3), print %4 ms")
                       .arg(kind->table)
                       .arg(open, 0, 'f', 1)
                       .arg(alone, 0, 'f', 1)
                       .arg(print, 0, 'f', 1);
    }
    destroyDataModules();
    std::printf("students %d: %s\n", students, qPrintable(summary.join(QStringLiteral("; "))));
    return 0;
}
