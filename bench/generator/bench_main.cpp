// bench_generator [STUDENTS]: time to fill a new database with a demo school
// (default 10,000 students). The last line holds the figures.
#include "DemoGenerator.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Child output goes straight to this process's stdout and stderr. The result is false on a timeout
// after 600000 ms (ten minutes), on a crash or on a nonzero exit code.
bool run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, args);
    return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    registerDecimalType();
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    DemoOptions options;
    // toInt gives 0 for non-numeric text, so an argument such as "abc" fails the check below and
    // prints the usage.
    options.students = args.size() > 1 ? args.at(1).toInt() : 10000;
    if (options.students < 1) {
        out << "usage: bench_generator [STUDENTS]\n";
        return 2;
    }

    // The temporary directory and the database inside it are deleted when dir goes out of scope at
    // the end of main.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    // The KURS_SOURCE_DIR environment variable overrides the compile-time default; the newdb
    // script is looked up under this directory.
    const QString source = qEnvironmentVariable("KURS_SOURCE_DIR", QStringLiteral(KURS_SOURCE_DIR_DEFAULT));
    // As scripts/demo-db does: the one large transaction writes pages asynchronously.
    if (!dir.isValid() || !run(QStringLiteral("bash"), {source + QStringLiteral("/scripts/newdb"), path})
        || !run(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), path})) {
        // The conditions short-circuit: newdb runs only in a valid directory, and gfix runs only
        // after newdb has succeeded.
        out << "bench_generator: cannot create the database\n";
        return 1;
    }
    try {
        Database db;
        db.connect(path, QStringLiteral("SYSDBA"), QString());
        QElapsedTimer timer;
        // Only generation is timed; creating the database and counting rows afterwards fall
        // outside the measurement.
        timer.start();
        DemoGenerator(db, options).run();
        const double seconds = timer.elapsed() / 1000.0;
        qint64 rows = 0;
        // Sums the row counts of every table rowCounts reports, giving one total across all
        // tables.
        for (const auto &entry : DemoGenerator::rowCounts(db))
            rows += entry.second;
        // For example, 120000 rows in 12.0 seconds prints "rows/s 10000"; the quotient is
        // truncated to a whole number.
        out << "students " << options.students << ", rows " << rows << ", seconds "
            << QString::number(seconds, 'f', 1) << ", rows/s " << qint64(rows / seconds) << '\n';
    } catch (const DbError &e) {
        out << "bench_generator: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
