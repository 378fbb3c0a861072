// bench_activities [STUDENTS]: the activity screens on a demo school (default
// 20,000 students): the term's list, the card on the activity with the most
// participants, both pages of the report over every term, and the student
// card's tab on a participant, each against its statement run alone (executed,
// every row fetched). KURS_BENCH_DB names an existing demo database to use
// instead. Each figure is the best of several rounds.
#include "BenchDatabase.h"
#include "DemoSession.h"

#include "activities/ActivitiesTab.h"
#include "activities/ActivityQueries.h"
#include "activities/ActivityRecord.h"
#include "activities/uFaaliyetRapor.h"
#include "activities/uFaaliyetler.h"
#include "data/DataModules.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "session/Oturum.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Both the screen step and its statement run alone go through bestOf with this many rounds, so the
// two figures on each line are measured the same way.
constexpr int rounds = 5;

// Runs one statement on the kres transaction and returns the first column of its first row. The
// query is closed before returning. It picks the ids the card and the student tab are opened on.
QVariant first(const QString &sql, const QVariantMap &params = {})
{
    Query q(&dModulKres->tr);
    q.setSql(sql);
    q.setParams(params);
    q.exec();
    const QVariant value = q.value(0);
    q.close();
    return value;
}

// Prints one result line: the screen's time, the bare statement's time, and the rows the screen
// held after its last round. The padded columns keep the lines aligned.
void line(const char *what, double screen, double alone, int rows)
{
    std::printf("%-34s %8.1f ms  (SQL alone %8.1f ms)  %d rows\n", what, screen, alone, rows);
}

} // namespace

int main(int argc, char *argv[])
{
    // Screens need a platform plugin. The offscreen one lets them be shown without a display,
    // unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerDecimalType();
    // The first argument is the student count. An argument that is not a number gives 0 through
    // toInt.
    const int students = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    // The temporary directory lives until main returns, so a database made in it stays for the
    // whole run.
    QTemporaryDir dir;
    const QString path = demoSchool(dir.path(), students);
    openDemoSession(path);
    // These are the same two parameters the list binds, so its select can be fetched alone.
    const QVariantMap term{{QStringLiteral("donemi"), Oturum.termId}, {QStringLiteral("sube"), Oturum.branchNo}};

    int rows = 0;
    TfrmFaaliyetler list;
    // Each round closes the list's dataset before binding the term and branch again. That way
    // every round pays for a full open and fetch instead of finding rows already there.
    const double listed = bestOf(rounds, [&] {
        list.tblEtkinlik()->close();
        list.show();
        list.tblEtkinlik()->setParam(QStringLiteral("donemi"), Oturum.termId);
        list.tblEtkinlik()->setParam(QStringLiteral("sube"), Oturum.branchNo);
        list.tblEtkinlik()->open();
        rows = list.tblEtkinlik()->rowCount();
    });
    line("Etkinlikler", listed,
         bestOf(rounds, [&] { bareFetch(dModulKres->tr, list.tblEtkinlik()->selectSql(), term); }), rows);

    // The grouping counts participant rows per activity, and the descending order puts the largest
    // first. For example, counts of 40, 55 and 12 pick the activity with 55.
    const QVariant biggest = first(QStringLiteral(
        "SELECT FIRST 1 FAALIYETID FROM FAALIYETLEROGRENCI GROUP BY FAALIYETID ORDER BY COUNT(*) DESC"));
    const double card = bestOf(rounds, [&] {
        // A new record each round, so every round opens the card from nothing. The record is
        // destroyed when the lambda returns.
        ActivityRecord record(&dModulKres->db);
        record.open(biggest.toInt());
        rows = record.tblFaaliyetOgrenci->rowCount();
    });
    line("Etkinlik Ekleme Kartı (katılanlar)", card,
         bestOf(rounds, [&] {
             bareFetch(dModulKres->tr, QStringLiteral("SELECT * FROM FAALIYETLEROGRENCI WHERE FAALIYETID = :fid"),
                       {{QStringLiteral("fid"), biggest}});
         }),
         rows);

    TfrmFaaliyetRapor report;
    report.show();
    // The report's statement and parameters are built with an empty filter, so the bare fetch has
    // something to compare against the button's work.
    const ReportQuery participants = ActivityReportQueries::participants({});
    const double joined = bestOf(rounds, [&] {
        report.katilan.btnListele->click();
        rows = report.tblRapor()->rowCount();
    });
    line("Etkinliğe Katılan Öğrenci Raporu", joined,
         bestOf(rounds, [&] { bareFetch(dModulKres->tr, participants.sql, participants.params); }), rows);
    // The debts report is on the second page, so the page is switched before its button is
    // clicked.
    report.pcRapor->setCurrentIndex(1);
    const ReportQuery debts = ActivityReportQueries::debts({}, QDate::currentDate());
    const double owing = bestOf(rounds, [&] {
        report.borclu.btnListele->click();
        rows = report.tblBorc()->rowCount();
    });
    line("Etkinlik Borcu Olan Öğrenciler", owing,
         bestOf(rounds, [&] { bareFetch(dModulKres->tr, debts.sql, debts.params); }), rows);

    // Finds a student who takes part in an activity of the session's term, so the tab has notes to
    // show.
    const QVariant student = first(QStringLiteral("SELECT FIRST 1 fo.OGRENCIID FROM FAALIYETLEROGRENCI fo"
                                                  " JOIN FAALIYETLER f ON f.ID = fo.FAALIYETID WHERE f.DONEM = :donemi"),
                                   {{QStringLiteral("donemi"), Oturum.termId}});
    // The tab gets two callbacks: one returns the chosen student, the other an empty string. It
    // has no parent, so it is deleted by hand at the end.
    auto *tab = new ActivitiesTab({[&] { return student; }, [] { return QString(); }}, nullptr);
    const double shown = bestOf(rounds, [&] {
        // Hiding and then showing again each round runs the tab's show path anew. The row count is
        // read from tblEtkinlikSenet afterwards.
        tab->hidden();
        tab->shown();
        rows = tab->tblEtkinlikSenet->rowCount();
    });
    // The tab has no statement to run alone, so only its time and note count are printed.
    std::printf("%-34s %8.1f ms  %d notes\n", "Öğrenci kartı: Etkinlikler", shown, rows);
    std::printf("activities: list %.1f ms, card %.1f ms, participants %.1f ms, debts %.1f ms, tab %.1f ms\n", listed,
                card, joined, owing, shown);
    delete tab;
    // The data modules are destroyed while the application object still exists.
    destroyDataModules();
    return 0;
}
