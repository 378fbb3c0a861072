// bench_statistics [STUDENTS]: every chart and the monthly table of the
// statistics on a demo school (default 20,000 students), each against the same
// statement run alone (executed, every row fetched). KURS_BENCH_DB names an
// existing demo database to use instead. Each figure is the best of several rounds.
#include "BenchDatabase.h"
#include "DemoSession.h"

#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "session/Oturum.h"
#include "statistics/Statistics.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each figure is the fastest of this many runs.
constexpr int rounds = 5;

// Executes the statement and steps through every row, reading column 1 of each so the values are
// fetched. It uses the same dModulKres->tr transaction as the screen path.
void runAlone(const QString &sql, const QVariantMap &params)
{
    Query q(&dModulKres->tr);
    q.setSql(sql);
    q.setParams(params);
    for (q.exec(); !q.isEof(); q.next())
        q.value(1);
    q.close();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerDecimalType();
    const int students = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    const QString path = demoSchool(dir.path(), students);
    openDemoSession(path);

    using Statistics::Chart;
    const QDate today = QDate::currentDate();
    double screenTotal = 0;
    double sqlTotal = 0;
    QList<Chart> charts = Statistics::generalCharts();
    charts << Chart::LeavingReasons;
    for (Chart chart : charts) {
        // The five named charts bind only the term. Every other chart binds only the "iptal"
        // status text.
        const bool allTerms = chart != Chart::Gender && chart != Chart::Age && chart != Chart::School
                              && chart != Chart::Reference && chart != Chart::LeavingReasons;
        const QVariantMap params = allTerms ? QVariantMap{{QStringLiteral("iptal"), QStringLiteral("İptal")}}
                                            : QVariantMap{{QStringLiteral("donem"), Oturum.termId}};
        int slices = 0;
        // slices keeps the count from the last round, and the time is the best round.
        const double screen = bestOf(rounds, [&] { slices = int(Statistics::slices(dModulKres->tr, chart, Oturum.termId, today).size()); });
        const double alone = bestOf(rounds, [&] { runAlone(Statistics::chartSql(chart), params); });
        // Each total adds up the best round of every chart, so the totals compare sums of
        // minimums.
        screenTotal += screen;
        sqlTotal += alone;
        std::printf("%-32s %8.1f ms  (SQL alone %8.1f ms)  %d slices\n",
                    Statistics::caption(chart).toUtf8().constData(), screen, alone, slices);
    }
    // The monthly table covers the current calendar year, from 1 January to 31 December.
    const int year = today.year();
    const QVariantMap monthlyParams{{QStringLiteral("ilk"), QDate(year, 1, 1)},
                                    {QStringLiteral("son"), QDate(year, 12, 31)},
                                    {QStringLiteral("sube"), Oturum.branchNo},
                                    {QStringLiteral("donem"), Oturum.termId},
                                    {QStringLiteral("devam"), QStringLiteral("Devam Ediyor")},
                                    {QStringLiteral("iptal"), QStringLiteral("İptal")},
                                    {QStringLiteral("tamam"), QStringLiteral("Tamamladı")},
                                    {QStringLiteral("dondu"), QStringLiteral("Dondurdu")}};
    // The screen-side monthly table and its statement alone are timed on the same transaction for
    // the same branch, term and year.
    const double monthly = bestOf(rounds, [&] { Statistics::monthly(dModulKres->tr, Oturum.branchNo, Oturum.termId, year); });
    const double monthlyAlone = bestOf(rounds, [&] { runAlone(Statistics::monthlySql(), monthlyParams); });
    std::printf("statistics: charts %.1f ms (SQL alone %.1f ms), monthly table %.1f ms (SQL alone %.1f ms), %d students\n",
                screenTotal, sqlTotal, monthly, monthlyAlone, students);
    return 0;
}
