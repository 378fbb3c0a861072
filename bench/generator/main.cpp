// kurs-demo-db PATH [STUDENTS]: fills a new school database with demo data and
// prints how many rows each table holds.
#include "DemoGenerator.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    registerDecimalType();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fills a new school database with demo data."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("database file or host:/path"));
    parser.addPositionalArgument(QStringLiteral("students"), QStringLiteral("number of students (500)"));
    // The default is a string and passes through the same toULongLong check as a seed the user
    // gives.
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("n"),
                                  QStringLiteral("20240901"));
    const QCommandLineOption branches(QStringLiteral("branches"), QStringLiteral("number of branches"),
                                      QStringLiteral("n"), QStringLiteral("3"));
    // This option has no default; when it is absent, options.today keeps its DemoOptions value,
    // and the validity check below still applies to it.
    const QCommandLineOption today(QStringLiteral("today"), QStringLiteral("last day of the story (yyyy-MM-dd)"),
                                   QStringLiteral("date"));
    parser.addOptions({seed, branches, today});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // PATH is required and STUDENTS is optional, so any count other than one or two positional
    // arguments is a usage error.
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: kurs-demo-db PATH [STUDENTS] [--seed N] [--branches N] [--today yyyy-MM-dd]\n";
        return 2;
    }
    DemoOptions options;
    bool ok = true;
    // Without a second argument, students keeps its DemoOptions default and ok stays true.
    if (args.size() == 2)
        options.students = args.at(1).toInt(&ok);
    bool seedOk = false;
    bool branchesOk = false;
    options.seed = parser.value(seed).toULongLong(&seedOk);
    options.branches = parser.value(branches).toInt(&branchesOk);
    if (parser.isSet(today))
        options.today = QDate::fromString(parser.value(today), Qt::ISODate);
    // Every bad number, non-positive count or invalid date exits with code 2 before any connection
    // is attempted, keeping argument errors apart from database errors (code 1).
    if (!ok || !seedOk || !branchesOk || options.students < 1 || options.branches < 1 || !options.today.isValid()) {
        err << "kurs-demo-db: invalid argument\n";
        return 2;
    }

    // Server credentials as Firebird's own tools take them; the embedded engine needs none.
    const QString user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    // An unset ISC_PASSWORD gives an empty password.
    const QString password = qEnvironmentVariable("ISC_PASSWORD");
    try {
        Database db;
        // The path may be a local database file or a host:/path server address.
        db.connect(args.at(0), user, password);
        QElapsedTimer timer;
        timer.start();
        DemoGenerator(db, options).run();
        const double seconds = timer.elapsed() / 1000.0;
        // Each table name is left-justified to 20 characters so the counts line up in one column.
        for (const auto &[table, count] : DemoGenerator::rowCounts(db))
            out << table.leftJustified(20) << ' ' << count << '\n';
        // The summary reports elapsed seconds to one decimal place; unlike the benchmark, it does
        // not add up the total row count.
        out << "students " << options.students << ", seconds " << QString::number(seconds, 'f', 1) << '\n';
    } catch (const DbError &e) {
        err << "kurs-demo-db: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
